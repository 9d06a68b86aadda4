/*
 * Drives the developer switches of SettingsManager and reads their effect on RunS2GameManager,
 * ThemeManager and the static remote settings. The fixture wires one small world by hand, and each
 * of its tests calls a switch directly and then checks the other objects. Race state is partly
 * static, so it is cleared around each fixture test. The stopwatch test at the end uses a world of
 * its own.
 */
#include <gtest/gtest.h>

#include "core/routines/basic_routine_handler.h"
#include "engine/testing/test_world.h"
#include "engine/ui/text.h"
#include "race/race_hooks.h"
#include "race/run_in_house_level.h"
#include "race/run_s2_game_manager.h"
#include "race/settings_manager.h"
#include "race/theme_manager.h"

namespace race {
namespace {

class DeveloperOptions : public ::testing::Test {
 protected:
  DeveloperOptions() {
    // Static listeners and settings outlive a single test, so they are reset before any component
    // is created.
    ClearRaceState();
    RunS2RemoteSettings::ResetToDefaults();
    engine::GameObject& root = tw.Create("Race");
    root.AddComponent<BasicRoutineHandler>();
    manager = &root.AddComponent<RunS2GameManager>();
    auto level = engine::MakePrefab("Level", [](engine::GameObject& go) { go.AddComponent<RunInHouseLevel>(); });
    // Both lists repeat one prefab because the tests look only at counts and indices. The sizes
    // differ, so 2 + 3 = 5 shows that both lists were counted.
    manager->levels = {level, level};
    manager->marketingLevels = {level, level, level};
    themes = &root.AddComponent<ThemeManager>();
    themes->bgPlaneTileTexture = &tw.Create("Tile");
    themes->bgPlaneOneColor = &tw.Create("One");
    themes->bgPlaneGradinet = &tw.Create("Gradient");
    options = &tw.Create("Options").AddComponent<SettingsManager>();
    options->marketingMapText = &tw.Create("MapLabel").AddComponent<engine::Text>();
    // The references above must be set before this step, since the first test reads the joined
    // list and the label with no further call.
    tw.Step();
  }
  // The body runs before tw is destroyed, so the static state is cleared while the world's objects
  // still exist.
  ~DeveloperOptions() override { ClearRaceState(); }

  engine::testing::TestWorld tw;
  RunS2GameManager* manager = nullptr;
  ThemeManager* themes = nullptr;
  SettingsManager* options = nullptr;
};

TEST_F(DeveloperOptions, MarketingLevelsJoinTheLevelListOnce) {
  EXPECT_EQ(options->marketingLevelCount, 3);
  EXPECT_EQ(manager->levels.size(), 5u);
  EXPECT_TRUE(manager->marketingLevels.empty());
  EXPECT_EQ(options->marketingMapText->text(), "Map 1");
}

TEST_F(DeveloperOptions, MarketingMapPicker) {
  // Going back from 0 stays at 0, while going forward wraps from 2 to 0, as the loop below shows.
  options->GoToPrevMarketingMap();
  EXPECT_EQ(options->marketingMapID, 0);
  EXPECT_EQ(options->marketingMapText->text(), "Map 1");
  const int expected[] = {1, 2, 0};
  for (int id : expected) {
    options->GoToNextMarketingMap();
    EXPECT_EQ(options->marketingMapID, id);
  }
  options->marketingLevelCount = 0;
  // With a count of 0 the step forward does not wrap: the ID goes from 0 to 1.
  options->GoToNextMarketingMap();
  EXPECT_EQ(options->marketingMapID, 1);
  // The race then takes the marketing map at the end of the level list.
  options->ChangeCustomMarketingMapStatus(true);
  manager->ChooseMapID();
  // The picked ID, plus the length of the joined list, minus the marketing count set to 0 above.
  EXPECT_EQ(manager->currentMapIndex, 1 + 5 - 0);
}

TEST_F(DeveloperOptions, BackgroundsTakeTurns) {
  // Each turn leaves exactly one plane active. The third leaves the gradient on, which the last
  // check relies on.
  for (int i = 0; i < 3; ++i) {
    options->ChangeBG();
    EXPECT_EQ(themes->bgPlaneTileTexture->activeSelf(), i == 0);
    EXPECT_EQ(themes->bgPlaneOneColor->activeSelf(), i == 1);
    EXPECT_EQ(themes->bgPlaneGradinet->activeSelf(), i == 2);
  }
  // With the custom background on, the race's own background changes leave the planes alone.
  options->ChangeCustomBGStatus(true);
  themes->ChangeBackgroundType(0);
  EXPECT_TRUE(themes->bgPlaneGradinet->activeSelf());
}

TEST_F(DeveloperOptions, OnePlayerAndModeSwitches) {
  options->OnePlayerToggle(true);
  EXPECT_EQ(manager->activePlayerCount, 1);
  int searches = 0;
  RunS2GameManager::StartSearchingEvent.AddListener([&] { ++searches; });
  // Starting a search must not overwrite the one-player count.
  manager->StartSearching();
  EXPECT_EQ(manager->activePlayerCount, 1);
  options->OnePlayerToggle(false);
  EXPECT_EQ(manager->activePlayerCount, 5);
  options->ChangeGameMode(true);
  EXPECT_EQ(manager->defaultGameMode, GameMode::battleRoyale);
  // The count restored by switching one player off depends on the mode, so the switch is called
  // again: 5 before the change, 4 in battle royale.
  options->OnePlayerToggle(false);
  EXPECT_EQ(manager->activePlayerCount, 4);
  options->ChangeOldTheme(true);
  EXPECT_FALSE(RunS2RemoteSettings::NewTheme);
  options->ChangeCustomMapStatus(true);
  // With the custom map on, ChooseMapID is expected to take this index as it stands.
  manager->currentLevelIndex = 1;
  manager->ChooseMapID();
  EXPECT_EQ(manager->currentMapIndex, 1);
}

TEST(Stopwatch, StartsAndEnds) {
  engine::testing::TestWorld tw;
  TimerTovik& t = tw.Create("Stopwatch").AddComponent<TimerTovik>();
  // A start value other than 0 makes the reset in StartTimer visible. The world is not stepped, so
  // the exact comparison with 0 holds.
  t.timer = 4;
  t.StartTimer();
  EXPECT_TRUE(t.timerActive);
  EXPECT_EQ(t.timer, 0);
  t.EndTimer();
  EXPECT_FALSE(t.timerActive);
}

}  // namespace
}  // namespace race
