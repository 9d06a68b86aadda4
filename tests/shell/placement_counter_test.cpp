/*
 * Checks when an opportunity to show an interstitial is let through, by elapsed time and by how
 * many opportunities came before. Each test installs its own preference store, then builds a
 * counter on a clock that reads a local variable, so moving that variable moves time. The store
 * must be in place before the counter is used.
 */
#include "shell/placement_counter.h"

#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"

namespace {

// Makes a private store the current one for a test's lifetime. The destructor clears the pointer
// before the store goes, so nothing is left pointing at a dead object.
struct ScopedPrefs {
  ScopedPrefs() { engine::Preferences::SetCurrent(&store); }
  ~ScopedPrefs() { engine::Preferences::SetCurrent(nullptr); }
  engine::Preferences store;
};

TEST(PlacementCounter, DropsOpportunitiesInTheFirstMinuteAfterCreationThenEveryThirtySeconds) {
  ScopedPrefs prefs;
  // Times count from creation at 500: 559 is 59 s in and dropped, 560 is 60 s and passes. The next
  // gap runs from that pass, so 589 (29 s) is dropped and 590 (30 s) passes.
  double now = 500;
  UniAds::PlacementCounter counter([&] { return now; });
  now = 510;
  EXPECT_FALSE(counter.NotifyInterstitialPlacementOpportunity());
  now = 559;
  EXPECT_FALSE(counter.NotifyInterstitialPlacementOpportunity());
  now = 560;
  EXPECT_TRUE(counter.NotifyInterstitialPlacementOpportunity());
  // The default of 1 differs from the expected 0, so a key that was never written would fail here.
  EXPECT_EQ(prefs.store.GetInt("AdsManager_FirstInterstitial", 1), 0);
  EXPECT_FALSE(prefs.store.HasKey("AdsManager_FirstInterstitial8")) << "separate from the ad layer's key";
  EXPECT_EQ(counter.interstitialOpportunityCount, 0);
  now = 589;
  EXPECT_FALSE(counter.NotifyInterstitialPlacementOpportunity());
  now = 590;
  EXPECT_TRUE(counter.NotifyInterstitialPlacementOpportunity());
}

TEST(PlacementCounter, TheTestSwitchPassesEveryOpportunityAndStillResets) {
  ScopedPrefs prefs;
  double now = 0;
  UniAds::PlacementCounter counter([&] { return now; });
  counter.debug_testInterstitial = true;
  counter.interstitialFrequency = 5;
  now = 1;
  EXPECT_TRUE(counter.NotifyInterstitialPlacementOpportunity());
  EXPECT_EQ(counter.interstitialOpportunityCount, 0);
  EXPECT_DOUBLE_EQ(counter.GetElapsedTimeSinceLastInterstitial(), 0.0);
  EXPECT_TRUE(counter.NotifyInterstitialPlacementOpportunity());
}

TEST(PlacementCounter, ARewardedAdCountsAsABreakOnceAndLateEndsAreIgnored) {
  ScopedPrefs prefs;
  // Marks the first interstitial as already past, so the 30 s gap applies and 40 s is enough; what
  // holds back the next call is the frequency of 2.
  prefs.store.SetInt("AdsManager_FirstInterstitial", 0);
  double now = 0;
  UniAds::PlacementCounter counter([&] { return now; });
  counter.interstitialFrequency = 2;
  now = 40;
  EXPECT_FALSE(counter.NotifyInterstitialPlacementOpportunity());
  EXPECT_EQ(counter.interstitialOpportunityCount, 1);
  EXPECT_FALSE(counter.RewardedAdEnded()) << "no rewarded ad in progress";
  EXPECT_EQ(counter.interstitialOpportunityCount, 1);
  counter.RewardedAdStarted();
  EXPECT_TRUE(counter.RewardedAdEnded());
  EXPECT_EQ(counter.interstitialOpportunityCount, 0);
  EXPECT_FALSE(counter.RewardedAdEnded());
  EXPECT_FALSE(counter.NotifyInterstitialPlacementOpportunity()) << "the count starts again";
  // The clock still reads 40, so the rewarded ad restarted the count but not the time gap.
  EXPECT_TRUE(counter.NotifyInterstitialPlacementOpportunity());
}

}  // namespace
