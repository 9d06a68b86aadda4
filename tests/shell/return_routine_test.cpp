// The way back to the hub: its order, the defaults it restores and the
// clean-up it does, for every entry.

#include <gtest/gtest.h>

#include <string>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "shell/inter_my_ads.h"
#include "shell/launch_table.h"
#include "shell/my_ads.h"
#include "shell/physics_defaults.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// The painting game's objects that live across scene loads.
void MakePaintingKeepers() {
  // Loading another scene does not destroy these, so they go away only if the return routine
  // removes them.
  for (const char* name : {"_DataManager", "_GameConfig"}) engine::DontDestroyOnLoad(engine::GameObject::Create(name));
}

// Every setting off its default, as a game could leave them.
void DisturbPhysics() {
  // Each value has to differ from its default, or a reset that skipped it would go unnoticed.
  shell::SetFixedDeltaTime(0.005f);
  shell::SetGravity3D({0, -98.1f, 0});
  shell::SetGravity2D({1, 2});
  shell::IgnoreLayerCollision2D(0, 0, true);
  shell::SetMultiTouchEnabled(false);
}

class ReturnRoutine : public ::testing::TestWithParam<int> {};

TEST_P(ReturnRoutine, RestoresDefaultsAndCleansUpOnlyWhereTheGameNeedsIt) {
  const int index = GetParam();
  ShellWorld w;
  int raceCleanUps = 0;
  shell::GameHooks race;
  race.onReturnToHub = [&] { ++raceCleanUps; };
  // The hook is registered whichever entry is under test, so a clean-up run for the wrong game
  // shows up in the count.
  shell::SetGameHooks(MainAll::kPlayRunInHouse, race);

  w.StartAt(shell::LaunchTable()[static_cast<size_t>(index)].scene);
  // Set by hand because the scene is started directly and not through the hub; the routine's
  // choice of clean-up follows this index.
  MainAll::_indexGame = index;
  MakePaintingKeepers();
  w.tw.Step();
  DisturbPhysics();

  ASSERT_TRUE(w.Click("Back"));
  // The click only starts the routine, so the disturbed settings are still in force here. The next
  // step restores them and cleans up, and the one after that loads the scene.
  EXPECT_NE(shell::CurrentPhysicsSettings(), shell::PhysicsSettings{}) << "nothing before the end of the frame";
  w.tw.Step();
  EXPECT_EQ(shell::CurrentPhysicsSettings(), shell::PhysicsSettings{});
  EXPECT_TRUE(MyAds::instance()->IsSlotShown(MyAds::SHOW_MIDLE_RIGHT));
  EXPECT_EQ(w.Scene(), shell::LaunchTable()[static_cast<size_t>(index)].scene) << "the load waits one more frame";

  const bool painting = index == MainAll::kPlayPlintraBall;
  EXPECT_EQ(w.Find("_DataManager") == nullptr, painting);
  EXPECT_EQ(w.Find("_GameConfig") == nullptr, painting);
  EXPECT_EQ(raceCleanUps, index == MainAll::kPlayRunInHouse ? 1 : 0);

  w.tw.Step();
  EXPECT_EQ(w.Scene(), "LoadingBackMM");
  EXPECT_FALSE(MyAds::instance()->IsSlotShown(MyAds::SHOW_MIDLE_RIGHT)) << "slots hidden with the load";
  EXPECT_EQ(MainAll::_indexGame, index) << "the index still names the game just left";
  // The keepers were made for this test, so a warning about a missing one would be wrong for any
  // entry.
  EXPECT_FALSE(w.log.ContainsWarning("_DataManager"));
}

// The end of the range is excluded, so this runs entries 0 to 13.
INSTANTIATE_TEST_SUITE_P(EveryEntry, ReturnRoutine, ::testing::Range(0, 14));

TEST(ReturnRoutineFaults, MissingPaintingObjectsAreWarnings) {
  ShellWorld w;
  w.StartAt("_GameScene");
  // The keepers are deliberately not created here: the routine must warn about each and still
  // reach the loading scene.
  MainAll::_indexGame = MainAll::kPlayPlintraBall;
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.StepUntilScene("LoadingBackMM", 3));
  EXPECT_TRUE(w.log.ContainsWarning("_DataManager"));
  EXPECT_TRUE(w.log.ContainsWarning("_GameConfig"));
}

TEST(ReturnRoutineFaults, RepeatedBackTapsReturnOnce) {
  ShellWorld w;
  w.StartAt("Scene");
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.Click("Back"));
  // Two taps fall in the same frame and a third comes after this step, while the return is already
  // under way.
  w.tw.Step();
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.StepUntilScene("LoadingBackMM", 3));
  // The handle tells one load of a scene from another, so a second load of the same scene would
  // change it.
  const int loads = engine::SceneManager::GetActiveScene().handle;
  w.tw.Step(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().handle, loads) << "LoadingBackMM loaded once";
}

}  // namespace
