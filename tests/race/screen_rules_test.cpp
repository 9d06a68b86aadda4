/*
 * Checks the screen rules as plain functions, with no scene built: numbers go in, and bar
 * geometry, lap labels, board rows or marked-up text come out. Tables of cases drive some tests,
 * while others call with literal arguments. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "race/screens/screen_rules.h"

namespace race::GameUI {
namespace {

TEST(SeasonBar, GeometryForOneTwoAndThreeStages) {
  struct Case {
    int n;
    float slot, gap, bar;
    int padding;
  };
  const float W = 400;
  const Case cases[] = {
      {1, 400, 60, 310, 45},        // 0.775 W wide, padding trunc(0.1125 W)
      {2, 200, 30, 160, 25},        // (30 + 400 - 2 * 190) / 2 = 25
      {3, 133.333f, 20, 110, 25},   // (20 + 400 - 3 * 130) / 2 = 15 ... see below
  };
  for (const Case& c : cases) {
    const BarGeometry g = ComputeBarGeometry(W, c.n);
    EXPECT_NEAR(g.slot, c.slot, 0.01f) << c.n;
    EXPECT_NEAR(g.gap, c.gap, 0.01f) << c.n;
    // A bar takes a growing share of its slot as stages are added: for two stages 0.75 + 0.025 * 2
    // = 0.8, and 0.8 of 200 gives 160.
    EXPECT_NEAR(g.barWidth, (0.75f + 0.025f * static_cast<float>(c.n)) * g.slot, 0.01f) << c.n;
    EXPECT_EQ(g.leftPadding, static_cast<int>((g.gap + W - c.n * (g.barWidth + g.gap)) / 2)) << c.n;
    // The bars and gaps fill the bar symmetrically.
    const float used = c.n * g.barWidth + (c.n - 1) * g.gap;
    EXPECT_NEAR(g.leftPadding, (W - used) / 2, 1.0f) << c.n;
  }
  EXPECT_EQ(ComputeBarGeometry(W, 1).leftPadding, 45);
  EXPECT_NEAR(ComputeBarGeometry(W, 1).barWidth, 0.775f * W, 0.01f);
}

TEST(SeasonBar, ManyStagesStayInsideTheBar) {
  // Carrying on the proportions above, 12 stages would need bars of 1.05 slots, 315 in a bar 300
  // wide, so larger counts have to be held in.
  for (int n : {5, 6, 8, 12}) {
    const BarGeometry g = ComputeBarGeometry(300, n);
    EXPECT_GE(g.leftPadding, 0) << n;
    EXPECT_LE(n * g.barWidth + (n - 1) * g.gap, 300.01f) << n;
  }
  EXPECT_EQ(ComputeBarGeometry(300, 0).slot, 300);  // no stages counts as one
}

TEST(LapCounter, LabelAndToastPerLap) {
  struct Case {
    // The first number counts laps done, so the label shows one more: 0 of 3 reads 1/3. Once it
    // reaches the maximum, nothing changes and both strings stay empty.
    int current, max;
    bool changes;
    const char* label;
    bool finalLap;
    const char* toast;
  };
  const Case cases[] = {
      {0, 3, true, "1/3", false, ""}, {1, 3, true, "2/3", false, "ROUND 2/3"}, {2, 3, true, "", true, "FINAL ROUND"},
      {3, 3, false, "", false, ""},   {0, 1, true, "", true, "FINAL ROUND"},   {5, 3, false, "", false, ""},
  };
  for (const Case& c : cases) {
    const LapDisplay d = ComputeLapDisplay(c.current, c.max);
    EXPECT_EQ(d.changes, c.changes) << c.current << "/" << c.max;
    EXPECT_EQ(d.label, c.label) << c.current << "/" << c.max;
    EXPECT_EQ(d.finalLap, c.finalLap) << c.current << "/" << c.max;
    EXPECT_EQ(d.toast, c.toast) << c.current << "/" << c.max;
  }
}

TEST(Board, RowsForBothModes) {
  // Reduces rows to their finisher values: an index into the order of finishing or going out, or
  // -1 where no runner is known yet.
  auto finishers = [](const std::vector<BoardRow>& rows) {
    std::vector<int> out;
    for (const BoardRow& r : rows) out.push_back(r.finisher);
    return out;
  };
  // Fixed laps, 5 rows, 2 finished: rows 1-2 named, rows 3-5 unknown.
  EXPECT_EQ(finishers(FixedRaceRows(5, 2)), (std::vector<int>{0, 1, -1, -1, -1}));
  EXPECT_EQ(FixedRaceRows(5, 2)[4].rank, 5);
  // Elimination, 4 rows, 1 out: it takes the bottom row with rank 4.
  const auto royale = BattleRoyaleRows(4, 1);
  EXPECT_EQ(finishers(royale), (std::vector<int>{-1, -1, -1, 0}));
  EXPECT_EQ(royale[3].rank, 4);
  EXPECT_EQ(finishers(BattleRoyaleRows(4, 4)), (std::vector<int>{3, 2, 1, 0}));
  // More finished runners than rows never index past the rows.
  EXPECT_EQ(finishers(FixedRaceRows(3, 7)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(finishers(BattleRoyaleRows(2, 5)), (std::vector<int>{1, 0}));
  EXPECT_TRUE(FixedRaceRows(0, 2).empty());
}

TEST(EliminationNotice, NameInItsColour) {
  // The star gives way to the tagged name. A half channel, 0.5 * 255 = 127.5, must come out as 80
  // in hex, so it rounds up.
  EXPECT_EQ(ColouredName("* is out!", "Milo", 1, 0.5f, 0), "<color=#FF8000>Milo</color> is out!");
  EXPECT_EQ(ColouredName("no star", "Milo", 1, 1, 1), "no star");
}

}  // namespace
}  // namespace race::GameUI
