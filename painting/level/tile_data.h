#pragma once
// One board cell as the level sources produce it, and a board of them
// indexed [x, y]: x the column from the left edge, y the row from the near
// edge.

#include <cstddef>
#include <vector>

namespace painting {

struct TileData {
  int xPos = 0;
  int yPos = 0;
  bool IsFree = false;
  bool SpawnWithGem = false;

  TileData() = default;
  TileData(int x, int y) : xPos(x), yPos(y) {}
  TileData(int x, int y, bool isFree) : xPos(x), yPos(y), IsFree(isFree) {}
  TileData(int x, int y, bool isFree, bool spawnWithGem) : xPos(x), yPos(y), IsFree(isFree), SpawnWithGem(spawnWithGem) {}

  friend bool operator==(const TileData&, const TileData&) = default;
};

// Every cell starts as the wall record of its own position, so no cell is
// ever a hole or a second copy of another.
class TileDataGrid {
 public:
  TileDataGrid() = default;
  TileDataGrid(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    cells_.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y) cells_.emplace_back(x, y);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return cells_.empty(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  TileData& at(int x, int y) { return cells_[Index(x, y)]; }
  const TileData& at(int x, int y) const { return cells_[Index(x, y)]; }

  int FreeCount() const {
    int n = 0;
    for (const TileData& t : cells_) n += t.IsFree ? 1 : 0;
    return n;
  }

  friend bool operator==(const TileDataGrid&, const TileDataGrid&) = default;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y); }

  int width_ = 0;
  int height_ = 0;
  std::vector<TileData> cells_;
};

}  // namespace painting
