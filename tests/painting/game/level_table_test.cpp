// Rotations of a small asymmetric board, the level table with its loop, the
// colour scheme pick and the rate levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "painting/flow/game_config.h"
#include "painting/level/board_rotation.h"
#include "painting/level/level_table.h"
#include "painting/themes/theme_data.h"

namespace painting {

namespace {

// Checks the functions that pick and turn a level's data, against tables worked out by hand. Art
// prints a grid as text with its highest row first, so a whole rotation can be compared as a few
// strings that read as the board looks. The level and colour scheme tests step from the opening
// list into the loop, then repeat the question with empty lists to pin the fallback. No world is
// built: each test makes its own inputs and shares no state with the others.
std::vector<std::string> Art(const TileDataGrid& b) {
  std::vector<std::string> rows;
  for (int y = b.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) row += b.at(x, y).IsFree ? 'o' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(BoardRotation, TransposesMirrorsAndHalfTurnsAsTheLevelsExpect) {
  // Floor at (0, 0), (1, 0) and (2, 1): no rotation or reflection maps it onto itself.
  TileDataGrid board(3, 2);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}}) board.at(x, y).IsFree = true;
  struct Case {
    EFieldRotation rotation;
    std::vector<std::string> rows;
  };
  // The raw value 0 must give the same board as _360, unturned. The quarter turns swap the sides,
  // so their tables have three rows of two.
  const Case cases[] = {
      {static_cast<EFieldRotation>(0), {"..o", "oo."}},
      {EFieldRotation::_90, {".o", "o.", "o."}},  // across the main diagonal
      {EFieldRotation::_180, {".oo", "o.."}},     // the half turn
      {EFieldRotation::_270, {".o", ".o", "o."}},  // across the other diagonal
      {EFieldRotation::_360, {"..o", "oo."}},
  };
  for (const Case& c : cases) {
    const TileDataGrid rotated = RotateBoard(board, c.rotation);
    EXPECT_EQ(Art(rotated), c.rows) << static_cast<int>(c.rotation);
    // A turned tile must also carry its new coordinates. Under _90 the floor at (2, 1) lands on
    // (1, 2), and that cell has to say 1, 2 or later lookups would use the old place.
    for (int x = 0; x < rotated.width(); ++x)
      for (int y = 0; y < rotated.height(); ++y) {
        EXPECT_EQ(rotated.at(x, y).xPos, x);
        EXPECT_EQ(rotated.at(x, y).yPos, y);
      }
  }
}

TEST(BoardRotation, CellMapsOfAWideBoard) {
  // 20 x 15: _90 gives 15 x 20 from (y', x'); _180 from (W-1-x', H-1-y'); _270 from (W-1-y', H-1-x').
  int x = 0, y = 0;
  // (3, 7) is a cell of the unturned board, and x and y receive its place on the turned one.
  RotatedCell(20, 15, EFieldRotation::_90, 3, 7, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(7, 3));
  RotatedCell(20, 15, EFieldRotation::_180, 3, 7, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(16, 7));
  // Here x = 15-1-7 = 7 and y = 20-1-3 = 16. The 16 fits only because the turned board is 20 high.
  RotatedCell(20, 15, EFieldRotation::_270, 3, 7, x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(7, 16));
}

TEST(LevelTable, OpeningLevelsThenTheLoopInRotatedPasses) {
  struct Case {
    int index;
    LevelMapChoice::List list;
    int entry;
    EFieldRotation rotation;
  };
  using L = LevelMapChoice::List;
  // Past the five opening levels, the index less 5 is split by the loop length of 10: the
  // remainder is the entry and the quotient picks the turn. Index 25 leaves 20, so entry 0 in pass
  // 2, which is _270. Index 45 is pass 4 and starts again at _90.
  const Case cases[] = {
      {0, L::First, 0, EFieldRotation::_360},  {4, L::First, 4, EFieldRotation::_360},
      {5, L::Loop, 0, EFieldRotation::_90},    {14, L::Loop, 9, EFieldRotation::_90},
      {15, L::Loop, 0, EFieldRotation::_180},  {25, L::Loop, 0, EFieldRotation::_270},
      {35, L::Loop, 0, EFieldRotation::_360},  {45, L::Loop, 0, EFieldRotation::_90},
      {2, L::Predefined, 0, EFieldRotation::_360},  // pinned to level 3, never rotated
      {-1, L::First, 0, EFieldRotation::_360},      // a stored -1 plays the first level
  };
  for (const Case& c : cases) {
    const LevelMapChoice choice = ChooseLevelMap(c.index, {3}, 5, 10);
    EXPECT_EQ(choice.list, c.list) << c.index;
    EXPECT_EQ(choice.index, c.entry) << c.index;
    EXPECT_EQ(choice.rotation, c.rotation) << c.index;
  }
}

