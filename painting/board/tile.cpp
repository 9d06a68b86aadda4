/*
 * Keeps one cell's record and paint state, and finds other cells through the grid helper by
 * coordinates instead of stored links. Init must come first, since every query starts from the
 * record's position. Covering is the way a tile gets painted: each accepted cover is announced,
 * the painting just once.
 */
#include "painting/board/tile.h"

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "painting/board/plintr_grid.h"

namespace painting {

void Tile::Init(PlintrGrid*, const TileData& tileData, GridHelper* gridHelper) {
  _tileData = tileData;
  _gridHelper = gridHelper;
}

Tile* Tile::Cell(int dx, int dy) const {
  // Without a helper from Init, the scene's own is used; with neither, every neighbour is null.
  GridHelper* helper = _gridHelper ? _gridHelper : (GridHelper::HasInstance() ? GridHelper::GetInstance() : nullptr);
  return helper ? helper->TryGetCell(X() + dx, Y() + dy) : nullptr;
}

Tile* Tile::LeftDownCell() const { return Cell(-1, -1); }
Tile* Tile::LeftCell() const { return Cell(-1, 0); }
Tile* Tile::LeftUpCell() const { return Cell(-1, 1); }
Tile* Tile::UpCell() const { return Cell(0, 1); }
Tile* Tile::RightUpCell() const { return Cell(1, 1); }
Tile* Tile::RightCell() const { return Cell(1, 0); }
Tile* Tile::RightDownCell() const { return Cell(1, -1); }
Tile* Tile::DownCell() const { return Cell(0, -1); }

Tile* Tile::GetTileByDirection(EDirection direction) const {
  switch (direction) {
    case EDirection::Up:
      return UpCell();
    case EDirection::Down:
      return DownCell();
    case EDirection::Right:
      return RightCell();
    case EDirection::Left:
      return LeftCell();
    default:
      return nullptr;
  }
}

// With floor at x = 2, 3 and 4 and a wall at 5, going Right from 2 gives 4. The field's edge ends
// the walk too, as the next cell is null there.
Tile* Tile::GetLastFreeTile(EDirection direction) {
  Tile* last = this;
  for (Tile* next = GetTileByDirection(direction); next && next->IsFree(); next = next->GetTileByDirection(direction))
    last = next;
  return last;
}

EDirection Tile::GetDirection(const Tile* otherCell) const {
  if (!otherCell) {
    engine::Log::Error("This must be ERROR!");
    return EDirection::None;
  }
  // The order decides for cells off the straight line: from (3, 3), the cell (2, 5) is Left, while
  // (5, 5) is Up.
  if (otherCell->X() < X()) return EDirection::Left;
  if (otherCell->Y() > Y()) return EDirection::Up;
  if (otherCell->X() > X()) return EDirection::Right;
  if (otherCell->Y() < Y()) return EDirection::Down;
  // The original threw here; game code gets the logged error and no direction.
  engine::Log::Error("Victim cell same as current cell");
  return EDirection::None;
}

engine::Vector3 Tile::GetDirectionVector(EDirection direction) {
  switch (direction) {
    case EDirection::Up:
      return {0, 1, 0};
    case EDirection::Down:
      return {0, -1, 0};
    case EDirection::Right:
      return {1, 0, 0};
    case EDirection::Left:
      return {-1, 0, 0};
    default:
      return {0, 0, 0};
  }
}

bool Tile::IsNeigbourh(const Tile* otherCell) const {
  if (!otherCell) return false;
  return (otherCell->X() == X() && std::abs(otherCell->Y() - Y()) == 1) ||
         (otherCell->Y() == Y() && std::abs(otherCell->X() - X()) == 1);
}

void Tile::CoverByPlayer(bool force) {
  if (!IsFree()) {
    engine::Log::Error("A wall tile cannot be covered: " + gameObject().name());
    return;
  }
  const float now = engine::Time::realtimeSinceStartup();
  // A rejected cover does not move the stored time: after one accepted at 10.0, a cover at 10.2 is
  // dropped and one at 10.35 counts.
  if (!force && _prevTime && now - *_prevTime < kCoverDebounce) return;
  _prevTime = now;
  // On the first cover these listeners still see the tile as unpainted.
  OnCoveredByPlayerEvent.Invoke();
  if (!_isPainted) {
    // Set before the event, so a listener that covers the tile again cannot raise the painting
    // twice.
    _isPainted = true;
    OnPaintedEvent.Invoke();
  }
}

}  // namespace painting
