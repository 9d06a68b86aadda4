// Where a level's board comes from: its map, the generator with a drawn or
// pinned seed, and the fallback when a map cannot be used.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/testing/test_world.h"
#include "painting/board/grid_builder.h"
#include "painting/level/grid_generator.h"

namespace painting {

namespace {

// Calls GridBuilder directly in a bare test world and compares what it returns with the board,
// seed and object name it should give. Every test makes its own BuilderWorld and sets the
// builder's public fields before calling GenerateTileData, which also writes UsedSeed and renames
// the object. The world is declared before the builder reference because members are initialised
// in that order and the builder is created inside the world.
struct BuilderWorld {
  engine::testing::TestWorld tw;
  GridBuilder& builder = tw.Create("Builder").AddComponent<GridBuilder>();
};

TEST(GridBuilder, ALevelMapIsReadAndNamesTheObject) {
  BuilderWorld w;
  const TileDataGrid board = w.builder.GenerateTileData("painting/maps/level_01.tmx");
  EXPECT_EQ(board.width(), 7);
  EXPECT_EQ(board.height(), 6);
  // The floor is a ring around an inner field of 5 x 4: 2 * (5 + 4) - 4 = 14 cells.
  EXPECT_EQ(board.FreeCount(), 14);
  EXPECT_EQ(w.builder.gameObject().name(), "Grid level_01");
}

TEST(GridBuilder, ADrawnSeedIsWrittenBackAndNamesTheObject) {
  BuilderWorld w;
  w.tw.StepSeconds(1.3);
  const TileDataGrid board = w.builder.GenerateTileData("");
  EXPECT_EQ(w.builder.PredefinedSeed, w.builder.UsedSeed);
  EXPECT_GE(w.builder.UsedSeed, 0);
  EXPECT_LT(w.builder.UsedSeed, 1000);
  EXPECT_EQ(w.builder.gameObject().name(), "Grid generated " + std::to_string(w.builder.UsedSeed));
  // Builds the expected board from the seed the builder reports, so the test need not know which
  // number was drawn.
  TileDataGrid expected(20, 15);
  GridGenerator().Generate(w.builder.UsedSeed, 2, 12, 50, expected);
  EXPECT_EQ(board, expected) << "the builder's board is the generator's for that seed";
}

TEST(GridBuilder, APinnedSeedGivesTheSameBoardEveryTime) {
  BuilderWorld w;
  w.builder.UsePredefinedSeed = true;
  w.builder.PredefinedSeed = 42;
  const TileDataGrid first = w.builder.GenerateTileData("");
  // Time passes between the two calls, so a pinned board that depended on the clock would show
  // here.
  w.tw.StepSeconds(0.7);
  EXPECT_EQ(w.builder.GenerateTileData(""), first);
  EXPECT_EQ(w.builder.UsedSeed, 42);
}

TEST(GridBuilder, ATooSmallSeedLimitIsRaisedToAHundred) {
  BuilderWorld w;
  engine::ScopedLogCapture log;
  w.builder.MAX_SEED = 50;
  w.tw.StepSeconds(2.5);
  w.builder.GenerateTileData("");
  EXPECT_TRUE(log.ContainsError("Max seed too small!!!"));
  // The limit of 50 is replaced rather than obeyed, so seeds up to 99 are allowed.
  EXPECT_LT(w.builder.UsedSeed, 100);
}

TEST(GridBuilder, AnUnusableMapFallsBackToAGeneratedBoard) {
  BuilderWorld w;
  engine::ScopedLogCapture log;
  const TileDataGrid board = w.builder.GenerateTileData("painting/maps/no_such_level.tmx");
  EXPECT_TRUE(log.ContainsError("unusable"));
  EXPECT_EQ(board.width(), 20);
  EXPECT_GT(board.FreeCount(), 0) << "the level still starts";
  // rfind with position 0 looks only at the start of the name, so it returns 0 exactly when the
  // name begins with this prefix.
  EXPECT_EQ(w.builder.gameObject().name().rfind("Grid generated ", 0), 0u);
}

}  // namespace

}  // namespace painting