TEST(LevelTable, EmptyLoopFallsBackInsteadOfDividingByZero) {
  engine::ScopedLogCapture log;
  // Index 7 lies past the five opening levels, so with no loop the last of them, entry 4, is
  // played again.
  const LevelMapChoice choice = ChooseLevelMap(7, {}, 5, 0);
  EXPECT_EQ(choice.list, LevelMapChoice::List::First);
  EXPECT_EQ(choice.index, 4);
  EXPECT_TRUE(log.ContainsError("No loop levels"));
  // With both lists empty there is nothing to play, and the caller has to handle None.
  EXPECT_EQ(ChooseLevelMap(7, {}, 0, 0).list, LevelMapChoice::List::None);
}

TEST(ColorSchemes, OpeningSchemesInOrderThenASeededLoopPick) {
  ColorSchemeManager manager;
  manager.firstColorSchemes.resize(3);
  manager.loopColorSchemes.resize(5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.GetColorScheme(i), &manager.firstColorSchemes[static_cast<size_t>(i)]);
  for (int i = 3; i < 40; ++i) {
    // The pick depends on the level index alone: a new generator seeded with it gives the same
    // first draw each time, so nothing needs to be stored.
    engine::SystemRandom seeded(i);
    EXPECT_EQ(manager.GetColorScheme(i), &manager.loopColorSchemes[static_cast<size_t>(seeded.Next(0, 5))]) << i;
    EXPECT_EQ(manager.GetColorScheme(i), manager.GetColorScheme(i)) << "a level always gets its scheme";
    // The free function returns a list and an index, the manager a pointer. The counts 3 and 5
    // must match the resized lists above for the two to agree.
    const ColorSchemeChoice choice = ChooseColorScheme(i, 3, 5);
    EXPECT_EQ(&manager.loopColorSchemes[static_cast<size_t>(choice.index)], manager.GetColorScheme(i));
  }
}

TEST(ColorSchemes, EmptyLoopListKeepsTheLastOpeningScheme) {
  engine::ScopedLogCapture log;
  ColorSchemeManager manager;
  manager.firstColorSchemes.resize(2);
  EXPECT_EQ(manager.GetColorScheme(9), &manager.firstColorSchemes[1]);
  EXPECT_TRUE(log.ContainsError());
  // A manager without any scheme returns null, not a reference to an empty list.
  EXPECT_EQ(ColorSchemeManager().GetColorScheme(0), nullptr);
}

TEST(RateLevels, TenThenEveryThirty) {
  struct Case {
    int stored;
    bool rate;
  };
  // A level asks when it is the start or a whole number of steps past it: 40-10 = 30 does, 39-10 =
  // 29 does not, and 0 lies before the start.
  for (const Case c : {Case{9, false}, Case{10, true}, Case{11, false}, Case{39, false}, Case{40, true}, Case{70, true},
                       Case{0, false}}) {
    EXPECT_EQ(GameConfig::IsRatePopupLevel(c.stored, 10, 30), c.rate) << c.stored;
  }
  EXPECT_TRUE(GameConfig::IsRatePopupLevel(5, 5, 0)) << "a step of 0 asks at the start level only";
  // 35 is 30 past the start, yet a step of 0 never repeats, and it must not be used as a divisor.
  EXPECT_FALSE(GameConfig::IsRatePopupLevel(35, 5, 0));
}

}  // namespace

}  // namespace painting
