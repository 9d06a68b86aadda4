#include "engine/testing/stored_extremes.h"

#include <cctype>
#include <set>

#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

namespace engine::testing {
namespace {

class StoredExtremesTable : public ::testing::TestWithParam<StoredExtreme> {};

// The way a game's table uses the helper: the planted value is what its code reads.
TEST_P(StoredExtremesTable, PlantedValueIsWhatTheGameReads) {
  TestWorld tw;
  PlantStoredExtreme(tw.prefs(), GetParam());
  EXPECT_EQ(Preferences::Current().GetInt(GetParam().key, 12345), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredExtremesTable, ::testing::ValuesIn(StoredIntExtremes({"CurrentLevel", "Gold"})),
                         StoredExtremeName);

TEST(StoredExtremes, EveryKeyMeetsEveryLimit) {
  const auto cases = StoredIntExtremes({"A", "B"});
  ASSERT_EQ(cases.size(), 8u);
  std::set<std::pair<std::string, int>> seen;
  for (const auto& c : cases) seen.insert({c.key, c.value});
  for (const char* key : {"A", "B"})
    for (const int value : {0, -1, INT_MIN, INT_MAX}) EXPECT_TRUE(seen.count({key, value})) << key << " " << value;
}

// gtest refuses a suite whose names repeat or hold punctuation, so keys such as
// "MyRecords_1" and "MyRecords-1" must still give distinct, plain names.
TEST(StoredExtremes, NamesArePlainAndDistinct) {
  const auto cases = StoredIntExtremes({"Level.Best", "Level-Best", ""});
  std::set<std::string> names;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = StoredExtremeName(::testing::TestParamInfo<StoredExtreme>(cases[i], i));
    for (const char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), cases.size());
}

}  // namespace
}  // namespace engine::testing
