// The authored content: every level map reads, is paintable from its start
// and traps the piece nowhere in each of the four rotations the loop shows
// it in; the themes read and carry usable colour schemes.

#include <gtest/gtest.h>

#include "content/scenes/painting/painting_scenes.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "painting/level/board_analysis.h"
#include "painting/level/board_rotation.h"
#include "painting/level/grid_tmx_reader.h"
#include "painting/themes/theme_data.h"

namespace painting {

namespace {

// Runs the authored maps and themes through the readers and the board analysis, so that a bad map
// or theme fails with its name in the message. A map goes from its level list to LoadText,
// GridTMXReader, RotateBoard and AnalyseBoard, while themes come from LoadThemes, or from
// ParseThemeData for texts broken on purpose. The tests share one tool, the scoped log capture:
// accepted content must leave no error in it, refused content must leave one.
TEST(Content, EveryMapIsPaintableAndTrapFreeInAllFourRotations) {
  std::vector<std::string> maps = painting::FirstLevelMaps();
  for (const std::string& m : painting::LoopLevelMaps()) maps.push_back(m);
  ASSERT_FALSE(painting::FirstLevelMaps().empty());
  ASSERT_FALSE(painting::LoopLevelMaps().empty());
  const std::vector<std::string> files = engine::Resources::List("painting/maps");
  // The counts also differ when a map is listed twice, since the two lists are joined without
  // removing duplicates.
  EXPECT_EQ(files.size(), maps.size()) << "every map file is in a level list";
  for (const std::string& map : maps) {
    // A fresh capture for each map ties a logged error to the map that caused it.
    engine::ScopedLogCapture log;
    const std::optional<std::string> text = engine::Resources::LoadText(map);
    ASSERT_TRUE(text) << map;
    const std::optional<TileDataGrid> board = GridTMXReader::GenerateTileDataFromTMX(*text, map);
    ASSERT_TRUE(board) << map;
    EXPECT_FALSE(log.ContainsError()) << map << " reads without a complaint";
    for (EFieldRotation r : {EFieldRotation::_360, EFieldRotation::_90, EFieldRotation::_180, EFieldRotation::_270}) {
      // Each rotation is made from the board as it was read, so the turns do not add up from one
      // pass to the next.
      const BoardReport report = AnalyseBoard(RotateBoard(*board, r));
      EXPECT_GT(report.floorCells, 1) << map;
      EXPECT_TRUE(report.paintable) << map << " rotation " << static_cast<int>(r) << ": " << report.paintableCells << " of "
                                    << report.floorCells;
      EXPECT_TRUE(report.trapFree) << map << " rotation " << static_cast<int>(r) << " strands floor from "
                                   << (report.trap ? std::to_string(report.trap->x) + "," + std::to_string(report.trap->y) : "");
    }
  }
}

TEST(Content, ThemesReadWithTheirSchemes) {
  engine::ScopedLogCapture log;
  const auto themes = painting::LoadThemes();
  // Stops the test here, because front() on an empty list is undefined.
  ASSERT_FALSE(themes.empty());
  EXPECT_FALSE(log.ContainsError());
  EXPECT_EQ(themes.front()->id, "ball");
  for (const auto& theme : themes) {
    EXPECT_FALSE(theme->colorSchemeManager.firstColorSchemes.empty()) << theme->id;
    EXPECT_FALSE(theme->colorSchemeManager.loopColorSchemes.empty()) << theme->id;
    EXPECT_TRUE(theme->playerViewTemplate && theme->tileTemplate && theme->themeMaterialManagerTemplate) << theme->id;
  }
}

TEST(ThemeText, RefusesBrokenThemesWhole) {
  const char* good =
      R"({"id": "t", "firstColorSchemes": [{"paintedColors": ["#FF0000"]}], "loopColorSchemes": [{"paintedColors": ["#00FF00"]}]})";
  // The well-formed text has to parse first; otherwise a parser that refuses everything would pass
  // the loop below.
  ASSERT_TRUE(ParseThemeData(good));
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not JSON", "{id: t"},
      {"not an object", "[1, 2]"},
      {"no id", R"({"firstColorSchemes": [{"paintedColors": ["#FF0000"]}]})"},
      {"unknown piece", R"({"id": "t", "piece": "cube", "firstColorSchemes": [{"paintedColors": ["#FF0000"]}]})"},
      {"no schemes", R"({"id": "t"})"},
      {"empty painted colours", R"({"id": "t", "firstColorSchemes": [{"paintedColors": []}]})"},
      {"worm with one colour", R"({"id": "t", "piece": "worm", "firstColorSchemes": [{"paintedColors": ["#FF0000"]}]})"},
      {"bad colour", R"({"id": "t", "firstColorSchemes": [{"paintedColors": ["reddish"]}]})"},
      {"flag not a bool", R"({"id": "t", "MultipleFloorColors": 1, "firstColorSchemes": [{"paintedColors": ["#FF0000"]}]})"},
      {"schemes not a list", R"({"id": "t", "firstColorSchemes": {"paintedColors": ["#FF0000"]}})"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so an error logged for an earlier text cannot satisfy the check for
    // this one.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(ParseThemeData(c.text, c.name)) << c.name;
    // A refusal has two halves: no theme comes back, and the log says so.
    EXPECT_TRUE(log.ContainsError()) << c.name;
  }
}

}  // namespace

}  // namespace painting
