// Every integer the race stores, planted at 0, -1 and the limits of int, then
// read and counted on through a search, a race's end, the season, the computer
// level, coins and the store: nothing overflows (the sanitizer build checks),
// nothing hangs, and what is shown and stored stays in range.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/data_storage.h"
#include "core/numeric.h"
#include "engine/log/log.h"
#include "engine/testing/stored_extremes.h"
#include "race/ai_levels.h"
#include "race/coin_manager.h"
#include "race/season_manager.h"
#include "race/store/store_manager.h"
#include "screens_fixture.h"

namespace race::testing {
namespace {

using engine::testing::StoredExtreme;

class RaceStoredExtremes : public ::testing::TestWithParam<StoredExtreme> {};

TEST_P(RaceStoredExtremes, ReadAndCountedOnInRange) {
  const StoredExtreme planted = GetParam();
  engine::Log::SetEnabled(false);
  RaceFixture f(5, RaceFixture::Loading::Done,
                [&](engine::Preferences& prefs) { engine::testing::PlantStoredExtreme(prefs, planted); });
  RunS2GameManager& manager = f.manager();
  const int goldAtStart = manager.GoldCount();
  ASSERT_TRUE(f.StartRace());
  f.tw.Step(30);

  // Coins, a won and a lost race for the computer level, the season after a win.
  if (CoinManager* coins = CoinManager::instance()) coins->PlayCoinCollectedParticle(Vector3(0, 0, 0));
  AILevels::Instance().RaceFinished(1);
  AILevels::Instance().RaceFinished(2);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 1);
  f.tw.Step(2);
  manager.SetUserActionOnFinish(UserActionOnFinish::CompleteSeason);
  f.tw.Step(5);
  RunS2GameManager::GameFinishedEvent.Invoke(GameMode::fixedLap, 3);
  f.tw.Step(2);
  manager.SetUserActionOnFinish(UserActionOnFinish::Exit);
  f.tw.Step(5);
  manager.LoadingFinished();  // the season carry-over and the computer level's session step
  if (GameUI::StoreManager* store = GameUI::StoreManager::Instance()) store->AddFreeGold();
  f.tw.Step(2);
  engine::Log::SetEnabled(true);

  // Gold only grew, and saturates at the top.
  EXPECT_GE(static_cast<long long>(manager.GoldCount()), static_cast<long long>(goldAtStart));
  if (goldAtStart == INT_MAX) {
    EXPECT_EQ(manager.GoldCount(), INT_MAX);
  }
  EXPECT_EQ(DataStorage().GetValue(RunS2PlayerPrefKeys::GoldCount, 0), manager.GoldCount());
  const SeasonManager& seasons = SeasonManager::Instance();
  EXPECT_GE(seasons.CurrentSeason(), 1);
  EXPECT_GE(seasons.CurrentStage(), 0);
  EXPECT_LE(seasons.CurrentStage(), SeasonManager::kMaxStoredStage);
  const int ai = AILevels::Instance().CurrentAILevel();
  EXPECT_GE(ai, 10);
  EXPECT_LE(ai, 100);
  EXPECT_GE(Values::GameCount(), planted.key == "GameCount" ? std::min(planted.value, 0) : 0);
  // The menu shows the stored gold and a real next season.
  GameUI::UiManagerNew& ui = *GameUI::UiManagerNew::Instance();
  ui.ShowPanel(GameUI::UiManagerNew::UiPanelType::MainMenu);
  EXPECT_EQ(ui.mainMenuUi->goldText->text(), std::to_string(manager.GoldCount()));
  const GameUI::ProgressBarScript& bar = *ui.mainMenuUi->progressBarScript;
  EXPECT_EQ(bar.nextLevelText->text(), std::to_string(core::SaturatingAdd(seasons.CurrentSeason(), 1)));
}

INSTANTIATE_TEST_SUITE_P(
    StoredKeys, RaceStoredExtremes,
    ::testing::ValuesIn(engine::testing::StoredIntExtremes(
        {"PlayerGoldCount", "GameCount", "CurrentAILevel", "IncreaseAmount", "DecreaseAmount", "AIStartValueTaken",
         "CurrentSeason", "CurrentStage", "OldUserCompletedMapIDsOperationFinished", "LastBonusLevelID",
         "LastCompletedMapID", "StoreItemInUse_Tshirt", "StoreItemInUse_Animation", "StoreItemInUse_Character"})),
    engine::testing::StoredExtremeName);

}  // namespace
}  // namespace race::testing
