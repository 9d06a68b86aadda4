/*
 * Drives the simulated desktop ads through loading, showing and closing by pumping time by hand.
 * Sim collects the delivered events, and its Run turns seconds into pumps, so load times, close
 * delays and video lengths can be hit to the exact pump. Init has to come before loads, and events
 * arrive one pump after their cause, which is why many tests end with an extra 0.25 s.
 */
#include "engine/services/desktop_ads.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Pumps without a world: each pump is a frame of `dt` seconds.
struct Sim {
  // The listener captures this, so a Sim has to stay where it was constructed.
  explicit Sim(DesktopAdSettings s = {}) : ads(s) {
    ads.AddListener([this](const AdEvent& e) { events.push_back(e); });
  }
  void Run(double seconds, double dt = 0.25) {
    // Run(1.75) makes seven pumps of 0.25 s. The small tolerance keeps rounding in the sum from
    // adding one more.
    for (double t = 0; t < seconds - 1e-9; t += dt) ads.Pump(dt);
  }
  std::vector<AdEventKind> kinds() const {
    std::vector<AdEventKind> out;
    for (const auto& e : events) out.push_back(e.kind);
    return out;
  }
  DesktopAds ads;
  std::vector<AdEvent> events;
};

TEST(DesktopAds, InterstitialIsReadyAfterItsLoadTimeAndOnlyWhenAsked) {
  DesktopAdSettings s;
  s.interstitialLoadSeconds = 2;
  Sim sim(s);
  sim.ads.Init("key");
  // Time before LoadInterstitial does not count towards the load: the 2 s start at the request.
  sim.Run(5);
  EXPECT_FALSE(sim.ads.IsInterstitialReady()) << "no load was asked for";
  sim.ads.LoadInterstitial();
  sim.Run(1.75);
  EXPECT_FALSE(sim.ads.IsInterstitialReady());
  // 1.75 + 0.25 reaches the configured 2 s exactly.
  sim.Run(0.25);
  EXPECT_TRUE(sim.ads.IsInterstitialReady());
}

