// A whole road through the shell: splash, start-up loading, hub, an entry
// without logic here, the way back and the hub again.

#include <gtest/gtest.h>

#include "core/input/modal_input.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "shell/ads_all.h"
#include "shell/my_ads.h"
#include "shell/start_screens.h"
#include "tests/shell/shell_world.h"

namespace {

using engine::FakeAnalytics;

class StartupFlow : public ::testing::Test {
 protected:
  shell::testing::ShellWorld w;

  // From the splash to the hub; returns the scaled time at which the splash left.
  float RunToHub() {
    w.tw.LoadScene("Logo");
    EXPECT_EQ(w.Scene(), "Logo");
    EXPECT_TRUE(w.StepUntilScene("Looogo"));
    const float leftSplash = engine::Time::time();
    EXPECT_NE(AdsAll::Instance(), nullptr) << "the kept services come with the start-up loading screen";
    EXPECT_TRUE(w.StepUntilScene("MainMenuGame"));
    return leftSplash;
  }

  // Into entry 7 ("SampleScene") and back through the return loading screen to the hub.
  void IntoEntryAndBack() {
    ASSERT_TRUE(w.Click("PlayBootle"));
    w.tw.Step();
    EXPECT_EQ(w.Scene(), "SampleScene");
    EXPECT_EQ(MainAll::_indexGame, 7);
    EXPECT_EQ(w.fakes.analytics.Count("Game", "PlayBootle", "Click"), 1);
    w.tw.Step();
    EXPECT_TRUE(MyAds::instance()->IsSlotShown(MyAds::SHOW_TOP_RIGHT)) << "slot 0 one frame after the launch";

    ASSERT_TRUE(w.Click("Back"));
    w.tw.Step(2);
    EXPECT_EQ(w.Scene(), "LoadingBackMM");
    const engine::GameObject* label = w.Find("Loading");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "LOADING...");

    EXPECT_TRUE(w.Click("TapToContinue"));
    w.tw.Step();
    EXPECT_EQ(w.Scene(), "LoadingBackMM") << "no way on before 3 s";
    w.tw.StepSeconds(3.1);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "TOUCH TO CONTINUE!");
    EXPECT_TRUE(w.Click("TapToContinue"));
    w.tw.Step();
    EXPECT_EQ(w.Scene(), "MainMenuGame");
    EXPECT_TRUE(MyAds::instance()->IsSlotShown(MyAds::SHOW_MIDLE_MAIN));
  }
};

TEST_F(StartupFlow, FirstLaunchShowsThePrivacyPopupAndNoAd) {
  w.fakes.ads.interstitialReady = true;
  const float leftSplash = RunToHub();
  EXPECT_GE(leftSplash, 4.0f);
  EXPECT_LT(leftSplash, 4.0f + 2.0f / 64) << "the splash leaves in the frame its time reaches 4 s";

  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 0);
  EXPECT_TRUE(w.Active("PopupPrivacyPolicy")) << "the pop-up stays until it is confirmed";
  EXPECT_EQ(w.tw.prefs().GetInt("FIRSTTIMETOPLAYZZZ", 1), 1) << "not confirmed yet";
  EXPECT_EQ(w.fakes.ads.CountCalls("ValidateIntegration"), 1);
  EXPECT_EQ(w.fakes.ads.CountCalls("Init(collection-desktop)"), 1);

  w.tw.Step();
  EXPECT_TRUE(MyAds::instance()->IsSlotShown(MyAds::SHOW_MIDLE_MAIN)) << "ShowDelayIE(2) after the start-up";

  ASSERT_TRUE(w.Click("OKPricacy"));
  EXPECT_FALSE(w.Active("PopupPrivacyPolicy"));
  EXPECT_EQ(w.tw.prefs().GetInt("FIRSTTIMETOPLAYZZZ", 1), 0);

  IntoEntryAndBack();
  // Only the launch logged an event: no own interstitial without a promotion list.
  EXPECT_EQ(w.fakes.analytics.events(), (std::vector<FakeAnalytics::Event>{{"Game", "PlayBootle", "Click"}}));
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowBanner(2)"), 1) << "one bottom banner 3 s after the ad layer started";
}

