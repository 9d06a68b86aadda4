/*
 * Decides whether an interstitial break may show something, and from which source.
 * ShowInterstitial is the paced path: it counts the opportunity, tests the delay, the frequency
 * and the permission in that order, then asks Pick. ShowInterstitialNow goes straight to the
 * permission and Pick. Both only return a verdict, so the caller has to display the ad.
 */
#include "shell/interstitial_pacing.h"

#include <limits>

#include "core/data_storage.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "shell/promotion_list.h"

InterstitialPacing::InterstitialPacing(Clock now) : now_(std::move(now)) {
  if (!now_) now_ = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
}

bool InterstitialPacing::RemoveAds() { return DataStorage().GetValue(keyRemoveAds, false); }
void InterstitialPacing::SetRemoveAds(bool removed) { DataStorage().SetValue(keyRemoveAds, removed); }
bool InterstitialPacing::AdsRemoved() { return DataStorage().GetValue(keyAdsRemoved, false); }
bool InterstitialPacing::FirstInterstitial() { return DataStorage().GetValue(firstInterstitial_keySave, true); }
void InterstitialPacing::SetFirstInterstitial(bool first) { DataStorage().SetValue(firstInterstitial_keySave, first); }

bool InterstitialPacing::FullScreenAdsAllowed() const {
  return !RemoveAds() && !AdsRemoved() && !_removeFullScreenIn1Section;
}

void InterstitialPacing::ApplyListDelays(const PromotionList& list) {
  if (list.firstDelayBetweenInterstitial) firstDelayBetweenInterstitial = *list.firstDelayBetweenInterstitial;
  if (list.delayBetweenInterstitial) delayBetweenInterstitial = *list.delayBetweenInterstitial;
}

double InterstitialPacing::GetElapsedTimeSinceLastInterstitial() const {
  if (!lastInterstitialTime_) return std::numeric_limits<double>::max();
  return now_() - *lastInterstitialTime_;
}

InterstitialBreak InterstitialPacing::Pick(bool serviceReady, bool ownAvailable) const {
  if (serviceReady) return InterstitialBreak::ServiceInterstitial;
  if (ownAvailable) return InterstitialBreak::OwnInterstitial;
  return InterstitialBreak::NothingToShow;
}

InterstitialBreak InterstitialPacing::ShowInterstitial(bool serviceReady, bool ownAvailable) {
  // With no time saved, the elapsed time would be the largest double and the first call would pass
  // at once. Starting the clock here makes that call measure about zero, so any positive delay
  // answers TooSoon.
  if (_isFirestTimeCheck) {
    SaveLastInterstitialTime();
    _isFirestTimeCheck = false;
  }
  ++interstitialOpportunityCount;
  // A refused call keeps its count. With a delay of 35 and a frequency of 3, calls at 0, 10 and 20
  // s are too soon, and one at 40 s passes with a count of 4.
  if (GetElapsedTimeSinceLastInterstitial() < DelayBetweenInterstitial()) return InterstitialBreak::TooSoon;
  if (interstitialOpportunityCount < interstitialFrequency) return InterstitialBreak::NeedsMoreOpportunities;
  // Cleared only after the delay test, because DelayBetweenInterstitial reads this flag to choose
  // between the two delays.
  SetFirstInterstitial(false);
  SaveLastInterstitialTime();
  interstitialOpportunityCount = 0;
  if (!FullScreenAdsAllowed()) return InterstitialBreak::AdsRemoved;
  const InterstitialBreak pick = Pick(serviceReady, ownAvailable);
  // The break is used up all the same; say so, since nothing on screen will.
  if (pick == InterstitialBreak::NothingToShow) engine::Log::Info("AdsAll: a break passed but no interstitial was available");
  return pick;
}

InterstitialBreak InterstitialPacing::ShowInterstitialNow(bool serviceReady, bool ownAvailable) const {
  if (!FullScreenAdsAllowed()) return InterstitialBreak::AdsRemoved;
  return Pick(serviceReady, ownAvailable);
}
