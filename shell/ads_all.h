#pragma once
// The app-wide ad layer: paces interstitial breaks, falls back to the own
// cross-promotion interstitial when the ad service has none ready, preloads
// service interstitials, asks for the bottom banner once, shows rewarded
// videos and hands a granted reward to the game that asked for it.
// One per run, on the kept service object; every game reaches it through
// AdsAll::Instance().

#include <optional>

#include "engine/object/component.h"
#include "engine/ui/event_data.h"
#include "shell/interstitial_pacing.h"

class AdsAll final : public engine::Component {
 public:
  static constexpr const char* keyRemoveAds = "RemoveAds1";
  static constexpr const char* FIRSTTIMETOPLAY = "FIRSTTIMETOPLAYZZZ";
  static constexpr const char* firstInterstitial_keySave = "AdsManager_FirstInterstitial8";

  // The live instance, or null.
  static AdsAll* Instance() { return instance_.get(); }

  // Frame behind the banner area; hidden at start when ads are removed.
  engine::Ref<engine::GameObject> BoderBanner;
  float _timeRequestIntern = 0;
  float _maxTimeRequestIntern = 30.0f;  // seconds between preload checks

  // The pacing (delays, frequency, opportunity count, the run's no-full-screen switch).
  InterstitialPacing pacing;

  // Stored flags.
  static bool RemoveAds();
  static void SetRemoveAds(bool removed);
  static bool FirstimeToPlayGame();
  static void SetFirstimeToPlayGame(bool first);
  static bool FirstInterstitial() { return InterstitialPacing::FirstInterstitial(); }
  static void SetFirstInterstitial(bool first) { InterstitialPacing::SetFirstInterstitial(first); }
  float DelayBetweenInterstitial() const { return pacing.DelayBetweenInterstitial(); }

  // False under either stored remove-ads flag or the run's switch; every
  // full-screen path (service, own interstitial, start-up, return) asks this.
  static bool FullScreenAdsAllowed();

  // An interstitial opportunity, paced.
  void ShowInterstitial();
  // The start-up break: no pacing and no count; the remove-ads flags still hold.
  void ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
  // A rewarded video for the current game, or the toast "No Video available! Check Wifi".
  void ShowVideo();
  bool CheckVideoAvailable() const;
  void RequestVideo() {}
  // The ad service granted a reward: the game that asked gets it at the end of this frame.
  void ReWardVideo();
  // A rewarded video ended without paying.
  void ReWardVideoFail();
  // The service's rewarded video ended (closed or skipped): nothing is owed any more.
  void RewardedVideoEnded();
  void GoToStore();
  void SaveLastInterstitialTime() { pacing.SaveLastInterstitialTime(); }
  float GetElapsedTimeSinceLastInterstitial() const {
    return static_cast<float>(pacing.GetElapsedTimeSinceLastInterstitial());
  }
  void ClearInterstitialCounter() { pacing.ClearInterstitialCounter(); }

  // The game a rewarded video was started for, while one is owed.
  std::optional<int> rewardOwedTo() const { return rewardOwedTo_; }
  // Calls the ad service made for the banner so far (once per run).
  bool bannerRequested() const { return bannerRequested_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AdsAll> instance_;
  std::optional<int> rewardOwedTo_;
  bool bannerRequested_ = false;
};

// Keeps its object across scene loads. The services on the object refuse
// duplicates themselves.
class DontDestroyOnload final : public engine::Component {
 public:
  void Awake() override;
};

// A pointer-down handler for native ad views; it does nothing.
class NativeAdClickHandler final : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {}
};
