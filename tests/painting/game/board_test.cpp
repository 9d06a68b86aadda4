// The board in the scene: placement, cell queries, covers with their
// debounce, and the floor count that wins a level.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/testing/test_world.h"
#include "painting/board/grid_builder.h"
#include "painting/board/grid_manager.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/world_manager.h"

namespace painting {

namespace {

// Floor where the art has '.', rows from the far edge.
TileDataGrid FromArt(const std::vector<std::string>& rows) {
  // The width comes from the first row, so the art needs at least one row and all rows equally
  // long.
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  TileDataGrid b(w, h);
  // Row k lands on y = h - 1 - k: in art of three rows the first string is y = 2 and the last y =
  // 0.
  for (int k = 0; k < h; ++k)
    for (int x = 0; x < w; ++x) b.at(x, h - 1 - k).IsFree = rows[static_cast<size_t>(k)][static_cast<size_t>(x)] == '.';
  return b;
}

struct BoardScene {
  // Builds the grid and its helper on one object, then steps a frame so both are running before a
  // test creates a board.
  BoardScene() {
    engine::GameObject& object = tw.Create("Grid");
    grid = &object.AddComponent<PlintrGrid>();
    object.AddComponent<GridHelper>().grid = grid;
    tw.Step();
  }
  engine::testing::TestWorld tw;
  PlintrGrid* grid = nullptr;
};

TEST(Board, CentresTheRootAndSpacesTheTiles) {
  BoardScene s;
  s.grid->Create(TileDataGrid(4, 3), EFieldRotation::_360);
  const engine::Vector3 root = s.grid->root->localPosition();
  // The root moves back by half the span between the outer tiles: (4 - 1) / 2 = 1.5 in x and (3 -
  // 1) / 2 = 1 in z.
  EXPECT_FLOAT_EQ(root.x, -1.5f);
  EXPECT_FLOAT_EQ(root.z, -1.0f);
  const engine::Vector3 tile = s.grid->TileAt(3, 2)->transform().localPosition();
  // Tiles stand 0.99 apart, so x = 3 gives 2.97 and y = 2 gives 1.98 along z.
  EXPECT_NEAR(tile.x, 2.97f, 1e-5);
  EXPECT_NEAR(tile.z, 1.98f, 1e-5);
  EXPECT_EQ(s.grid->TileAt(3, 2)->gameObject().name(), "Tile x= 3 y= 2");
  EXPECT_EQ(s.grid->allTiles.size(), 12u);
}

TEST(Board, RotationSwapsTheSidesOfTheSceneBoard) {
  BoardScene s;
  TileDataGrid board(20, 15);
  board.at(3, 7).IsFree = true;
  // A quarter turn makes 20 x 15 into 15 x 20, and the floor at (3, 7) turns up at (7, 3).
  s.grid->Create(board, EFieldRotation::_90);
  EXPECT_EQ(s.grid->fieldSizeX, 15);
  EXPECT_EQ(s.grid->fieldSizeY, 20);
  EXPECT_TRUE(s.grid->TileAt(7, 3)->IsFree());
  // Counting the floor over the whole board shows that the turn neither lost nor doubled the one
  // free cell.
  int floor = 0;
  for (const auto& t : s.grid->allTiles) floor += t->IsFree() ? 1 : 0;
  EXPECT_EQ(floor, 1);
}

TEST(Board, LastFreeTileStopsBeforeWallsAndTheEdge) {
  BoardScene s;
  // The walls are (4, 2), (1, 1) and (2, 1), as the last row is y = 0.
  s.grid->Create(FromArt({
                     "....#",
                     ".##..",
                     ".....",
                 }),
                 EFieldRotation::_360);
  struct Case {
    int x, y;
    EDirection d;
    int endX, endY;
  };
  // A tile that cannot move returns itself and not null: (0, 0) going left meets the edge, (4, 1)
  // going up meets the wall at (4, 2). From (0, 2) going right the last free tile is (3, 2), just
  // before that wall.
  const Case cases[] = {
      {0, 0, EDirection::Right, 4, 0}, {0, 0, EDirection::Up, 0, 2},   {0, 0, EDirection::Left, 0, 0},
      {0, 0, EDirection::Down, 0, 0},  {3, 0, EDirection::Up, 3, 2},   {4, 1, EDirection::Up, 4, 1},
      {0, 2, EDirection::Right, 3, 2}, {3, 1, EDirection::Left, 3, 1},
  };
  for (const Case& c : cases) {
    Tile* end = s.grid->TileAt(c.x, c.y)->GetLastFreeTile(c.d);
    EXPECT_EQ(end->X(), c.endX) << c.x << "," << c.y << " dir " << static_cast<int>(c.d);
    EXPECT_EQ(end->Y(), c.endY) << c.x << "," << c.y << " dir " << static_cast<int>(c.d);
  }
}

TEST(Board, DirectionsBetweenTilesAndTheirErrors) {
  BoardScene s;
  s.grid->Create(TileDataGrid(3, 3), EFieldRotation::_360);
  Tile* centre = s.grid->TileAt(1, 1);
  // Diagonal targets show the order of the tests: left beats up here, up beats right for (2, 2),
  // and right beats down for (2, 0).
  EXPECT_EQ(centre->GetDirection(s.grid->TileAt(0, 2)), EDirection::Left) << "x is tested first";
  EXPECT_EQ(centre->GetDirection(s.grid->TileAt(2, 2)), EDirection::Up);
  EXPECT_EQ(centre->GetDirection(s.grid->TileAt(2, 0)), EDirection::Right);
  EXPECT_EQ(centre->GetDirection(s.grid->TileAt(1, 0)), EDirection::Down);
  engine::ScopedLogCapture log;
  // Null and the tile itself both give None, each with its own logged error.
  EXPECT_EQ(centre->GetDirection(nullptr), EDirection::None);
  EXPECT_TRUE(log.ContainsError("This must be ERROR!"));
  EXPECT_EQ(centre->GetDirection(centre), EDirection::None);
  EXPECT_TRUE(log.ContainsError("Victim cell same as current cell"));
  // Neighbours share a side; a diagonal tile such as (2, 2) does not count.
  EXPECT_TRUE(centre->IsNeigbourh(s.grid->TileAt(1, 2)));
  EXPECT_FALSE(centre->IsNeigbourh(s.grid->TileAt(2, 2)));
  EXPECT_EQ(centre->LeftDownCell(), s.grid->TileAt(0, 0));
  // Past the edge there is no tile, so the query gives null.
  EXPECT_EQ(s.grid->TileAt(0, 0)->LeftCell(), nullptr);
}

TEST(Board, CoversCloserThanTheDebounceCountOnceUnlessForced) {
  BoardScene s;
  s.grid->Create(FromArt({"."}), EFieldRotation::_360);
  Tile* tile = s.grid->TileAt(0, 0);
  int covered = 0, painted = 0;
  tile->OnCoveredByPlayerEvent.AddListener([&] { ++covered; });
  tile->OnPaintedEvent.AddListener([&] { ++painted; });
  tile->CoverByPlayer(false);
  // 0.2 s falls within the debounce, so the next unforced cover is ignored, while the forced one
  // after it counts.
  s.tw.StepSeconds(0.2);
  tile->CoverByPlayer(false);
  EXPECT_EQ(covered, 1);
  tile->CoverByPlayer(true);
  EXPECT_EQ(covered, 2);
  // 0.35 s is past the debounce, so an unforced cover counts again.
  s.tw.StepSeconds(0.35);
  tile->CoverByPlayer(false);
  EXPECT_EQ(covered, 3);
  // Three covers counted but only one painting: a painted tile does not report it again.
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(tile->IsPainted());
}

TEST(Board, WallsAreNeverCovered) {
  BoardScene s;
  // Cells of a new TileDataGrid are walls until IsFree is set, so even a forced cover must leave
  // this one unpainted and log an error.
  s.grid->Create(TileDataGrid(1, 1), EFieldRotation::_360);
  engine::ScopedLogCapture log;
  s.grid->TileAt(0, 0)->CoverByPlayer(true);
  EXPECT_FALSE(s.grid->TileAt(0, 0)->IsPainted());
  EXPECT_TRUE(log.ContainsError());
}

// A manager that builds a given board instead of asking the level flow.
class FixedBoardManager : public GridManager {
 public:
  // The board and the target must both be set before Init(), which builds the grid through
  // CreateGrid().
  TileDataGrid board;
  engine::Ref<PlintrGrid> target;
  void CreateGrid() override { target->Create(board, EFieldRotation::_360); }
};

TEST(Board, LastPaintedFloorWinsOnceAndABoardWithoutFloorNever) {
  // Each pass builds its own world, so the first pass's win cannot carry over into the board
  // without floor.
  for (bool withFloor : {true, false}) {
    engine::testing::TestWorld tw;
    engine::ScopedLogCapture log;
    engine::GameObject& object = tw.Create("Grid");
    PlintrGrid& grid = object.AddComponent<PlintrGrid>();
    object.AddComponent<GridHelper>().grid = &grid;
    tw.Create("World").AddComponent<WorldManager>();
    engine::GameObject& builderObject = tw.Create("Builder");
    GridBuilder& builder = builderObject.AddComponent<GridBuilder>();
    builder.grid = &grid;
    FixedBoardManager& manager = builderObject.AddComponent<FixedBoardManager>();
    // "..#" has two floor tiles and a wall; the other board is three walls, where no floor left to
    // paint must not be taken for a win.
    manager.board = withFloor ? FromArt({"..#"}) : TileDataGrid(3, 1);
    manager.target = &grid;
    manager.gridBuilder = &builder;
    int ends = 0;
    tw.Step();
    // The listener is added before Init(), so a level end raised while the board is being built
    // would be counted too.
    WorldManager::GetInstance()->OnLevelEndEvent.AddListener([&](bool) { ++ends; });
    manager.Init();
    // Covers are forced so that the debounce plays no part; the second of the two floor tiles ends
    // the level.
    for (const auto& t : grid.allTiles)
      if (t->IsFree()) t->CoverByPlayer(true);
    EXPECT_EQ(ends, withFloor ? 1 : 0);
    EXPECT_EQ(WorldManager::GetInstance()->IsGameWin(), withFloor);
    EXPECT_FALSE(log.ContainsError("WTF!!!")) << "the level end's own painting does not win again";
  }
}

}  // namespace

}  // namespace painting
