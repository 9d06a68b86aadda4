// Where a game takes over its entry scene and its return clean-up.

#include <gtest/gtest.h>

#include "shell/game_hooks.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// The game's builder takes the place of the scene's contents and is not added to them: its object
// is there, and the Back button is not. The index must survive the replacement.
TEST(GameHooks, AGameReplacesItsSceneByNameAndKeepsItsBuildIndex) {
  ShellWorld w;
  const int index = w.tw.world().scenes().IndexOf("scene_Vordle");
  ASSERT_GE(index, 0);
  shell::SetGameSceneBuilder("scene_Vordle", [] { engine::GameObject::Create("SnakeGame"); });
  EXPECT_EQ(w.tw.world().scenes().IndexOf("scene_Vordle"), index);
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(w.Click("PlaySnake"));
  w.tw.Step();
  EXPECT_EQ(w.Scene(), "scene_Vordle");
  EXPECT_TRUE(w.Active("SnakeGame"));
  EXPECT_FALSE(w.Active("Back"));
}

// Games 6 and 13 both have a clean-up, but only 13 is played, so only its counter may move.
TEST(GameHooks, ReturnCleanUpOfTheGameJustLeft) {
  ShellWorld w;
  int snake = 0, race = 0;
  shell::GameHooks hooks;
  hooks.onReturnToHub = [&] { ++snake; };
  shell::SetGameHooks(6, hooks);
  hooks.onReturnToHub = [&] { ++race; };
  shell::SetGameHooks(13, hooks);
  w.StartAt("MainMenuGame");
  ASSERT_TRUE(w.Click("PlayRunInHouse"));
  w.tw.Step();
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.StepUntilScene("LoadingBackMM", 3));
  EXPECT_EQ(race, 1);
  EXPECT_EQ(snake, 0);
}

// Indices run from 0 to 13, so 14 is the first one refused. Reading at -1 yields hooks with no
// reward function.
TEST(GameHooks, OutOfRangeIndexIsRefused) {
  ShellWorld w;
  shell::SetGameHooks(14, {});
  EXPECT_TRUE(w.log.ContainsError("there is no game 14"));
  EXPECT_FALSE(shell::GetGameHooks(-1).onRewardGranted);
}

}  // namespace
