// The in-scene ad placement layer and its provider slot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "shell/ads_all.h"
#include "shell/ads_manager.h"
#include "shell/snake_rate_manager.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// A provider that records what it is asked and ends rewarded ads when told.
class RecordingCaller final : public UniAds::AdsCaller {
 public:
  // Kept in call order, with the banner's argument written into the entry, so one comparison
  // checks both order and values.
  std::vector<std::string> calls;
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void ShowBanner(bool visible) override { calls.push_back(visible ? "ShowBanner(true)" : "ShowBanner(false)"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }
  // Only records the request and leaves the ad running; the test ends it through
  // NotifyRewardAdEnd. The base provider instead ends it at once.
  void ShowRewardedAd() override { calls.push_back("ShowRewardedAd"); }
  void Initialize() override { calls.push_back("Initialize"); }
  void Terminate() override { calls.push_back("Terminate"); }
};

// SetUp only registers the scene and Load starts it. A test can therefore change stored
// preferences or start a scene of its own before any manager exists.
class PlacementLayer : public ::testing::Test {
 protected:
  ShellWorld w;
  // Both pointers are filled in by Load and stay null in tests that start another scene; those go
  // through Instance().
  RecordingCaller* caller = nullptr;
  UniAds::AdsManager* manager = nullptr;

