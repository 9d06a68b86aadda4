#pragma once
// The in-scene interstitial placement counter of UniAds.AdsManager: its own
// pacing in front of the app-wide ad layer (60 s before the installation's
// first break, then 30 s; the clock starts when the manager is created),
// and the rewarded-ad bookkeeping that counts a rewarded ad as a break.
// The AdsManager component owns one and forwards a passing opportunity to
// AdsAll::ShowInterstitial, which paces once more.

#include <functional>

namespace UniAds {

class PlacementCounter {
 public:
  using Clock = std::function<double()>;
  static constexpr const char* firstInterstitial_keySave = "AdsManager_FirstInterstitial";

  // Without a clock the real time of the frame loop is used. The clock starts now.
  explicit PlacementCounter(Clock now = {});

  bool debug_testInterstitial = false;
  int interstitialFrequency = 1;
  float firstDelayBetweenInterstitial = 60.0f;
  float delayBetweenInterstitial = 30.0f;
  int interstitialOpportunityCount = 0;
  bool rewardedVideoInProgress = false;

  static bool FirstInterstitial();
  static void SetFirstInterstitial(bool first);
  float DelayBetweenInterstitial() const { return FirstInterstitial() ? firstDelayBetweenInterstitial : delayBetweenInterstitial; }

  // Counts one opportunity; true when it passes (the caller then offers the
  // app-wide interstitial), after which the clock and the count restart.
  bool NotifyInterstitialPlacementOpportunity();

  void RewardedAdStarted() { rewardedVideoInProgress = true; }
  // False for an end with no rewarded ad in progress (a late or repeated end), which changes nothing.
  bool RewardedAdEnded();

  double GetElapsedTimeSinceLastInterstitial() const { return now_() - lastInterstitialTime_; }
  void SaveLastInterstitialTime() { lastInterstitialTime_ = now_(); }
  void ClearInterstitialCounter() { interstitialOpportunityCount = 0; }

 private:
  Clock now_;
  double lastInterstitialTime_ = 0;
};

}  // namespace UniAds
