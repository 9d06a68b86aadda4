/*
 * Waits for the game launch, has the builder fill the board, then listens to every free tile.
 * Paint events feed a counter, and the level is won when it reaches the number of tiles
 * registered. The tiles must exist before Init walks them, so CreateGrid comes first.
 */
#include "painting/board/grid_manager.h"

#include "engine/log/log.h"
#include "painting/board/grid_builder.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/world_manager.h"

namespace painting {

void GridManager::Awake() {
  _worldManager = WorldManager::GetInstance();
  if (!_worldManager) return;
  _worldManager->FireOnGameLaunch([self = engine::Ref<GridManager>(this)] {
    if (GridManager* m = self.get()) m->Init();
  });
}

void GridManager::Init() {
  if (!gridBuilder) {
    engine::Log::Error("GridManager has no builder");
    return;
  }
  _grid = gridBuilder->grid;
  CreateGrid();
  if (!_grid) return;
  for (const engine::Ref<Tile>& t : _grid->allTiles) {
    Tile* tile = t.get();
    if (!tile || !tile->IsFree()) continue;
    ++totalFreeTiles;
    // Counted through the event only: it runs at once for a tile painted already.
    tile->OnPaintedEvent.AddListener([self = engine::Ref<GridManager>(this)] {
      if (GridManager* m = self.get()) m->OnTilePainted();
    });
  }
}

void GridManager::CreateGrid() {
  if (!_worldManager) return;
  const PlintraLevelInfo& info = _worldManager->LevelInfo();
  gridBuilder->GenerateGrid(info.TargetTMX, info.fieldRotationParameter);
}

void GridManager::OnTilePainted() {
  ++paintedFreeTiles;
  if (paintedFreeTiles == totalFreeTiles) Victory();
}

void GridManager::Victory() {
  // Covering the rest of a board won by other means can also bring the counts level; the check
  // avoids a second WinGame once the win is recorded.
  if (_worldManager && !_worldManager->IsGameWin()) _worldManager->WinGame();
}

}  // namespace painting
