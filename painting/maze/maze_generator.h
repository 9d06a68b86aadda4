#pragma once
// A stand-alone maze builder: on its first frame it carves a maze by a
// randomised depth-first walk from (1, 1), builds a cube per wall cell and
// logs the maze as text ("0" carved, "X" wall, one line per column).

#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/random/random.h"
#include "engine/render/material.h"

namespace painting {

class MazeGenerator : public engine::Component {
 public:
  struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };

  int width = 0;
  int height = 0;
  std::shared_ptr<engine::Material> brick;
  // [x][y]: 1 wall, 0 carved.
  std::vector<std::vector<int>> Maze;
  std::vector<engine::Vector3> pathMazes;
  std::vector<Point> offsets{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  std::string MazeString;
  // Whether MakeBlocks builds the wall cubes (off for a maze only read as data).
  bool buildCubes = true;

  static MazeGenerator* Instance() { return instance_.get(); }

  Point CurrentTile() const { return _currentTile; }
  // False, with the logged error, for a cell on or outside the border.
  bool SetCurrentTile(Point p);

  // Carves and builds; false when the grid is too small to carve.
  bool MakeBlocks();
  std::vector<std::vector<int>> CreateMaze();
  std::vector<Point> GetValidNeighbors(Point p) const;
  bool HasThreeWallsIntact(Point q) const;
  bool IsInside(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
  void SetSeed(int seed) { rnd = std::make_unique<engine::SystemRandom>(seed); }

  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<MazeGenerator> instance_;
  std::stack<Point> _tiletoTry;
  std::unique_ptr<engine::SystemRandom> rnd;
  Point _currentTile{1, 1};
};

}  // namespace painting
