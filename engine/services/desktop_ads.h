#pragma once
// A simulated ad service for the desktop: ads "fill" after a load time, a
// full-screen ad stays on screen until closed (the front end draws it and
// its close control; headless it closes itself). A rewarded video pays when
// it is closed after playing to its end; closed before, it is skipped.

#include <string>

#include "engine/services/ad_mediation.h"

namespace engine {

struct DesktopAdSettings {
  float interstitialLoadSeconds = 2.0f;  // from LoadInterstitial to ready
  float rewardedLoadSeconds = 2.0f;      // from Init, and after each shown video, to available
  float bannerLoadSeconds = 1.0f;        // from ShowBanner to loaded
  bool neverFills = false;               // nothing ever becomes ready (the no-fill case)
  bool grantRewards = true;              // a video watched to its end pays; false: it always counts as skipped
  float rewardedVideoSeconds = 5.0f;     // how long a rewarded video plays before it has paid
  float closableAfterSeconds = 3.0f;     // an interstitial's close control appears this long after the show;
                                         // a rewarded video can be closed (skipped) at once
  float autoCloseSeconds = 5.0f;         // headless: the ad closes itself after this; <= 0 only Close() ends it
  std::string adNetwork = "desktop";
  std::string rewardName = "Reward";
  int rewardAmount = 1;
};

class DesktopAds final : public AdMediation {
 public:
  explicit DesktopAds(DesktopAdSettings settings = {}) : settings_(std::move(settings)) {}

  DesktopAdSettings& settings() { return settings_; }
  bool initialised() const { return initialised_; }
  bool paused() const { return paused_; }
  const std::string& appKey() const { return appKey_; }
  // Seconds the current full-screen ad has been on screen.
  double showingSeconds() const { return showingFor_; }
  // Seconds the current rewarded video still plays before it has paid; 0 once watched.
  double rewardRemainingSeconds() const;

  void ValidateIntegration() override;
  void Init(std::string_view appKey) override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  bool IsInterstitialReady() const override { return interstitial_.ready; }
  void LoadInterstitial() override;
  void ShowInterstitial(std::string_view placement) override;

  bool IsRewardedVideoAvailable() const override { return rewarded_.ready; }
  void ShowRewardedVideo(std::string_view placement) override;

  void ShowBanner(BannerPosition position) override;
  void HideBanner() override;
  bool IsBannerLoaded() const override { return banner_.ready; }
  bool IsBannerVisible() const override { return bannerVisible_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }

  AdKind showing() const override { return showing_; }
  bool CanClose() const override;
  void Close() override;

 protected:
  void Advance(double unscaledDelta) override;

 private:
  // One kind of ad on its way to ready: loading counts down while > 0.
  struct Fill {
    bool loading = false;
    bool ready = false;
    double remaining = 0;
  };
  void StartLoad(Fill& fill, float seconds);
  static bool Tick(Fill& fill, double dt);
  void Finish();

  DesktopAdSettings settings_;
  bool initialised_ = false;
  bool paused_ = false;
  std::string appKey_;
  Fill interstitial_, rewarded_, banner_;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  AdKind showing_ = AdKind::None;
  std::string showingPlacement_;
  double showingFor_ = 0;
};

}  // namespace engine