  void SetUp() override {
    w.tw.AddScene("SnakeAds", [] {
      engine::GameObject& ads = engine::GameObject::Create("Ads");
      ads.AddComponent<UniAds::AdsCallManager>();
      ads.AddComponent<UniAds::RemoveAdsManager>();
      ads.AddComponent<UniAds::AdsManager>();
      engine::GameObject& provider = engine::GameObject::Create("Provider");
      provider.AddComponent<RecordingCaller>();
      provider.AddComponent<UniAds::AdsCallerSelector_Always>();
    });
  }
  void Load() {
    w.StartAt("SnakeAds");
    w.tw.Step();
    caller = engine::FindObjectOfType<RecordingCaller>();
    manager = UniAds::AdsManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
};

// Within the first minute each opportunity only raises the counter, here to 2. After 60.1 seconds
// the next one is let through: the counter falls back to 0 and the stored first-interstitial flag
// becomes 0. The preference is read with a default of 1, so reading 0 proves it was written.
TEST_F(PlacementLayer, OpportunitiesInTheFirstMinuteAreDropped) {
  Load();
  AdsAll::Instance()->pacing.interstitialFrequency = 0;
  manager->NotifyInterstitialPlacementOpportunity();
  manager->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(manager->counter.interstitialOpportunityCount, 2);
  EXPECT_FALSE(AdsAll::Instance()->pacing.clockStarted()) << "nothing reached the app-wide layer";
  w.tw.StepSeconds(60.1);
  manager->NotifyInterstitialPlacementOpportunity();
  EXPECT_EQ(manager->counter.interstitialOpportunityCount, 0);
  EXPECT_EQ(w.tw.prefs().GetInt("AdsManager_FirstInterstitial", 1), 0);
  EXPECT_TRUE(AdsAll::Instance()->pacing.clockStarted()) << "forwarded, and paced there once more";
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowInterstitial"), 0);
}

// This runs inside the first minute, where an opportunity is counted and not forwarded, so the
// counter shows whether the event arrived: 1 after the first call, and still 1 once the listener
// is destroyed.
TEST_F(PlacementLayer, RateOpportunityWithoutAPromptBecomesAnInterstitialOpportunity) {
  Load();
  engine::GameObject::Create("Listener").AddComponent<UniRate::Ads::InterstitialPlacementAfterRateOpportunity>();
  // The new component gets a frame to start before the event is raised.
  w.tw.Step();
  UniRate::SnakeRateManager::afterRateOpportunity.Invoke();
  EXPECT_EQ(manager->counter.interstitialOpportunityCount, 1);
  engine::DestroyImmediate(engine::GameObject::Find("Listener"));
  UniRate::SnakeRateManager::afterRateOpportunity.Invoke();
  EXPECT_EQ(manager->counter.interstitialOpportunityCount, 1) << "unsubscribed with its owner";
}

TEST_F(PlacementLayer, RewardedAdEndCountsAsABreakAndLaterEndsAreIgnored) {
  Load();
  ASSERT_NE(caller, nullptr);
  EXPECT_EQ(caller->calls, std::vector<std::string>{"Initialize"});
  // Start from a count other than 0, so that the reset by the finished rewarded ad can be seen.
  manager->counter.interstitialOpportunityCount = 3;
  std::vector<bool> results;
  manager->ShowRewardedAd([&](bool success) { results.push_back(success); });
  EXPECT_TRUE(manager->counter.rewardedVideoInProgress);
  caller->NotifyRewardAdEnd(true);
  // The second end finds no ad in progress, so the callback must not run again: one result, not
  // two.
  caller->NotifyRewardAdEnd(true);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(manager->counter.interstitialOpportunityCount, 0);
  EXPECT_FALSE(manager->counter.rewardedVideoInProgress);
}

// The callback must have run, with false, by the time ShowRewardedAd returns; no frame is stepped
// in between. A game waiting for the result is thus answered even by a provider that shows
// nothing.
TEST_F(PlacementLayer, BaseProviderEndsARewardedAdAtOnceUnrewarded) {
  w.tw.AddScene("BaseProvider", [] {
    engine::GameObject& ads = engine::GameObject::Create("Ads");
    ads.AddComponent<UniAds::AdsCallManager>();
    ads.AddComponent<UniAds::AdsManager>();
    engine::GameObject& provider = engine::GameObject::Create("Provider");
    provider.AddComponent<UniAds::AdsCaller>();
    provider.AddComponent<UniAds::AdsCallerSelector_Always>();
  });
  w.StartAt("BaseProvider");
  w.tw.Step();
  std::vector<bool> results;
  UniAds::AdsManager::Instance()->ShowRewardedAd([&](bool success) { results.push_back(success); });
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(UniAds::AdsManager::Instance()->counter.rewardedVideoInProgress);
}

TEST_F(PlacementLayer, StoredRemovalDestroysTheBannerOnceAndStopsBanners) {
  // Stored before the scene starts, because the managers have to find the removal already in place
  // when they come up.
  w.tw.prefs().SetInt("AdsRemoved", 1);
  w.tw.AddScene("RemovedAds", [] {
    engine::GameObject& ads = engine::GameObject::Create("Ads");
    ads.AddComponent<UniAds::AdsCallManager>();
    ads.AddComponent<UniAds::AdsManager>();
    ads.AddComponent<UniAds::RemoveAdsManager>();
  });
  w.StartAt("RemovedAds");
  w.tw.Step();
  int destroyed = 0;
  // Counted by exact log text: both managers take part in start-up, yet the banner may be
  // destroyed only once.
  for (const auto& line : w.log.lines()) destroyed += line.text == "AdsCallManager : DestroyBanner" ? 1 : 0;
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(UniAds::RemoveAdsManager::Instance()->AdsRemoved());
  // Empties the log, so the checks below speak only of the two calls that follow.
  w.log.Clear();
  UniAds::AdsManager::Instance()->ShowBanner(true);
  // Reports true although nothing is shown or logged, so a caller can't take the result as proof
  // that an ad appeared.
  EXPECT_TRUE(UniAds::AdsManager::Instance()->ShowInterstitial());
  EXPECT_FALSE(w.log.Contains(engine::LogLevel::Info, "ShowBanner"));
  EXPECT_FALSE(w.log.Contains(engine::LogLevel::Info, "ShowInterstitial"));
}

// The newcomer loses its whole game object, not just the component: after one frame Ads2 can no
// longer be found, and the first manager is still the instance.
TEST_F(PlacementLayer, DuplicateManagersAreRefused) {
  Load();
  w.log.Clear();
  UniAds::AdsManager* first = manager;
  engine::GameObject::Create("Ads2").AddComponent<UniAds::AdsManager>();
  w.tw.Step();
  EXPECT_TRUE(w.log.ContainsWarning("A singleton can only be instantiated once!"));
  EXPECT_EQ(UniAds::AdsManager::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("Ads2"), nullptr);
}

// The answer is whether the current platform is listed, flipped by invert. An empty list lists
// nothing, so it gives false, or true when inverted; with the current platform listed the two
// answers swap.
TEST(PlacementSelectors, ByRuntimePlatform) {
  ShellWorld w;
  auto& selector = engine::GameObject::Create("S").AddComponent<UniAds::AdsCallerSelector_ByRuntimePlatform>();
  EXPECT_FALSE(selector.ShouldSelect()) << "empty list";
  selector.invert = true;
  EXPECT_TRUE(selector.ShouldSelect()) << "empty list, inverted";
  selector.runtimePlatforms = {UniAds::AdsCallerSelector_ByRuntimePlatform::CurrentPlatform()};
  EXPECT_FALSE(selector.ShouldSelect());
  selector.invert = false;
  EXPECT_TRUE(selector.ShouldSelect());
}

}  // namespace
