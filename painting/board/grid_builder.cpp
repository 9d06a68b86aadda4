/*
 * Produces the tile data for a board and hands it to the grid to build. The data comes from a
 * level map, a test map or the seeded generator, and an unusable map falls back to the generator,
 * so a caller still gets a board. The object is renamed after its source, with the seed in the
 * name of a generated board. CSV text and a simple test maze are separate ways to get tiles, not
 * used by GenerateGrid.
 */
#include "painting/board/grid_builder.h"

#include <charconv>
#include <cstdlib>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "painting/board/plintr_grid.h"
#include "painting/level/grid_tmx_reader.h"

namespace painting {

namespace {

std::optional<TileDataGrid> ReadMap(const std::string& resource) {
  const std::optional<std::string> text = engine::Resources::LoadText(resource);
  if (!text) return std::nullopt;
  return GridTMXReader::GenerateTileDataFromTMX(*text, resource);
}

// Last path part without its extension, as a resource's name reads.
std::string ResourceName(const std::string& path) {
  // Without a slash the search gives npos, and adding 1 wraps it to 0, so the whole path is kept.
  // "maps/forest.v2.tmx" becomes "forest.v2": just the last extension goes.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

PlintrGrid* GridBuilder::GenerateGrid(const std::string& targetTMX, EFieldRotation fieldRotationParameter) {
  // Null is returned only for a missing grid; an unusable map shows up in the log and the object's
  // name.
  PlintrGrid* board = grid.get();
  if (!board) {
    engine::Log::Error("GridBuilder has no grid");
    return nullptr;
  }
  board->ClearGrid();
  const TileDataGrid data = GenerateTileData(targetTMX);
  board->Create(data, fieldRotationParameter);
  return board;
}

TileDataGrid GridBuilder::GenerateTileData(const std::string& targetTMX) {
  // Outside the scene editor a level's own map always wins over the switches.
  if (!targetTMX.empty()) {
    if (std::optional<TileDataGrid> board = ReadMap(targetTMX)) {
      gameObject().SetName("Grid " + ResourceName(targetTMX));
      return *board;
    }
    // A failed level map goes straight to the generator; the test map is not tried, as it belongs
    // to the other branch.
    engine::Log::Error("Level map \"" + targetTMX + "\" unusable: playing a generated board instead");
  } else if (UseTestTmx && !tmxFile.empty()) {
    if (std::optional<TileDataGrid> board = ReadMap(tmxFile)) {
      gameObject().SetName("Grid " + ResourceName(tmxFile));
      return *board;
    }
    engine::Log::Error("Test map \"" + tmxFile + "\" unusable: playing a generated board instead");
  }
  TileDataGrid board = GenerateTileDataFromAlgorithm();
  gameObject().SetName("Grid generated " + std::to_string(UsedSeed));
  return board;
}

TileDataGrid GridBuilder::GenerateTileDataFromAlgorithm() {
  TileDataGrid board(gen_width, gen_height);
  if (!_gridGenerator) _gridGenerator = std::make_unique<GridGenerator>();
  int seed = PredefinedSeed;
  if (!UsePredefinedSeed) {
    int limit = MAX_SEED;
    // The local limit is raised to 100, which also keeps a zero from reaching the remainder below;
    // MAX_SEED itself stays as it is.
    if (limit <= 100) {
      engine::Log::Error("Max seed too small!!!");
      limit = 100;
    }
    // The signed 32-bit millisecond tick count, as the original seeded its boards.
    const auto ticks = static_cast<int32_t>(static_cast<int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0));
    // The tick count can be negative, and so can its remainder: -12345 with a limit of 1000 gives
    // -345, then seed 345. Seeds run from 0 to limit - 1.
    seed = std::abs(ticks % limit);
    // Kept so that switching UsePredefinedSeed on afterwards reuses the seed of the last board.
    PredefinedSeed = seed;
  }
  UsedSeed = seed;
  _gridGenerator->Generate(seed, gen_minLength, gen_maxLength, gen_targetEdges, board);
  return board;
}

void GridBuilder::ClearGrid() {
  if (grid) grid->ClearGrid();
}

std::optional<TileDataGrid> GridBuilder::GenerateTileDataFromCSV(std::string_view csv) const {
  std::vector<std::string_view> lines;
  // The bound includes the text's end, so a closing line break yields one more, empty line, which
  // the row count ignores.
  for (size_t start = 0; start <= csv.size();) {
    const size_t end = std::min(csv.find('\n', start), csv.size());
    lines.push_back(csv.substr(start, end - start));
    start = end + 1;
  }
  int rows = 0, columns = -1;
  for (std::string_view line : lines)
    if (!line.empty()) {
      ++rows;
      // The first line with content fixes the width: "1,0,2" has two commas, hence three columns.
      if (columns < 0) columns = static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1;
    }
  if (rows == 0) return std::nullopt;
  TileDataGrid board(columns, rows);
  for (int i = 0; i < rows && i < static_cast<int>(lines.size()); ++i) {
    // The text runs from top to bottom while y grows upwards: of three rows, the first line
    // becomes y = 2.
    const int y = rows - 1 - i;
    std::string_view line = lines[static_cast<size_t>(i)];
    int j = 0;
    for (size_t start = 0; start <= line.size() && j < columns; ++j) {
      const size_t end = std::min(line.find(',', start), line.size());
      const std::string_view field = line.substr(start, end - start);
      // Moved on before parsing, so a rejected field is skipped and the next one still lands in
      // its own column.
      start = end + 1;
      int v = 0;
      const auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
      // The number must fill the whole field; "2x" or a stray space is rejected.
      if (ec != std::errc() || p != field.data() + field.size()) {
        engine::Log::Error("WTF");
        continue;
      }
      // 0 sets the first flag, 2 sets the second, and other numbers set neither.
      board.at(j, y) = TileData(j, y, v == 0, v == 2);
    }
  }
  return board;
}

void GridBuilder::GenerateTestMaze(TileDataGrid& tiles) const {
  // The outermost ring is left untouched. Inside it one diagonal tile is blocked: with a gen_width
  // of 9, that is (4, 4), provided the height reaches it.
  for (int x = 1; x <= gen_width - 2 && x < tiles.width(); ++x)
    for (int y = 1; y <= gen_height - 2 && y < tiles.height(); ++y) tiles.at(x, y).IsFree = !(x == y && x == gen_width / 2);
}

}  // namespace painting
