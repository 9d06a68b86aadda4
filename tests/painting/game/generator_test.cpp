// The seeded board generator: the subtractive generator's sequence, golden
// boards, and the properties every board the game can draw must have.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "painting/level/board_analysis.h"
#include "painting/level/board_rotation.h"
#include "painting/level/grid_generator.h"

namespace painting {

namespace {

// Rows from the far edge: 'g' floor with a gem, '.' floor, '#' wall.
std::vector<std::string> Art(const TileDataGrid& b) {
  // Walks y downwards, so the first string is the highest row and the drawings read like the board
  // seen from above. On a board 15 high, string 0 is y = 14 and string 13 is y = 1. The gem is
  // tested before the floor, since a gem cell would otherwise print as plain floor.
  std::vector<std::string> rows;
  for (int y = b.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) row += b.at(x, y).SpawnWithGem ? 'g' : b.at(x, y).IsFree ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// The defaults are the size and settings of the golden boards. The generator is local and gone on
// return, so a test that needs Corridors() or NodeCells() has to run its own.
TileDataGrid Board(int seed, int width = 20, int height = 15, int minLength = 2, int maxLength = 12, int edges = 50) {
  TileDataGrid board(width, height);
  GridGenerator generator;
  generator.Generate(seed, minLength, maxLength, edges, board);
  return board;
}

// The subtractive generator's own sequence is pinned in the engine's tests; these boards pin the
// generator's use of it, draw for draw.
TEST(GridGeneratorGolden, SeedsGiveTheirBoards) {
  struct Case {
    int seed;
    std::vector<std::string> rows;
  };
  // To find a cell, count strings from the top: in the seed 0 board the last string but one is y =
  // 1, and its 'g' is the gem at (1, 1). A change in the number or order of random draws can alter
  // these boards even when the new ones would play just as well.
  const Case cases[] = {
      {0,
       {
         "####################",
         "####################",
         "####################",
         "###........#########",
         "###.######.#########",
         "#.........g#########",
         "#.#.#######........#",
         "#.#.#######.######.#",
         "#.#.####.......###.#",
         "#.#.####.##.##.###.#",
         "#g.......##.##.###.#",
         "###.#######.##.###.#",
         "###########.##.....#",
         "#g..........########",
         "####################",
       }},
      {1,
       {
         "####################",
         "#....#........g#####",
         "#.####.#######.#####",
         "#....#.#######.#####",
         "####.#.#######.#####",
         "####.#.#######g....#",
         "#...g#.###########.#",
         "#.####.###########.#",
         "#......###########.#",
         "##################.#",
         "#..........#######.#",
         "#.########.#######.#",
         "#.########.#######.#",
         "#...######.........#",
         "####################",
       }},
      {42,
       {
         "####################",
         "#########...#......#",
         "#########.#.#.####.#",
         "#########.#..g#....#",
         "#.........#####.####",
         "#.########...##.####",
         "#.##.....#.#.##....#",
         "#.##.###.#.#.#####.#",
         "#.##.###.#.#.#####.#",
         "#.##.###.#.#......##",
         "#.##.###.#.######.##",
         "#.##.###.#g...###.##",
         "#.##.###.########.##",
         "#...g###..........##",
         "####################",
       }},
      {999,
       {
         "####################",
         "###########......###",
         "###########.####.###",
         "#..........g####.###",
         "#.##########.......#",
         "#...#.##...#.###.#.#",
         "###.#.##.#.#.#...#.#",
         "#g#.#....#.#.#.###.#",
         "#.#.######.#.#.###.#",
         "#.#.######.#.#.###.#",
         "#.#.######.#.#.###.#",
         "#.#g.......#.#.###.#",
         "#.##########.#.....#",
         "#............#######",
         "####################",
       }},
  };
  // Expects rather than asserts, so one run reports every seed whose board has changed.
  for (const Case& c : cases) EXPECT_EQ(Art(Board(c.seed)), c.rows) << "seed " << c.seed;
}

TEST(GridGeneratorGolden, ReusedGeneratorGivesTheSameBoard) {
  // One generator runs seeds 42, 7 and 42 again. Corridors or random state left over from an
  // earlier run would make the last board differ from the first.
  GridGenerator generator;
  TileDataGrid first(20, 15), again(20, 15);
  generator.Generate(42, 2, 12, 50, first);
  TileDataGrid other(20, 15);
  generator.Generate(7, 2, 12, 50, other);
  generator.Generate(42, 2, 12, 50, again);
  EXPECT_EQ(first, again);
  // Guards the comparison above: boards that ignored the seed would be equal too.
  EXPECT_NE(first, other);
}

// Every seed the game can draw (0 to 999) with the builder's settings.
TEST(GridGeneratorProperties, EverySeedGivesAPlayableBoard) {
  int longest = 0;
  for (int seed = 0; seed < 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TileDataGrid board(20, 15);
    // Created per seed, so that the corridors and node cells read below belong to this board
    // alone.
    GridGenerator generator;
    generator.Generate(seed, 2, 12, 50, board);
    const std::vector<GridGenerator::Corridor> corridors = generator.Corridors();
    ASSERT_FALSE(corridors.empty());
    ASSERT_LE(corridors.size(), 50u);
    for (int x = 0; x < 20; ++x) ASSERT_FALSE(board.at(x, 0).IsFree || board.at(x, 14).IsFree) << "walled border";
    for (int y = 0; y < 15; ++y) ASSERT_FALSE(board.at(0, y).IsFree || board.at(19, y).IsFree) << "walled border";
    ASSERT_TRUE(board.at(1, 1).IsFree);

    // Every floor cell lies on a corridor, and every corridor is 2 to 11 steps long.
    std::vector<char> onCorridor(20 * 15, 0);
    for (const auto& c : corridors) {
      // One of the two differences is zero, as the next check demands, so the sum is the number of
      // steps. A corridor from x = 3 to x = 10 has 7 steps and covers 8 cells.
      const int length = std::abs(c.x2 - c.x1) + std::abs(c.y2 - c.y1);
      ASSERT_TRUE(c.x1 == c.x2 || c.y1 == c.y2);
      ASSERT_GE(length, 2);
      // The shortest length is inclusive and the longest exclusive: with 2 and 12 passed in, 2 to
      // 11 may occur.
      ASSERT_LT(length, 12);
      longest = std::max(longest, length);
      // A corridor may run towards smaller coordinates, so the bounds are sorted first. Both ends
      // are marked, and x * 15 + y gives each cell its own index because y stays below 15: (3, 4)
      // becomes 49.
      for (int x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x)
        for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y) onCorridor[static_cast<size_t>(x * 15 + y)] = 1;
    }
    // Compares both ways: floor outside every corridor fails, and so does a corridor cell that is
    // still wall.
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 15; ++y) ASSERT_EQ(board.at(x, y).IsFree, onCorridor[static_cast<size_t>(x * 15 + y)] == 1);

    // At most three gems, each on its own corridor end.
    std::set<std::pair<int, int>> ends;
    // Corridors can share an end, and the set keeps a cell that is listed twice only once.
    for (const TileData& n : generator.NodeCells()) ends.insert({n.xPos, n.yPos});
    int gems = 0;
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 15; ++y)
        if (board.at(x, y).SpawnWithGem) {
          ++gems;
          ASSERT_TRUE(ends.count({x, y})) << "gem at " << x << "," << y;
        }
    ASSERT_LE(gems, 3);
    ASSERT_GE(gems, 1);

