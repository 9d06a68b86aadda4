/*
 * Checks how the race reads settings and progress back from storage and from remote text, above
 * all when the stored value is malformed or out of range. Most tests plant a raw value through
 * DataStorage and read it through the typed accessor, or write through the accessor and look at
 * the raw value. The parsers for runner counts and integer lists are called directly with good and
 * broken text.
 */
#include <gtest/gtest.h>

#include "core/data_storage.h"
#include "engine/testing/test_world.h"
#include "race/ai_levels.h"
#include "race/run_s2_remote_settings.h"

namespace race {
namespace {

TEST(RaceSettings, CompletedMapIdsParseTheStoredText) {
  engine::testing::TestWorld tw;
  // Ids are separated by underscores. Empty and non-numeric pieces are skipped without losing the
  // ids after them, so "_x_4" still gives 4, and a minus sign is accepted.
  const struct {
    const char* stored;
    std::vector<int> ids;
  } cases[] = {{"_0_3_12", {0, 3, 12}}, {"", {}}, {"_x_4", {4}}, {"_7__8", {7, 8}}, {"_-1", {-1}}};
  for (const auto& c : cases) {
    Values::SetCompletedMapIDs(c.stored);
    EXPECT_EQ(Values::GetCompletedMapIDs(), c.ids) << c.stored;
  }
}

TEST(RaceSettings, StoredFlagsReadTrueOnlyForOne) {
  engine::testing::TestWorld tw;
  for (const auto& [stored, expected] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}) {
    DataStorage().SetValue("OldUserCompletedMapIDsOperationFinished", stored);
    EXPECT_EQ(Values::OldUserCompletedMapIDsOperationFinished(), expected) << stored;
  }
}

TEST(RaceSettings, NoAdsIsStoredEnciphered) {
  engine::testing::TestWorld tw;
  EXPECT_FALSE(Values::NoAds());
  Values::SetNoAds(true);
  EXPECT_TRUE(Values::NoAds());
  // The stored text must not be the readable flag, and text that cannot be deciphered reads as
  // false.
  EXPECT_NE(DataStorage().GetValue("NoAds", ""), "True");
  DataStorage().SetValue("NoAds", "not a cipher text");
  EXPECT_FALSE(Values::NoAds());
}

TEST(RaceSettings, ComputerLevelIsClampedOnReadAndWrite) {
  engine::testing::TestWorld tw;
  RunS2RemoteSettings::ResetToDefaults();
  // With the default settings a read is held to 10..90. The writes below are held to 10..100, so a
  // stored level may lie above what is read back.
  const struct {
    int stored;
    int read;
  } reads[] = {{95, 90}, {3, 10}, {50, 50}};
  for (const auto& c : reads) {
    DataStorage().SetValue("CurrentAILevel", c.stored);
    EXPECT_EQ(AILevels::Instance().CurrentAILevel(), c.read) << c.stored;
  }
  AILevels::Instance().SetCurrentAILevel(5);
  EXPECT_EQ(DataStorage().GetValue("CurrentAILevel", 0), 10);
  AILevels::Instance().SetCurrentAILevel(150);
  EXPECT_EQ(DataStorage().GetValue("CurrentAILevel", 0), 100);
  // An upper bound below the lower one does not invert the clamp.
  RunS2RemoteSettings::AIMaxValue = 5;
  DataStorage().SetValue("CurrentAILevel", 40);
  EXPECT_EQ(AILevels::Instance().CurrentAILevel(), 10);
  // The settings are static and outlive the test world, so the changed bound would otherwise leak
  // into later tests.
  RunS2RemoteSettings::ResetToDefaults();
}

TEST(RaceSettings, ComputerLevelAfterARace) {
  engine::testing::TestWorld tw;
  RunS2RemoteSettings::ResetToDefaults();
  // A win adds 5 and any other rank here takes 5, then the result is clamped to 10..90: 88 + 5 =
  // 93 is stored as 90, and 12 - 5 = 7 as 10.
  const struct {
    int level, rank, stored;
  } cases[] = {{88, 1, 90}, {50, 1, 55}, {12, 2, 10}, {50, 4, 45}, {90, 1, 90}};
  for (const auto& c : cases) {
    DataStorage().SetValue("CurrentAILevel", c.level);
    AILevels::Instance().RaceFinished(c.rank);
    EXPECT_EQ(DataStorage().GetValue("CurrentAILevel", 0), c.stored) << c.level << " rank " << c.rank;
  }
}

TEST(RaceSettings, PerMapRunnerCountsFromJson) {
  engine::testing::TestWorld tw;
  auto info = ParseLevelPlayerInfo(R"({"levelInfos":[{"mapID":1,"playerCount":5},{"mapID":3,"playerCount":3}]})");
  ASSERT_TRUE(info);
  ASSERT_EQ(info->levelInfos.size(), 2u);
  EXPECT_EQ(info->levelInfos[1].mapID, 3);
  EXPECT_EQ(info->levelInfos[1].playerCount, 3);
  EXPECT_FALSE(ParseLevelPlayerInfo(""));
  // Cut-off text, a field of the wrong type, a list at the top and a number in place of the list
  // each give no result at all, not a partly filled one.
  for (const char* broken : {"{", R"({"levelInfos":[{"mapID":"one"}]})", "[1,2]", R"({"levelInfos":5})"})
    EXPECT_FALSE(ParseLevelPlayerInfo(broken)) << broken;
}

TEST(RaceSettings, IntegerListsSkipBadPieces) {
  engine::testing::TestWorld tw;
  EXPECT_EQ(ParseIntList("1,2,10000"), (std::vector<int>{1, 2, 10000}));
  // Spaces around a number are ignored, and the x and the empty piece after the last comma are
  // skipped.
  EXPECT_EQ(ParseIntList(" 4, x,5,"), (std::vector<int>{4, 5}));
  EXPECT_EQ(ParseIntList(""), std::vector<int>{});
  // The first number does not fit an int; it is skipped rather than wrapped or clamped.
  EXPECT_EQ(ParseIntList("99999999999,3"), std::vector<int>{3});
}

TEST(RaceSettings, StoreKeysNameTheTab) {
  EXPECT_EQ(RunS2PlayerPrefKeys::PurchasedStoreItems(GameUI::StoreItemType::Tshirt), "PurchasedStoreItems_Tshirt");
  EXPECT_EQ(RunS2PlayerPrefKeys::StoreItemInUse(GameUI::StoreItemType::Character), "StoreItemInUse_Character");
}

}  // namespace
}  // namespace race
