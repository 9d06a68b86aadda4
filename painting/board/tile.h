#pragma once
// One board cell in the scene: its record after rotation, whether the piece
// has painted it, and the cell queries the movement needs.

#include <optional>

#include "core/event.h"
#include "core/fire_event.h"
#include "core/layout/direction.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "painting/level/tile_data.h"

namespace painting {

class PlintrGrid;
class GridHelper;

class Tile : public engine::Component {
 public:
  // Covers closer together than this (real seconds) count once, unless forced.
  static constexpr float kCoverDebounce = 0.3f;

  void Init(PlintrGrid* grid, const TileData& tileData, GridHelper* gridHelper);

  int X() const { return _tileData.xPos; }
  int Y() const { return _tileData.yPos; }
  bool IsFree() const { return _tileData.IsFree; }
  bool SpawnWithGem() const { return _tileData.SpawnWithGem; }
  bool IsPainted() const { return _isPainted; }
  const TileData& tileData() const { return _tileData; }
  bool IsFirstTile = false;

  Tile* LeftDownCell() const;
  Tile* LeftCell() const;
  Tile* LeftUpCell() const;
  Tile* UpCell() const;
  Tile* RightUpCell() const;
  Tile* RightCell() const;
  Tile* RightDownCell() const;
  Tile* DownCell() const;

  Tile* GetTileByDirection(EDirection direction) const;
  // The last floor tile reached stepping in the direction; this tile when the first step is blocked.
  Tile* GetLastFreeTile(EDirection direction);
  EDirection GetDirection(const Tile* otherCell) const;
  static engine::Vector3 GetDirectionVector(EDirection direction);
  bool IsNeigbourh(const Tile* otherCell) const;
  // Walls are never covered (logged). Without force, a cover within the
  // debounce of the last accepted one does nothing.
  void CoverByPlayer(bool force);

  FireEvent OnPaintedEvent;
  core::Event<> OnCoveredByPlayerEvent;

 private:
  Tile* Cell(int dx, int dy) const;

  bool _isPainted = false;
  TileData _tileData;
  GridHelper* _gridHelper = nullptr;
  // None until the first accepted cover, so a tile crossed in the run's first
  // fraction of a second is not mistaken for one just covered.
  std::optional<float> _prevTime;
};

}  // namespace painting