    // Every corridor end stops the piece where the corridor ends.
    for (const auto& c : corridors) {
      // Up means growing y, so a corridor from (1, 1) to (1, 4) is slid Up. The length check above
      // has already ruled out equal ends, for which no direction would fit.
      const EDirection towards = c.x1 == c.x2 ? (c.y2 > c.y1 ? EDirection::Up : EDirection::Down)
                                              : (c.x2 > c.x1 ? EDirection::Right : EDirection::Left);
      const BoardCell end = SlideEnd(board, {c.x1, c.y1}, towards);
      // The end must match exactly: an open cell behind it would let the piece run on, and a wall
      // inside the corridor would stop it early. The extra parentheses keep the comma in the
      // braces from splitting the macro's arguments.
      ASSERT_EQ(end, (BoardCell{c.x2, c.y2}));
    }

    for (EFieldRotation r : {EFieldRotation::_360, EFieldRotation::_90, EFieldRotation::_180, EFieldRotation::_270}) {
      const BoardReport report = AnalyseBoard(RotateBoard(board, r));
      ASSERT_TRUE(report.paintable) << "rotation " << static_cast<int>(r);
      // The streamed message is evaluated only when the assertion fails, so report.trap is not
      // read on a trap-free board.
      ASSERT_TRUE(report.trapFree) << "rotation " << static_cast<int>(r) << " trap at " << report.trap->x << ","
                                   << report.trap->y;
    }
  }
  // The loop only proves that no corridor is too long. This proves that the full range is used: a
  // generator that never went beyond 10 would pass every check above and fail here.
  EXPECT_EQ(longest, 11) << "the longest drawn corridor is one short of the exclusive limit";
}

