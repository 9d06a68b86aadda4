#pragma once
// Tiled TMX maps in CSV form, read as this game reads them: the first `map`
// element gives `width` and `height`, the first `data` element of the
// document holds the rows, the first accepted row is the board's far edge,
// any non-zero tile index is floor and maps never carry gems.
//
// Broken maps are refused whole (logged, no board): a bad size, a non-CSV
// layer, a row with fewer or more values than `width`, more or fewer rows
// than `height`. A refused map never leaves a half-read board behind.

#include <optional>
#include <string_view>

#include "painting/level/tile_data.h"

namespace painting {

class GridTMXReader {
 public:
  // Largest side a map may declare; anything above is refused as broken.
  static constexpr int kMaxSide = 512;

  // The board of a TMX document's text; none when the map is refused.
  static std::optional<TileDataGrid> GenerateTileDataFromTMX(std::string_view tmxText, std::string_view source = "map");
  // The board of a CSV layer's text for a `width` x `height` map.
  static std::optional<TileDataGrid> GenerateTileDataFromTMX(std::string_view csv, int width, int height,
                                                             std::string_view source = "map");
};

}  // namespace painting