TEST(DesktopAds, LoadsBeforeInitAreIgnored) {
  Sim sim;
  sim.ads.LoadInterstitial();
  sim.ads.ShowBanner(BannerPosition::Bottom);
  // Init is never called, so even a long run must not complete the earlier requests.
  sim.Run(10);
  EXPECT_FALSE(sim.ads.IsInterstitialReady());
  EXPECT_FALSE(sim.ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(sim.ads.IsBannerLoaded());
}

TEST(DesktopAds, NeverFillsModeKeepsEverythingUnready) {
  DesktopAdSettings s;
  s.neverFills = true;
  Sim sim(s);
  sim.ads.Init("key");
  sim.ads.LoadInterstitial();
  sim.ads.ShowBanner(BannerPosition::Bottom);
  sim.Run(60);
  EXPECT_FALSE(sim.ads.IsInterstitialReady());
  EXPECT_FALSE(sim.ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(sim.ads.IsBannerLoaded());
  EXPECT_TRUE(sim.events.empty());
}

struct RewardCase {
  const char* name;
  bool grant;
  // Compared in order: the outcome of the video comes before its close.
  std::vector<AdEventKind> expected;
};

class DesktopRewarded : public ::testing::TestWithParam<RewardCase> {};

TEST_P(DesktopRewarded, EndsAsConfiguredAndReloads) {
  DesktopAdSettings s;
  s.grantRewards = GetParam().grant;
  s.rewardedLoadSeconds = 1;
  s.rewardedVideoSeconds = 3;
  // Equal to the video length, so the video is watched to its end at the moment it closes itself.
  s.autoCloseSeconds = 3;
  Sim sim(s);
  sim.ads.Init("key");
  // No load call is needed here: rewarded videos start loading on their own after Init.
  sim.Run(1);
  ASSERT_TRUE(sim.ads.IsRewardedVideoAvailable());
  sim.ads.ShowRewardedVideo("Continue");
  EXPECT_EQ(sim.ads.showing(), AdKind::RewardedVideo);
  EXPECT_FALSE(sim.ads.IsRewardedVideoAvailable());
  sim.Run(3);  // closes itself at 3 s; the events come one pump later
  EXPECT_EQ(sim.ads.showing(), AdKind::None);
  EXPECT_TRUE(sim.events.empty());
  sim.Run(0.25);
  EXPECT_EQ(sim.kinds(), GetParam().expected);
  EXPECT_EQ(sim.events[0].placement, "Continue");
  if (GetParam().grant) {
    EXPECT_EQ(sim.events[0].info.rewardAmount, 1);
  }
  // Together with the pump above this is 1.25 s since the close, past the 1 s load time.
  sim.Run(1);
  EXPECT_TRUE(sim.ads.IsRewardedVideoAvailable()) << "the next video loads after a shown one";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DesktopRewarded,
    ::testing::Values(
        RewardCase{"Granted", true, {AdEventKind::RewardGranted, AdEventKind::RewardedVideoClosed}},
        RewardCase{"Skipped", false, {AdEventKind::RewardedVideoSkipped, AdEventKind::RewardedVideoClosed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopAds, CloseControlWaitsForItsDelayAndThenClosesTheInterstitial) {
  DesktopAdSettings s;
  s.interstitialLoadSeconds = 0.25f;
  s.closableAfterSeconds = 2;
  s.autoCloseSeconds = 0;  // a window: only the close control ends it
  Sim sim(s);
  sim.ads.Init("key");
  sim.ads.LoadInterstitial();
  sim.Run(0.25);
  sim.ads.ShowInterstitial("Break");
  // 1.75 s is one pump short of the 2 s delay, so the Close that follows must be ignored.
  sim.Run(1.75);
  EXPECT_FALSE(sim.ads.CanClose());
  sim.ads.Close();
  EXPECT_EQ(sim.ads.showing(), AdKind::Interstitial);
  sim.Run(0.25);
  EXPECT_TRUE(sim.ads.CanClose());
  sim.Run(60);
  EXPECT_EQ(sim.ads.showing(), AdKind::Interstitial) << "without auto-close it waits for the player";
  sim.ads.Close();
  EXPECT_EQ(sim.ads.showing(), AdKind::None);
  sim.Run(0.25);
  // A single event also proves that the refused Close reported nothing.
  EXPECT_EQ(sim.kinds(), std::vector<AdEventKind>{AdEventKind::InterstitialClosed});
  EXPECT_FALSE(sim.ads.IsInterstitialReady()) << "a shown interstitial is used up";
}

TEST(DesktopAds, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  DesktopAdSettings s;
  s.rewardedLoadSeconds = 0.25f;
  s.rewardedVideoSeconds = 4;
  s.autoCloseSeconds = 0;
  Sim sim(s);
  sim.ads.Init("key");
  sim.Run(0.25);
  sim.ads.ShowRewardedVideo("Skip");
  sim.Run(1);
  EXPECT_TRUE(sim.ads.CanClose()) << "a video can be skipped at any time";
  // 4 s of video minus 1 s watched.
  EXPECT_DOUBLE_EQ(sim.ads.rewardRemainingSeconds(), 3);
  sim.ads.Close();
  sim.Run(0.25);
  EXPECT_EQ(sim.kinds(), (std::vector<AdEventKind>{AdEventKind::RewardedVideoSkipped, AdEventKind::RewardedVideoClosed}));

  // Lets the second half compare only its own events.
  sim.events.clear();
  // Gives the next video its 0.25 s to load before it is shown.
  sim.Run(0.25);
  sim.ads.ShowRewardedVideo("Watch");
  // Must not freeze the countdown of a video on screen, whereas a pause does hold loading, as
  // PauseHoldsTheClock checks.
  sim.ads.OnApplicationPause(true);  // the app beneath pauses; the video plays on
  sim.Run(4);
  EXPECT_DOUBLE_EQ(sim.ads.rewardRemainingSeconds(), 0);
  sim.ads.Close();
  sim.Run(0.25);
  EXPECT_EQ(sim.kinds(), (std::vector<AdEventKind>{AdEventKind::RewardGranted, AdEventKind::RewardedVideoClosed}));
}

TEST(DesktopAds, ShowWithoutAFillDoesNothing) {
  Sim sim;
  sim.ads.Init("key");
  sim.ads.ShowInterstitial("Break");
  sim.ads.ShowRewardedVideo("Continue");
  EXPECT_EQ(sim.ads.showing(), AdKind::None);
  // A show without a fill is dropped, not queued: nothing may pop up later.
  sim.Run(30);
  EXPECT_TRUE(sim.events.empty());
}

TEST(DesktopAds, BannerReportsLoadedOnceAndCanBeHidden) {
  DesktopAdSettings s;
  s.bannerLoadSeconds = 0.5f;
  Sim sim(s);
  sim.ads.Init("key");
  sim.ads.ShowBanner(BannerPosition::Bottom);
  // Visible means asked for; it is true at once, before the banner has loaded.
  EXPECT_TRUE(sim.ads.IsBannerVisible());
  EXPECT_EQ(sim.ads.bannerPosition(), BannerPosition::Bottom);
  sim.Run(5);
  EXPECT_TRUE(sim.ads.IsBannerLoaded());
  EXPECT_EQ(sim.kinds(), std::vector<AdEventKind>{AdEventKind::BannerLoaded});
  sim.ads.HideBanner();
  EXPECT_FALSE(sim.ads.IsBannerVisible());
  sim.ads.ShowBanner(BannerPosition::Bottom);
  sim.Run(5);
  EXPECT_EQ(sim.events.size(), 1u) << "an already loaded banner is not reported again";
}

TEST(DesktopAds, PauseHoldsTheClock) {
  DesktopAdSettings s;
  s.rewardedLoadSeconds = 1;
  Sim sim(s);
  sim.ads.Init("key");
  sim.ads.OnApplicationPause(true);
  // Ten paused seconds add nothing to the 1 s load, which finishes only after the pause ends.
  sim.Run(10);
  EXPECT_FALSE(sim.ads.IsRewardedVideoAvailable());
  sim.ads.OnApplicationPause(false);
  sim.Run(1);
  EXPECT_TRUE(sim.ads.IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace engine