TEST(GridGeneratorProperties, OtherSizesAndLengthsKeepTheRules) {
  // The fixed seed draws the same 200 settings on every run, so a failure can be repeated.
  engine::SystemRandom settings(2024);
  for (int run = 0; run < 200; ++run) {
    const int width = settings.Next(5, 31), height = settings.Next(5, 31);
    // At least 1 is added to the minimum, which keeps the exclusive maximum above it. With 5 and 6
    // the only length left is 5.
    const int minLength = settings.Next(1, 6), maxLength = minLength + settings.Next(1, 10);
    const int seed = settings.Next(0, 1000);
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " lengths " + std::to_string(minLength) +
                 ".." + std::to_string(maxLength) + " seed " + std::to_string(seed));
    const TileDataGrid board = Board(seed, width, height, minLength, maxLength, 40);
    for (int x = 0; x < width; ++x) ASSERT_FALSE(board.at(x, 0).IsFree || board.at(x, height - 1).IsFree);
    for (int y = 0; y < height; ++y) ASSERT_FALSE(board.at(0, y).IsFree || board.at(width - 1, y).IsFree);
    // Some settings fit no corridor: a board 5 wide and 5 high has room for 2 steps at most, so a
    // minimum of 3 leaves only wall. There is nothing to paint then, but the border has already
    // been checked.
    if (board.FreeCount() == 0) continue;
    const BoardReport report = AnalyseBoard(board);
    ASSERT_TRUE(report.paintable);
  }
}

TEST(GridGeneratorFaults, NoCorridorFitsLeavesAWallBoardWithoutGems) {
  // A 5 x 5 board has an inner field of 3 x 3: corridors of 4 or more never fit.
  TileDataGrid board(5, 5);
  GridGenerator generator;
  // Three inner cells in a row give 2 steps, well short of the 4 asked for.
  generator.Generate(3, 4, 6, 50, board);
  EXPECT_EQ(board.FreeCount(), 0);
  EXPECT_TRUE(generator.Corridors().empty());
  EXPECT_TRUE(generator.NodeCells().empty());
}

TEST(GridGeneratorFaults, MaximumBelowMinimumIsRefused) {
  engine::ScopedLogCapture log;
  TileDataGrid board(20, 15);
  GridGenerator generator;
  generator.Generate(3, 6, 4, 50, board);
  // A refused request leaves the board all wall, besides logging the error.
  EXPECT_EQ(board.FreeCount(), 0);
  EXPECT_TRUE(log.ContainsError("below the shortest"));
}

TEST(GridGeneratorFaults, BoardsWithoutAnInnerFieldStayWall) {
  // The border takes one cell on each side, so a side of 2 leaves 2 - 2 = 0 inner cells, and a
  // side of 0 would even give -2.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{2, 9}, std::pair{9, 2}}) {
    TileDataGrid board(w, h);
    GridGenerator generator;
    generator.Generate(1, 2, 12, 50, board);
    EXPECT_EQ(board.FreeCount(), 0);
  }
}

}  // namespace

}  // namespace painting
