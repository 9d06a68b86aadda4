#pragma once
// The in-scene ad placement layer the ball-snake game reports to: its own
// pacing in front of the app-wide ad layer, the stored remove-ads state, and
// a pluggable provider (an AdsCaller picked at start by a selector).

#include <functional>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/object/component.h"
#include "shell/placement_counter.h"

namespace UniAds {

// The provider interface. The base shows nothing and answers "available";
// a rewarded ad it cannot show ends at once, unrewarded.
class AdsCaller : public engine::Component {
 public:
  std::function<void(bool)> onRewardedAdEnd;

  virtual bool BannerAvailable() const { return true; }
  virtual bool InterstitialAvailable() const { return true; }
  virtual bool RewardedAdAvailable() const { return true; }
  virtual void ShowInterstitial() {}
  virtual void ShowBanner(bool /*visible*/) {}
  virtual void DestroyBanner() {}
  virtual void ShowRewardedAd() { NotifyRewardAdEnd(false); }
  virtual void NotifyRewardAdEnd(bool success) {
    if (onRewardedAdEnd) onRewardedAdEnd(success);
  }
  virtual void Initialize() {}
  virtual void Terminate() {}

  void ShowRewardedAd(std::function<void(bool)> callback) {
    onRewardedAdEnd = std::move(callback);
    ShowRewardedAd();
  }
};

class AdsCallManager final : public engine::Component {
 public:
  static AdsCallManager* Instance() { return instance_.get(); }

  bool editor_rewardedAdAvailable = true;
  bool editor_interstitialAvailable = true;

  AdsCaller* Caller() const { return caller_.get(); }
  void Select(AdsCaller* caller);
  bool BannerAvailable() const;
  bool InterstitialAvailable() const;
  bool RewardedAdAvailable() const;
  void ShowInterstitial();
  void ShowBanner(bool visible);
  void DestroyBanner();
  void ShowRewardedAd(std::function<void(bool)> onRewardedAdEnd);
  void OnRewardedAdEnd(bool success);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AdsCallManager> instance_;
  engine::Ref<AdsCaller> caller_;
  std::function<void(bool)> onRewardAdEnd_;
};

// Picks the AdsCaller on its own object at start when ShouldSelect holds.
class AdsCallerSelector : public engine::Component {
 public:
  bool editor_forceSelect = false;
  virtual bool ShouldSelect() const { return false; }
  void Start() override;
};

class AdsCallerSelector_Always final : public AdsCallerSelector {
 public:
  bool ShouldSelect() const override { return true; }
};

class AdsCallerSelector_ByRuntimePlatform final : public AdsCallerSelector {
 public:
  std::vector<std::string> runtimePlatforms;
  bool invert = false;
  // The platform this runs on, as the selector compares it.
  static std::string CurrentPlatform();
  bool ShouldSelect() const override;
};

class RemoveAdsManager final : public engine::Component {
 public:
  static constexpr const char* adsRemoved_saveKey = "AdsRemoved";
  static RemoveAdsManager* Instance() { return instance_.get(); }
  static inline core::Event<> onRemoveAds;
  static inline bool debug_ForceRemoveAds = false;

  bool adsRemoved = false;
  bool AdsRemoved() const { return adsRemoved || debug_ForceRemoveAds; }
  static bool AdsRemovedSave();
  static void SetAdsRemovedSave(bool removed);
  void RemoveAds();

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<RemoveAdsManager> instance_;
};

class AdsManager final : public engine::Component {
 public:
  static AdsManager* Instance() { return instance_.get(); }
  static inline core::Event<bool> onRewardedAdEnd;
  static inline core::Event<bool> onShowBanner;
  static constexpr const char* firstInterstitial_keySave = PlacementCounter::firstInterstitial_keySave;

  PlacementCounter counter;

  void NotifyInterstitialPlacementOpportunity();
  // Always true: callers rely on no result.
  bool ShowInterstitial();
  void ShowRewardedAd(std::function<void(bool)> callback);
  bool RewardedAdAvailable() const;
  void ShowBanner(bool visible);
  float GetElapsedTimeSinceLastInterstitial() const {
    return static_cast<float>(counter.GetElapsedTimeSinceLastInterstitial());
  }
  void SaveLastInterstitialTime() { counter.SaveLastInterstitialTime(); }
  void ClearInterstitialCounter() { counter.ClearInterstitialCounter(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRewardedAdEnd(bool success);
  void OnRemoveAds();
  static bool Removed();

  static inline engine::Ref<AdsManager> instance_;
  std::function<void(bool)> _onRewardedAdEnd;
  core::ListenerId removeAdsListener_ = 0;
  bool registered_ = false;
};

}  // namespace UniAds

namespace UniRate::Ads {

// A rate opportunity that did not prompt becomes an interstitial opportunity.
class InterstitialPlacementAfterRateOpportunity final : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAfterRateOpportunity();
  core::ListenerId listener_ = 0;
  bool subscribed_ = false;
};

}  // namespace UniRate::Ads
