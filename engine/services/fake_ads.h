#pragma once
// The ad service for tests: readiness is whatever the test sets, every call
// is recorded as a line ("ShowBanner(2)"), and the test makes the service's
// events happen, delivered like the real ones on a later frame.

#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"

namespace engine {

class FakeAdMediation final : public AdMediation {
 public:
  bool interstitialReady = false;
  bool rewardedAvailable = false;
  bool bannerLoaded = false;
  // What closing a shown rewarded video reports: granted, else skipped.
  bool grantOnClose = true;
  bool closable = true;

  const std::vector<std::string>& calls() const { return calls_; }
  int CountCalls(std::string_view call) const;
  void ClearCalls() { calls_.clear(); }

  void EmitRewardGranted(std::string placement = "DefaultRewardedVideo", AdInfo info = {});
  void EmitRewardedVideoSkipped(std::string placement = "DefaultRewardedVideo");
  void EmitRewardedVideoClosed(std::string placement = "DefaultRewardedVideo");
  void EmitInterstitialClosed(std::string placement = {});
  void EmitBannerLoaded();
  void Emit(AdEvent event) { Post(std::move(event)); }

  void ValidateIntegration() override { calls_.push_back("ValidateIntegration"); }
  void Init(std::string_view appKey) override { calls_.push_back("Init(" + std::string(appKey) + ")"); }
  void OnApplicationPause(bool paused) override;

  bool IsInterstitialReady() const override { return interstitialReady; }
  void LoadInterstitial() override { calls_.push_back("LoadInterstitial"); }
  void ShowInterstitial(std::string_view placement) override;

  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo(std::string_view placement) override;

  void ShowBanner(BannerPosition position) override;
  void HideBanner() override;
  bool IsBannerLoaded() const override { return bannerLoaded; }
  bool IsBannerVisible() const override { return bannerVisible_; }

  AdKind showing() const override { return showing_; }
  bool CanClose() const override { return showing_ != AdKind::None && closable; }
  void Close() override;

 private:
  std::vector<std::string> calls_;
  bool bannerVisible_ = false;
  AdKind showing_ = AdKind::None;
  std::string showingPlacement_;
};

}  // namespace engine