TEST_F(StartupFlow, LaterLaunchShowsAnInterstitialAtOnceAndNoPopup) {
  w.tw.prefs().SetInt("FIRSTTIMETOPLAYZZZ", 0);
  w.fakes.ads.interstitialReady = true;
  w.tw.LoadScene("Logo");
  ASSERT_TRUE(w.StepUntilScene("Looogo"));
  w.tw.Step();  // the screen's first frame
  EXPECT_FALSE(w.Active("PopupPrivacyPolicy"));
  ASSERT_TRUE(w.StepUntilScene("MainMenuGame"));
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 1);
  EXPECT_FALSE(AdsAll::Instance()->pacing.clockStarted()) << "the start-up break leaves the pacing alone";

  IntoEntryAndBack();
  // Back at the hub: the paced opportunity is the run's first, which only starts the clock.
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 1);
  EXPECT_TRUE(AdsAll::Instance()->pacing.clockStarted());
  EXPECT_EQ(w.tw.prefs().GetInt("FIRSTTIMETOPLAYZZZ", 1), 0);
}

TEST_F(StartupFlow, ConfirmingThePopupDuringStartUpBringsNoAdOnTheFirstLaunch) {
  w.fakes.ads.interstitialReady = true;
  w.tw.LoadScene("Logo");
  ASSERT_TRUE(w.StepUntilScene("Looogo"));
  w.tw.StepSeconds(1);
  ASSERT_TRUE(w.Click("OKPricacy"));
  ASSERT_TRUE(w.StepUntilScene("MainMenuGame"));
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 0);
  EXPECT_EQ(w.tw.prefs().GetInt("FIRSTTIMETOPLAYZZZ", 1), 0);
}

TEST_F(StartupFlow, StartUpInterstitialHonoursTheRemoveAdsFlag) {
  w.tw.prefs().SetInt("FIRSTTIMETOPLAYZZZ", 0);
  w.tw.prefs().SetInt("RemoveAds1", 1);
  w.fakes.ads.interstitialReady = true;
  RunToHub();
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 0);
  EXPECT_FALSE(w.Active("BoderBanner"));
  w.tw.StepSeconds(4);
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowBanner(2)"), 0);
}

// A game started directly (--scene) builds the kept services itself, as every game
// scene does: the first launch's question stays with the start-up screen, which still
// asks it when the player later comes through it.
TEST_F(StartupFlow, FirstLaunchStartedInAGameShowsNoPrivacyPopup) {
  w.tw.AddScene("AnyGame", [] {
    if (!AdsAll::Instance()) shell::BuildAppServices();
    engine::GameObject::Create("Board");
  });
  w.tw.LoadScene("AnyGame");
  w.tw.Step();
  EXPECT_NE(AdsAll::Instance(), nullptr);
  EXPECT_FALSE(w.Active("PopupPrivacyPolicy"));
  EXPECT_FALSE(core::ModalInput::IsOpen()) << "nothing holds the game's input back";
  EXPECT_EQ(w.tw.prefs().GetInt("FIRSTTIMETOPLAYZZZ", 1), 1) << "still a first launch";

  w.tw.LoadScene("Looogo");
  w.tw.Step();
  EXPECT_TRUE(w.Active("PopupPrivacyPolicy"));
}

TEST_F(StartupFlow, MissingPrivacyPopupIsAWarning) {
  w.tw.AddScene("BareStartUp", [] {
    shell::BuildAppServices();
    engine::GameObject::Create("Loader").AddComponent<Looogo>();
  });
  w.tw.LoadScene("BareStartUp");
  w.tw.Step();
  engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy");
  ASSERT_NE(popup, nullptr);
  engine::DestroyImmediate(popup);
  w.tw.LoadScene("BareStartUp");
  w.tw.Step();
  EXPECT_TRUE(w.log.ContainsWarning("PopupPrivacyPolicy"));
  ASSERT_TRUE(w.StepUntilScene("MainMenuGame"));
}

}  // namespace

namespace {

// The same screens take real taps: the privacy pop-up's OK, pressed with the mouse
// on the default 1080 x 1920 screen (the 540 x 960 layout at twice its size).
TEST(StartupPointer, PrivacyOkTakesAMouseClick) {
  shell::testing::ShellWorld w;
  w.tw.LoadScene("Looogo");
  w.tw.Step();
  ASSERT_TRUE(w.Active("PopupPrivacyPolicy"));
  const int frame = engine::Time::frameCount();
  w.tw.input().Queue(frame + 1, engine::MouseMoveEvent{{760, 660}});
  w.tw.input().Queue(frame + 1, engine::MouseButtonEvent{0, true, engine::Vector2(760, 660)});
  w.tw.input().Queue(frame + 2, engine::MouseButtonEvent{0, false, engine::Vector2(760, 660)});
  w.tw.Step(3);
  EXPECT_FALSE(w.Active("PopupPrivacyPolicy"));
  EXPECT_EQ(w.tw.prefs().GetInt("FIRSTTIMETOPLAYZZZ", 1), 0);
}

}  // namespace
