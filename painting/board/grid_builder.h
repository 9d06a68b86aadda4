#pragma once
// Picks where a level's board comes from (its map, the scene's test map, or
// the seeded generator), builds the cell records and hands them, with the
// level's rotation, to the board. A map that is refused falls back to a
// generated board, so the level still starts.

#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include "engine/object/component.h"
#include "painting/level/board_rotation.h"
#include "painting/level/grid_generator.h"

namespace painting {

class PlintrGrid;

class GridBuilder : public engine::Component {
 public:
  engine::Ref<PlintrGrid> grid;
  bool UseTestTmx = false;
  std::string tmxFile;
  bool readCSV = false;
  std::string csvSource;
  bool UseGenerationAlgorithm = false;
  bool UsePredefinedSeed = false;
  int PredefinedSeed = 0;
  int UsedSeed = 0;
  int MAX_SEED = 1000;
  int gen_targetEdges = 50;
  int gen_width = 20;
  int gen_height = 15;
  int gen_minLength = 2;
  int gen_maxLength = 12;

  PlintrGrid* GenerateGrid(const std::string& targetTMX, EFieldRotation fieldRotationParameter);
  TileDataGrid GenerateTileData(const std::string& targetTMX);
  TileDataGrid GenerateTileDataFromAlgorithm();
  // Development boards; nothing in the game calls them.
  void ClearGrid();
  std::optional<TileDataGrid> GenerateTileDataFromCSV(std::string_view csv) const;
  void GenerateTestMaze(TileDataGrid& tiles) const;

 private:
  std::unique_ptr<GridGenerator> _gridGenerator;
};

}  // namespace painting
