#pragma once
// Builds the board when the level launches, counts its floor tiles and the
// painted ones, and wins the level when the two meet.

#include "engine/object/component.h"

namespace painting {

class GridBuilder;
class PlintrGrid;
class WorldManager;

class GridManager : public engine::Component {
 public:
  engine::Ref<GridBuilder> gridBuilder;
  int totalFreeTiles = 0;
  int paintedFreeTiles = 0;

  virtual void Init();
  virtual void CreateGrid();
  void OnTilePainted();
  void Victory();
  PlintrGrid* Grid() const { return _grid.get(); }

  void Awake() override;

 private:
  engine::Ref<PlintrGrid> _grid;
  engine::Ref<WorldManager> _worldManager;
};

}  // namespace painting
