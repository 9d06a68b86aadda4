// The TMX maps as the game reads them, and the broken ones it refuses whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/log.h"
#include "painting/level/grid_tmx_reader.h"

namespace painting {

namespace {

// Builds a one-layer TMX document around a case's data. `size` is pasted verbatim into the map
// tag, so a case can leave out an attribute or give one that is no number. `dataAttributes`
// follows "<data" directly and needs its own leading space.
std::string Map(const std::string& size, const std::string& data, const std::string& dataAttributes = " encoding=\"csv\"") {
  return "<?xml version=\"1.0\"?>\n<map " + size + ">\n <layer id=\"1\" name=\"a\">\n  <data" + dataAttributes + ">" + data +
         "</data>\n </layer>\n</map>\n";
}

// Floor cells as rows from the far edge, '.' floor and '#' wall.
std::string Art(const TileDataGrid& b) {
  std::string out;
  for (int y = b.height() - 1; y >= 0; --y) {
    for (int x = 0; x < b.width(); ++x) out += b.at(x, y).IsFree ? '.' : '#';
    out += '\n';
  }
  return out;
}

TEST(TmxReader, ReadsRowsFromTheFarEdgeAndAnyNonZeroTileAsFloor) {
  struct Case {
    const char* name;
    std::string text;
    std::string art;
    int wtf;  // "WTF" lines logged
  };
  // The flipped index 3221225473 doesn't fit a signed 32-bit int and must still count as floor, as
  // must -2: only zero makes a wall.
  const Case cases[] = {
      {"trailing commas", Map("width=\"3\" height=\"2\"", "\n1,0,1,\n0,0,1\n"), ".#.\n##.\n", 0},
      {"flipped tile index above 2^31", Map("width=\"2\" height=\"1\"", "\n3221225473,0\n"), ".#\n", 0},
      // The XML reader turns CRLF line ends into LF, so no lone carriage return is left to complain about.
      {"carriage returns", Map("width=\"3\" height=\"2\"", "\r\n1,0,1,\r\n0,0,1\r\n"), ".#.\n##.\n", 0},
      {"one column wide", Map("width=\"1\" height=\"3\"", "\n1,\n0,\n1\n"), ".\n#\n.\n", 0},
      {"spaces and signs", Map("width=\"3\" height=\"1\"", "\n +1 , -2 ,0\n"), "..#\n", 0},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count below holds no lines from an earlier one.
    engine::ScopedLogCapture log;
    const std::optional<TileDataGrid> board = GridTMXReader::GenerateTileDataFromTMX(c.text, c.name);
    // An assertion, not an expectation, because the board is dereferenced right after; a failure
    // here ends the whole test and the later cases don't run.
    ASSERT_TRUE(board) << c.name;
    EXPECT_EQ(Art(*board), c.art) << c.name;
    int wtf = 0;
    for (const auto& line : log.lines()) wtf += line.text == "WTF" ? 1 : 0;
    EXPECT_EQ(wtf, c.wtf) << c.name;
    for (int x = 0; x < board->width(); ++x)
      for (int y = 0; y < board->height(); ++y) {
        // Each cell stores its own coordinates, with y counted from the last CSV row upwards.
        EXPECT_EQ(board->at(x, y).xPos, x) << c.name;
        EXPECT_EQ(board->at(x, y).yPos, y) << c.name;
        EXPECT_FALSE(board->at(x, y).SpawnWithGem) << c.name << ": maps never carry gems";
      }
  }
}

TEST(TmxReader, FirstDataElementOfTheDocumentWins) {
  const std::string text =
      "<map width=\"2\" height=\"1\"><layer><data encoding=\"csv\">\n1,1\n</data></layer>"
      "<layer><data encoding=\"csv\">\n0,0\n</data></layer></map>";
  const auto board = GridTMXReader::GenerateTileDataFromTMX(text);
  ASSERT_TRUE(board);
  // The second layer is all zeros, so reading it instead, or letting it overwrite the first, would
  // give "##".
  EXPECT_EQ(Art(*board), "..\n");
}

TEST(TmxReader, RefusesBrokenMapsWhole) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Each row breaks one thing. In "bad field" the x is dropped, leaving two fields where three are
  // due, so the row length gives it away. "Absurd size" asks for 10^10 cells, more than a 32-bit
  // int can count.
  const Case cases[] = {
      {"short row", Map("width=\"3\" height=\"2\"", "\n1,0,1,\n0,1\n")},
      {"bad field shortens a row", Map("width=\"3\" height=\"2\"", "\n1,x,1,\n0,0,1\n")},
      {"long row", Map("width=\"3\" height=\"2\"", "\n1,0,1,1,\n0,0,1\n")},
      {"too many rows", Map("width=\"2\" height=\"1\"", "\n1,0,\n0,1\n")},
      {"too few rows", Map("width=\"2\" height=\"3\"", "\n1,0,\n0,1\n")},
      {"width not a number", Map("width=\"three\" height=\"2\"", "\n1,0,1,\n0,0,1\n")},
      {"height missing", Map("width=\"3\"", "\n1,0,1\n")},
      {"negative size", Map("width=\"-3\" height=\"2\"", "\n1,0,1,\n0,0,1\n")},
      {"absurd size", Map("width=\"100000\" height=\"100000\"", "\n1\n")},
      {"base64 layer", Map("width=\"2\" height=\"1\"", "AQAAAAEAAAA=", " encoding=\"base64\"")},
      {"compressed layer", Map("width=\"2\" height=\"1\"", "eJxjZGBgAAAABAAB", " encoding=\"csv\" compression=\"zlib\"")},
      {"no layer", "<map width=\"1\" height=\"1\"><data>\n1\n</data></map>"},
      {"no data", "<map width=\"1\" height=\"1\"><layer/></map>"},
      {"no map", "<tileset/>"},
      {"not XML", "width=3 height=2 1,0,1"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    engine::ScopedLogCapture log;
    // The result must be an empty optional: no partly filled board comes back, even when the first
    // rows were good.
    EXPECT_FALSE(GridTMXReader::GenerateTileDataFromTMX(c.text, c.name)) << c.name;
    EXPECT_TRUE(log.ContainsError()) << c.name << ": a refusal is logged";
  }
}

}  // namespace

namespace {

TEST(TmxReader, LoneCarriageReturnInCsvTextIsLoggedAndTheBoardStillReads) {
  engine::ScopedLogCapture log;
  // This overload takes bare CSV text and the size as numbers. No XML reader runs first to fold
  // CRLF into LF, so the carriage returns reach the CSV parsing, unlike in the "carriage returns"
  // case above, which expects no such log line.
  const auto board = GridTMXReader::GenerateTileDataFromTMX("\r\n1,0,1,\r\n0,0,1\r\n", 3, 2);
  ASSERT_TRUE(board);
  EXPECT_EQ(Art(*board), ".#.\n##.\n");
  int wtf = 0;
  for (const auto& line : log.lines()) wtf += line.text == "WTF" ? 1 : 0;
  EXPECT_EQ(wtf, 1) << "the field after the first row's trailing comma";
}

}  // namespace

namespace {

// Every map of the reader's fuzz corpus goes through it without harm: the
// ones named regression-* are refused, the others read.
TEST(FuzzCorpus, SeedsReadOrAreRefused) {
  const std::filesystem::path root = std::filesystem::path(COLLECTION_SOURCE_DIR) / "tests/fuzz/corpus/painting_map";
  int seen = 0;
  // Only the folder's own entries are visited, in no fixed order, so the file name in the failure
  // message is what identifies a seed.
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::ScopedLogCapture log;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // "regression-" later in a name doesn't count.
    const bool broken = name.rfind("regression-", 0) == 0;
    EXPECT_EQ(GridTMXReader::GenerateTileDataFromTMX(text, name).has_value(), !broken) << name;
    ++seen;
  }
  // Without this floor an empty corpus folder would pass with nothing checked.
  EXPECT_GE(seen, 4);
}

}  // namespace

}  // namespace painting
