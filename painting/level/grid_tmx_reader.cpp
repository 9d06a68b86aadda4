/*
 * Reads a Tiled map's CSV layer into a board where a non-zero value is floor. The first overload
 * checks the XML and pulls out the size and the text; the second walks that text line by line and
 * demands exactly `height` rows of `width` values. A refusal is logged with its source and returns
 * nothing, so a caller doesn't get a half-filled board.
 */
#include "painting/level/grid_tmx_reader.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/log/log.h"
#include "engine/resources/xml.h"

namespace painting {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A signed 64-bit integer with white space about it and an optional sign.
std::optional<int64_t> ParseInt64(std::string_view field) {
  std::string_view s = Trim(field);
  // std::from_chars doesn't take a leading plus, so it is stripped first; ParseSize has no such
  // step and turns down "+5".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // Tiled writes tile numbers as unsigned 32-bit values with flip flags in the top bits, so a
  // flipped tile such as 2147483649 would overflow an int.
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Stopping short of the end means trailing text, so "12a" fails as a whole rather than reading
  // as 12.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The whole attribute as a decimal 32-bit integer.
std::optional<int> ParseSize(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view s = Trim(*text);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

void Refuse(std::string_view source, const std::string& why) {
  engine::Log::Error("Map refused (" + std::string(source) + "): " + why);
}

}  // namespace

std::optional<TileDataGrid> GridTMXReader::GenerateTileDataFromTMX(std::string_view tmxText, std::string_view source) {
  std::optional<engine::XmlDocument> doc = engine::XmlDocument::Parse(tmxText, source);
  if (!doc) return std::nullopt;
  const engine::XmlNode map = engine::FindFirst(doc->document(), "map");
  if (!map) {
    Refuse(source, "no map element");
    return std::nullopt;
  }
  const std::optional<int> width = ParseSize(engine::Attribute(map, "width"));
  const std::optional<int> height = ParseSize(engine::Attribute(map, "height"));
  if (!width || !height) {
    Refuse(source, "width and height must be whole numbers");
    return std::nullopt;
  }
  if (!engine::FindFirst(doc->document(), "layer")) {
    Refuse(source, "no layer element");
    return std::nullopt;
  }
  // As the game always read it: the document's first data element, not the layer's own.
  const engine::XmlNode data = engine::FindFirst(doc->document(), "data");
  if (!data) {
    Refuse(source, "no data element");
    return std::nullopt;
  }
  // Base64 or compressed layers would read as nonsense rows; only Tiled's CSV text is a board.
  const std::optional<std::string> encoding = engine::Attribute(data, "encoding");
  if (encoding && *encoding != "csv") {
    Refuse(source, "layer encoding \"" + *encoding + "\" is not csv");
    return std::nullopt;
  }
  if (engine::Attribute(data, "compression")) {
    Refuse(source, "compressed layers are not read");
    return std::nullopt;
  }
  return GenerateTileDataFromTMX(engine::InnerText(data), *width, *height, source);
}

std::optional<TileDataGrid> GridTMXReader::GenerateTileDataFromTMX(std::string_view csv, int width, int height,
                                                                   std::string_view source) {
  // Checked before the board is built, so a bad size can't lead to a huge or negative allocation.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Refuse(source, "size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range");
    return std::nullopt;
  }
  TileDataGrid board(width, height);
  int row = 0;
  size_t lineStart = 0;
  int lineNumber = 0;
  while (lineStart <= csv.size()) {
    // A last line without a newline gives npos, which the minimum cuts to the text's end; the next
    // start then lies past it and the loop ends.
    const size_t lineEnd = std::min(csv.find('\n', lineStart), csv.size());
    const std::string_view line = csv.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++lineNumber;
    // The text after the opening tag and blank lines hold no row, whatever the width.
    if (Trim(line).empty()) continue;
    if (row >= height) {
      Refuse(source, "more than " + std::to_string(height) + " rows (line " + std::to_string(lineNumber) + ")");
      return std::nullopt;
    }
    // The file lists the top row first while y grows upwards: with a height of 4, row 0 becomes y
    // = 3.
    const int y = height - 1 - row;
    int x = 0;
    size_t fieldStart = 0;
    while (fieldStart <= line.size()) {
      const size_t fieldEnd = std::min(line.find(',', fieldStart), line.size());
      const std::string_view field = line.substr(fieldStart, fieldEnd - fieldStart);
      fieldStart = fieldEnd + 1;
      // Tiled ends rows with a comma, so "1,0," must count as two values and not three.
      if (field.empty()) continue;
      const std::optional<int64_t> value = ParseInt64(field);
      if (!value) {
        // A lone carriage return after a row's trailing comma lands here too, as it always did.
        engine::Log::Error("WTF");
        // x doesn't advance, so "1,a,0" on a map 3 wide counts two values and is refused below.
        continue;
      }
      if (x >= width) {
        Refuse(source, "row " + std::to_string(row + 1) + " holds more than " + std::to_string(width) + " values");
        return std::nullopt;
      }
      board.at(x, y) = TileData(x, y, *value != 0);
      ++x;
    }
    if (x < width) {
      Refuse(source, "row " + std::to_string(row + 1) + " holds " + std::to_string(x) + " values, the map is " +
                         std::to_string(width) + " wide");
      return std::nullopt;
    }
    ++row;
  }
  if (row < height) {
    Refuse(source, std::to_string(row) + " rows, the map is " + std::to_string(height) + " high");
    return std::nullopt;
  }
  return board;
}

}  // namespace painting
