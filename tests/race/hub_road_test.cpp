// The race from the hub's entry and back: the scene "Game" is the race, and
// the way back clears the race's static state.
#include <gtest/gtest.h>

#include "content/scenes/race/race_scene.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "race/race_hooks.h"
#include "race/ranking_manager.h"
#include "race/run_s2_game_manager.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"

namespace race {
namespace {

bool Click(std::string_view name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->onClick.Invoke();
  return true;
}

TEST(HubRoad, TheRaceEntryPlaysTheRaceAndBackClearsIt) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  engine::FakeServices fakes(tw.world());
  MainAll::ResetRunState();
  shell::ClearGameHooks();
  shell::ClearGameSceneBuilders();
  shell::RegisterShellScenes();
  content::RegisterRaceScenes();
  tw.AddScene("ServicesOnly", [] { shell::BuildAppServices(); });
  tw.LoadScene("ServicesOnly");
  tw.LoadScene("MainMenuGame");
  ASSERT_TRUE(Click("PlayRunInHouse"));
  ASSERT_TRUE(tw.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Game"; }, 10));
  tw.Step(2);
  ASSERT_TRUE(RunS2GameManager::Instance());
  EXPECT_EQ(MainAll::_indexGame, MainAll::kPlayRunInHouse);
  tw.StepSeconds(3.6);  // the race's loading overlay
  ASSERT_TRUE(Click("Play"));
  // The opponent search, then the level.
  ASSERT_TRUE(tw.StepUntil([] { return RunS2GameManager::Instance()->currentLevel != nullptr; }, 300));
  EXPECT_TRUE(RunS2GameManager::GameStartedEvent.HasListeners());
  // A granted rewarded video while the race is the current game starts a new search.
  int searches = 0;
  RunS2GameManager::StartSearchingEvent.AddListener([&] { ++searches; });
  shell::GetGameHooks(MainAll::kPlayRunInHouse).onRewardGranted();
  EXPECT_EQ(searches, 1);

  ASSERT_TRUE(Click("Hub"));
  ASSERT_TRUE(tw.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "LoadingBackMM"; }, 20));
  EXPECT_FALSE(RunS2GameManager::Instance());
  EXPECT_FALSE(RankingManager::Instance());
  EXPECT_FALSE(RunS2GameManager::StartSearchingEvent.HasListeners());
  EXPECT_FALSE(RunS2GameManager::GameStartedEvent.HasListeners());
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 8));
  shell::ClearGameHooks();
  shell::ClearGameSceneBuilders();
  MainAll::ResetRunState();
  ClearRaceState();
}

}  // namespace
}  // namespace race
