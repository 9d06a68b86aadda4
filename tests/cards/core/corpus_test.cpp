// Every input of the readers' fuzz corpus (tests/fuzz/corpus/cards_board for
// ParseBoardText, cards_progress for ParseProgressText) is read whole or
// refused: files named regression-* are refused, the others read.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "cards/core/progress.h"
#include "cards/core/save_codec.h"

using namespace cards;

namespace {

// Gives the name and full content of each entry in the folder. The stream iterators keep blanks
// and line ends, which the exact comparison of progress texts relies on. The iterator throws when
// the folder is missing, so a wrong COLLECTION_SOURCE_DIR fails the test.
std::vector<std::pair<std::string, std::string>> Seeds(const char* folder) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::filesystem::path root = std::filesystem::path(COLLECTION_SOURCE_DIR) / "tests/fuzz/corpus" / folder;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    std::ifstream in(entry.path());
    out.emplace_back(entry.path().filename().string(),
                     std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  return out;
}

bool Refusable(const std::string& name) { return name.rfind("regression-", 0) == 0; }

TEST(FuzzCorpus, SavedBoardsAreReadWholeOrRefused) {
  const auto seeds = Seeds("cards_board");
  // Without a minimum, an empty folder would let the test pass with no input checked.
  ASSERT_GE(seeds.size(), 5u);
  for (const auto& [name, text] : seeds) {
    std::string error;
    std::optional<LoadedBoard> loaded = ParseBoardText(text, &error);
    EXPECT_EQ(loaded.has_value(), !Refusable(name)) << name << ": " << error;
    if (loaded) {
      EXPECT_EQ(CheckBoardWhole(loaded->board), "") << name;
      // Boards are compared here, not texts, so a seed may be spelled differently from what
      // SaveBoardText writes, as long as it means the same board.
      EXPECT_EQ(ParseBoardText(SaveBoardText(loaded->board, loaded->level))->board, loaded->board) << name;
    } else {
      EXPECT_FALSE(error.empty()) << name;
    }
  }
}

TEST(FuzzCorpus, ProgressTextsAreReadOrRefused) {
  const auto seeds = Seeds("cards_progress");
  ASSERT_GE(seeds.size(), 3u);
  for (const auto& [name, text] : seeds) {
    std::optional<AllMaps> maps = ParseProgressText(text);
    EXPECT_EQ(maps.has_value(), !Refusable(name)) << name;
    if (maps) {
      // Stricter than for boards: an accepted progress text must come back character for
      // character.
      EXPECT_EQ(ProgressText(*maps), text) << name;
    }
  }
}

}  // namespace
