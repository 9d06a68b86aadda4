/*
 * Carves corridors into a grid of walls, then turns the result into text, path points and optional
 * cubes. MakeBlocks refills the grid, sets the start tile and fills the stack; CreateMaze walks on
 * from that state, so it relies on this preparation. The walk, its neighbour tests and the output
 * all work on the Maze member.
 */
#include "painting/maze/maze_generator.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace painting {

void MazeGenerator::Awake() {
  instance_ = this;
  // A generator made earlier by SetSeed is kept, so a chosen seed survives.
  if (!rnd) rnd = std::make_unique<engine::SystemRandom>();
}

void MazeGenerator::Start() { MakeBlocks(); }

bool MazeGenerator::SetCurrentTile(Point p) {
  if (p.x < 1 || p.y < 1 || p.x >= width - 1 || p.y >= height - 1) {
    engine::Log::Error("Width and Height must be greater than 2 to make a maze");
    return false;
  }
  _currentTile = p;
  return true;
}

bool MazeGenerator::MakeBlocks() {
  if (!rnd) rnd = std::make_unique<engine::SystemRandom>();
  Maze.assign(static_cast<size_t>(std::max(0, width)), std::vector<int>(static_cast<size_t>(std::max(0, height)), 1));
  MazeString.clear();
  pathMazes.clear();
  // Tile (1, 1) lies inside the border only from 3 x 3 upwards; a smaller grid stays all walls and
  // ends here.
  if (!SetCurrentTile({1, 1})) return false;
  _tiletoTry = {};
  // CreateMaze loops while the stack holds something, so without this entry it would carve
  // nothing.
  _tiletoTry.push(_currentTile);
  Maze = CreateMaze();
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (Maze[static_cast<size_t>(x)][static_cast<size_t>(y)] == 0) {
        MazeString += "0";
        pathMazes.emplace_back(static_cast<float>(x), 0, static_cast<float>(y));
      } else {
        MazeString += "X";
        if (!buildCubes) continue;
        engine::GameObject& cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        const engine::Vector3 scale = cube.transform().localScale();
        cube.transform().SetPosition({scale.x * static_cast<float>(x), 0, scale.z * static_cast<float>(y)});
        if (brick)
          if (auto* r = cube.GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(brick);
        cube.transform().SetParent(&transform());
      }
    }
    MazeString += "\n";
  }
  engine::Log::Info(MazeString);
  return true;
}

std::vector<std::vector<int>> MazeGenerator::CreateMaze() {
  while (!_tiletoTry.empty()) {
    Maze[static_cast<size_t>(_currentTile.x)][static_cast<size_t>(_currentTile.y)] = 0;
    const std::vector<Point> neighbours = GetValidNeighbors(_currentTile);
    if (neighbours.empty()) {
      // Dead end: go back one tile and look again from there. Popping the last entry ends the
      // walk.
      _currentTile = _tiletoTry.top();
      _tiletoTry.pop();
    } else {
      _tiletoTry.push(_currentTile);
      _currentTile = neighbours[static_cast<size_t>(rnd->Next(0, static_cast<int>(neighbours.size())))];
    }
  }
  engine::Log::Info("Maze Generated ...");
  return Maze;
}

std::vector<MazeGenerator::Point> MazeGenerator::GetValidNeighbors(Point p) const {
  std::vector<Point> out;
  for (const Point& o : offsets) {
    const Point c{p.x + o.x, p.y + o.y};
    if (!IsInside(c)) continue;
    // Cells with two even coordinates, such as (2, 2), are passed over and stay walls.
    if ((c.x % 2 == 1 || c.y % 2 == 1) && Maze[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] == 1 &&
        HasThreeWallsIntact(c))
      out.push_back(c);
  }
  return out;
}

// Three walls mean that the cell touches only the corridor it is reached from, so the walk closes
// no loops. A border cell has at most three neighbours inside the grid, one of them already
// carved, so it counts two at best and the outer wall stays whole.
bool MazeGenerator::HasThreeWallsIntact(Point q) const {
  int walls = 0;
  for (const Point& o : offsets) {
    const Point n{q.x + o.x, q.y + o.y};
    if (IsInside(n) && Maze[static_cast<size_t>(n.x)][static_cast<size_t>(n.y)] == 1) ++walls;
  }
  return walls == 3;
}

}  // namespace painting
