/*
 * Decides whether an interstitial may be offered, from the time since the last one and the number
 * of opportunities counted since.
 */
#include "shell/placement_counter.h"

#include "core/data_storage.h"
#include "engine/time/time.h"

namespace UniAds {

PlacementCounter::PlacementCounter(Clock now) : now_(std::move(now)) {
  if (!now_) now_ = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
  // Needs the fallback clock above to be in place, because it calls `now_`.
  SaveLastInterstitialTime();
}

bool PlacementCounter::FirstInterstitial() { return DataStorage().GetValue(firstInterstitial_keySave, true); }
void PlacementCounter::SetFirstInterstitial(bool first) { DataStorage().SetValue(firstInterstitial_keySave, first); }

bool PlacementCounter::NotifyInterstitialPlacementOpportunity() {
  ++interstitialOpportunityCount;
  if (!debug_testInterstitial) {
    // A refused opportunity stays counted. While the first-break flag is set, one at 45 s fails
    // against 60 s; later breaks need 30 s.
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
