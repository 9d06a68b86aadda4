#pragma once
// When the app-wide ad layer lets an interstitial break through: the run's
// first opportunity starts the clock; a break needs the delay to have passed
// (60 s before the installation's first break, 35 s after it, both
// replaceable from the promotion list) and enough opportunities counted.
// A break that passes restarts the clock and the count and ends the
// installation's first-break period, whether or not anything then shows.
//
// AdsAll owns one; it is a plain class so the pacing can be run on a fake clock.

#include <functional>
#include <optional>

struct PromotionList;

enum class InterstitialBreak {
  TooSoon,                 // the delay has not passed
  NeedsMoreOpportunities,  // the count is below the frequency
  AdsRemoved,              // passed, but full-screen ads are off
  ServiceInterstitial,     // show the ad service's interstitial
  OwnInterstitial,         // show the own cross-promotion interstitial
  NothingToShow,           // passed, but neither is available
};

class InterstitialPacing {
 public:
  // Seconds on a clock that only moves forward.
  using Clock = std::function<double()>;

  static constexpr const char* keyRemoveAds = "RemoveAds1";
  static constexpr const char* keyAdsRemoved = "AdsRemoved";
  static constexpr const char* firstInterstitial_keySave = "AdsManager_FirstInterstitial8";

  // Without a clock the real time of the frame loop is used.
  explicit InterstitialPacing(Clock now = {});

  float firstDelayBetweenInterstitial = 60.0f;
  float delayBetweenInterstitial = 35.0f;
  int interstitialFrequency = 0;  // a scene setting
  int interstitialOpportunityCount = 0;
  bool _removeFullScreenIn1Section = false;  // full-screen ads off for the rest of the run

  // Stored flags (ints in the preferences store, 1 meaning true).
  static bool RemoveAds();
  static void SetRemoveAds(bool removed);
  static bool AdsRemoved();
  static bool FirstInterstitial();
  static void SetFirstInterstitial(bool first);

  float DelayBetweenInterstitial() const { return FirstInterstitial() ? firstDelayBetweenInterstitial : delayBetweenInterstitial; }
  // False under either stored remove-ads flag or the run's switch.
  bool FullScreenAdsAllowed() const;
  // The delays the promotion list carries, where it has them.
  void ApplyListDelays(const PromotionList& list);

  // One break opportunity, with what is available to show.
  InterstitialBreak ShowInterstitial(bool serviceReady, bool ownAvailable);
  // The start-up break: no pacing, no count, the clock untouched; only the remove-ads flags apply.
  InterstitialBreak ShowInterstitialNow(bool serviceReady, bool ownAvailable) const;

  void SaveLastInterstitialTime() { lastInterstitialTime_ = now_(); }
  // Seconds since the last break (or the run's first opportunity); very large before either.
  double GetElapsedTimeSinceLastInterstitial() const;
  void ClearInterstitialCounter() { interstitialOpportunityCount = 0; }
  bool clockStarted() const { return !_isFirestTimeCheck; }

 private:
  InterstitialBreak Pick(bool serviceReady, bool ownAvailable) const;

  Clock now_;
  std::optional<double> lastInterstitialTime_;
  bool _isFirestTimeCheck = true;
};
