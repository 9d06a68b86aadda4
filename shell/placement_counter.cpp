#include "shell/placement_counter.h"

#include "engine/prefs/preferences.h"
#include "engine/time/time.h"

namespace UniAds {

PlacementCounter::PlacementCounter(Clock now) : now_(std::move(now)) {
  if (!now_) now_ = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
  SaveLastInterstitialTime();
}

bool PlacementCounter::FirstInterstitial() {
  return engine::Preferences::Current().GetInt(firstInterstitial_keySave, 1) == 1;
}
void PlacementCounter::SetFirstInterstitial(bool first) {
  engine::Preferences::Current().SetInt(firstInterstitial_keySave, first ? 1 : 0);
}

bool PlacementCounter::NotifyInterstitialPlacementOpportunity() {
  ++interstitialOpportunityCount;
  if (!debug_testInterstitial) {
    if (GetElapsedTimeSinceLastInterstitial() < DelayBetweenInterstitial()) return false;
    if (interstitialOpportunityCount < interstitialFrequency) return false;
  }
  SetFirstInterstitial(false);
  SaveLastInterstitialTime();
  interstitialOpportunityCount = 0;
  return true;
}

bool PlacementCounter::RewardedAdEnded() {
  if (!rewardedVideoInProgress) return false;
  rewardedVideoInProgress = false;
  interstitialOpportunityCount = 0;
  return true;
}

}  // namespace UniAds
