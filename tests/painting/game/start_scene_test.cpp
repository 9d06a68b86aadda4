// The game's own start scene: the first launch waits for install data or
// its time limit before the game scene activates; later launches go straight on.

#include <gtest/gtest.h>

#include "painting/flow/start_scene_manager.h"
#include "tests/painting/painting_world.h"

namespace painting {

namespace {

using testing::PaintingWorld;

// Registers a small start scene and plays launches through it. AddStartScene hands the world a
// builder that runs at each load of the scene, so one registration serves both launches in the
// second test. The services scene is loaded first and the start scene after it. The loading object
// begins inactive, and the tests tell whether it is showing by whether Find returns it.
void AddStartScene(PaintingWorld& w) {
  w.tw.AddScene("_StartScene", [] {
    engine::GameObject& root = engine::GameObject::Create("Start");
    StartSceneManager& start = root.AddComponent<StartSceneManager>();
    engine::GameObject& loading = engine::GameObject::Create("Loading", root.transform());
    loading.SetActive(false);
    start.loadingObject = &loading;
  });
}

TEST(StartScene, FirstLaunchWaitsForItsTimeLimitThenOpensTheGame) {
  PaintingWorld w;
  AddStartScene(w);
  w.tw.LoadScene("ServicesOnly");
  w.tw.LoadScene("_StartScene");
  w.tw.Step();
  EXPECT_NE(engine::GameObject::Find("Loading"), nullptr) << "shown while waiting";
  w.tw.StepSeconds(0.5);
  // Half a second in, without install data, the start scene must still be the current one.
  EXPECT_EQ(w.Scene(), "_StartScene");
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "_GameScene"; }, 120));
  EXPECT_TRUE(w.Account().AttributionWaitLaunchPerformed.Value());
  EXPECT_EQ(engine::GameObject::Find("Loading"), nullptr) << "never left over the game";
}

TEST(StartScene, InstallDataEndsTheWaitEarlyAndLaterLaunchesDoNotWait) {
  PaintingWorld w;
  AddStartScene(w);
  w.tw.LoadScene("ServicesOnly");
  w.tw.LoadScene("_StartScene");
  w.tw.Step();
  // The data is handed straight to the manager, standing in for the service's callback, and the
  // shorter limit below shows that the wait was cut.
  engine::FindObjectOfType<StartSceneManager>()->OnAttributionReceivedData({{"campaign", std::string("x")}});
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "_GameScene"; }, 10));
  // The next launch: the wait was performed once and is not repeated.
  w.tw.LoadScene("_StartScene");
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "_GameScene"; }, 5));
}

TEST(StartScene, ThemeIdsFromInstallData) {
  engine::testing::TestWorld tw;
  StartSceneManager& start = tw.Create("Start").AddComponent<StartSceneManager>();
  // Only the lookups are tested here, so the component is switched off and its launch sequence
  // kept out of the way.
  start.SetEnabled(false);
  start.themeIdValues = {"ball", "worm"};
  // Both fragments occur in the id. The order of themeIdValues decides, not their place in the id:
  // worm is listed after ball.
  EXPECT_EQ(start.GetGameThemeFromId("ad_worm_ball"), "worm") << "the last listed fragment found wins";
  EXPECT_EQ(start.GetGameThemeFromId("nothing"), "PELLVOR_");
  // An unmatched id comes back unchanged from the ad lookup, whereas the game lookup returns a
  // fixed fallback.
  EXPECT_EQ(start.GetAdThemeFromId("nothing"), "nothing");
}

}  // namespace

}  // namespace painting
