/*
 * Checks the stored level progress and the arithmetic around a win. A progress text becomes a set
 * of maps, counted from 1, each holding its levels in a vector counted from 0; the tests for wins
 * and for the map panel start from such a parsed text. Stars, score and best times are checked by
 * themselves, with values on both sides of each limit.
 */
#include <gtest/gtest.h>

#include "cards/core/progress.h"

using namespace cards;

namespace {

TEST(Progress, NewTextHasOnlyTheFirstLevelOpen) {
  const std::string text = NewProgressText(5, 20);
  EXPECT_EQ(std::count(text.begin(), text.end(), '*'), 5);
  EXPECT_EQ(std::count(text.begin(), text.end(), '+'), 100);
  // An asterisk opens each map and a plus each level. The second level is written 0-0-0 and reads
  // back as locked, while the open first level starts with its number.
  EXPECT_EQ(text.substr(0, 13), "*+1-0-0+0-0-0");
  std::optional<AllMaps> maps = ParseProgressText(text);
  ASSERT_TRUE(maps);
  ASSERT_EQ(maps->size(), 5u);
  EXPECT_FALSE((*maps)[1][0].IsLock);
  EXPECT_TRUE((*maps)[1][1].IsLock);
  EXPECT_TRUE((*maps)[2][0].IsLock);
  // Level numbers start at 1 and vector places at 0, so place 19 holds level 20, even in a fresh
  // text.
  EXPECT_EQ((*maps)[1][19].Level, 20);
  EXPECT_EQ(ProgressText(*maps), text);
}

TEST(Progress, BrokenTextsAreRefused) {
  const char* cases[] = {
      "",                        // nothing
      "*+1-0-0+0-x-0",           // a stars field that is not a number
      "*+1-0",                   // a missing field
      "*+1-0-0-5",               // a field too many
      "*+1-0--3",                // a negative score, as a slow win once wrote
      "*+1-9-0",                 // stars out of range
      "*",                       // a map without levels
  };
  for (const char* text : cases) EXPECT_FALSE(ParseProgressText(text)) << text;
}

TEST(Progress, StarsAndScoreByTime) {
  struct Case {
    int seconds, stars, score;
  };
  // The rows sit on both sides of 120 and 180 seconds. The scores fit 18000 - 100 * t, then 15000
  // - 50 * t, then 1200 - t: 119 gives 6100, 120 gives 9000 and 180 gives 1020. From 1200 on the
  // score stays at 1 and does not reach zero or below.
  const Case cases[] = {{0, 3, 18000}, {119, 3, 6100}, {120, 2, 9000}, {179, 2, 6050}, {180, 1, 1020},
                        {1199, 1, 1},  {1200, 1, 1},   {5000, 1, 1}};
  for (const Case& c : cases) {
    const StarResult r = StarsForTime(c.seconds);
    EXPECT_EQ(r.stars, c.stars) << c.seconds;
    EXPECT_EQ(r.score, c.score) << c.seconds;
  }
}

TEST(Progress, BestTimesKeepTheThreeBestInOrder) {
  // 10000 fills the places that hold no time yet. The array goes from 95 to 80 95, then 80 95 120,
  // and the second 80 pushes 120 out, so equal times are kept as separate entries.
  std::array<int, 3> best{10000, 10000, 10000};
  for (int t : {95, 80, 120, 80}) InsertBestTime(best, t);
  EXPECT_EQ(best, (std::array<int, 3>{80, 80, 95}));
  InsertBestTime(best, 96);
  EXPECT_EQ(best, (std::array<int, 3>{80, 80, 95}));
  InsertBestTime(best, 10);
  EXPECT_EQ(best, (std::array<int, 3>{10, 80, 80}));
}

TEST(Progress, WinsUnlockTheNextLevelAcrossMapsAndNothingPastTheLast) {
  struct Case {
    int level;           // the level won, from 0
    int map, place;      // where the next level opens (map 0: nowhere)
  };
  // A level from 0 lies in map level / 20 + 1 at place level % 20. Winning 19, the last of map 1,
  // therefore opens place 0 of map 2, and 59 is the last of 3 * 20 levels, with nothing after it.
  const Case cases[] = {{0, 1, 1}, {18, 1, 19}, {19, 2, 0}, {59, 0, 0}};
  for (const Case& c : cases) {
    // Each case starts from fresh maps, or levels opened by earlier cases would spoil the count of
    // open ones.
    AllMaps maps = *ParseProgressText(NewProgressText(3, 20));
    const MapData record(c.level % 20 + 1, 1, 2, 9000);
    EXPECT_EQ(RecordWin(maps, c.level, record), c.level + 1);
    const MapData& won = maps[c.level / 20 + 1][static_cast<size_t>(c.level % 20)];
    EXPECT_EQ(won.Star, 2);
    EXPECT_EQ(won.Score, 9000);
    int open = 0;
    for (const auto& [m, levels] : maps)
      for (const MapData& l : levels) open += l.IsLock ? 0 : 1;
    if (c.map == 0) {
      // Level 59 was locked before, so the second open level shows that recording a win opens the
      // level itself.
      EXPECT_EQ(open, 2) << "the first level and the one won";
    } else {
      EXPECT_FALSE(maps[c.map][static_cast<size_t>(c.place)].IsLock) << c.level;
    }
  }
}

TEST(Progress, MapPanelOpensOnTheFirstMapWithAnUnscoredLevel) {
  AllMaps maps = *ParseProgressText(NewProgressText(3, 20));
  EXPECT_EQ(CheckCurrentMap(maps, 20).map, 1);
  // Only the scores change, so the first level of map 2 is still locked; the panel goes there all
  // the same.
  for (MapData& l : maps[1]) l.Score = 100;
  EXPECT_EQ(CheckCurrentMap(maps, 20).map, 2);
  EXPECT_EQ(CheckCurrentMap(maps, 20).place, 0);
}

}  // namespace
