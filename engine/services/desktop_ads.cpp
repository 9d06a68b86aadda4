/*
 * Simulates an ad service with timers. Loads count down in Advance and turn a Fill ready; a show
 * uses up that readiness and starts a clock, and Close or the auto-close limit ends the ad through
 * Finish. Results are posted as events, which the base class's Pump delivers on a later frame.
 */
#include "engine/services/desktop_ads.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

void DesktopAds::ValidateIntegration() { Log::Info("Ads: desktop simulation, integration valid"); }

void DesktopAds::Init(std::string_view appKey) {
  if (initialised_) return;
  initialised_ = true;
  appKey_ = std::string(appKey);
  Log::Info("Ads: started");
  // Rewarded videos load on their own once the service runs; interstitials wait to be asked.
  StartLoad(rewarded_, settings_.rewardedLoadSeconds);
}

void DesktopAds::StartLoad(Fill& fill, float seconds) {
  // Repeated requests neither restart a countdown nor replace an ad that is ready.
  if (fill.ready || fill.loading) return;
  fill.loading = true;
  fill.remaining = seconds;
}

// True only on the tick that completes the load. With 1 second remaining and ticks of 0.4, the
// third one does it.
bool DesktopAds::Tick(Fill& fill, double dt) {
  if (!fill.loading) return false;
  fill.remaining -= dt;
  if (fill.remaining > 0) return false;
  fill.loading = false;
  fill.ready = true;
  return true;
}

void DesktopAds::LoadInterstitial() {
  if (!initialised_) {
    Log::Warning("Ads: LoadInterstitial before Init is ignored");
    return;
  }
  StartLoad(interstitial_, settings_.interstitialLoadSeconds);
}

void DesktopAds::ShowInterstitial(std::string_view placement) {
  if (showing_ != AdKind::None || !interstitial_.ready) {
    Log::Warning("Ads: interstitial show failed: none ready");
    return;
  }
  // The ad is used up here, and nothing reloads it until LoadInterstitial is called again.
  interstitial_.ready = false;
  showing_ = AdKind::Interstitial;
  showingPlacement_ = std::string(placement);
  showingFor_ = 0;
}

void DesktopAds::ShowRewardedVideo(std::string_view placement) {
  if (showing_ != AdKind::None || !rewarded_.ready) {
    Log::Warning("Ads: rewarded video show failed: none available");
    return;
  }
  rewarded_.ready = false;
  showing_ = AdKind::RewardedVideo;
  showingPlacement_ = std::string(placement);
  showingFor_ = 0;
}

void DesktopAds::ShowBanner(BannerPosition position) {
  if (!initialised_) {
    Log::Warning("Ads: ShowBanner before Init is ignored");
    return;
  }
  bannerPosition_ = position;
  bannerVisible_ = true;
  // Does nothing once the banner is loaded, so showing it again after HideBanner posts no second
  // BannerLoaded.
  StartLoad(banner_, settings_.bannerLoadSeconds);
}

void DesktopAds::HideBanner() { bannerVisible_ = false; }

bool DesktopAds::CanClose() const {
  // A rewarded video can be closed at any time, at the cost of the reward if it is too early.
  if (showing_ == AdKind::RewardedVideo) return true;
  return showing_ != AdKind::None && showingFor_ >= settings_.closableAfterSeconds;
}

double DesktopAds::rewardRemainingSeconds() const {
  if (showing_ != AdKind::RewardedVideo) return 0;
  // For a 30 second video shown for 12 this gives 18; past the end it stays at 0.
  return std::max(0.0, settings_.rewardedVideoSeconds - showingFor_);
}

void DesktopAds::Close() {
  if (!CanClose()) return;
  Finish();
}

void DesktopAds::Finish() {
  const AdKind closed = showing_;
  // Cleared after the copy above, which the rest of the method uses to tell which ad ended.
  showing_ = AdKind::None;
  AdEvent event;
  event.placement = showingPlacement_;
  if (closed == AdKind::Interstitial) {
    event.kind = AdEventKind::InterstitialClosed;
    Post(event);
    return;
  }
  // With grantRewards off, even a video watched to its end counts as skipped.
  if (settings_.grantRewards && showingFor_ >= settings_.rewardedVideoSeconds) {
    event.kind = AdEventKind::RewardGranted;
    event.info = AdInfo{settings_.adNetwork, "rewarded", settings_.rewardName, settings_.rewardAmount};
  } else {
    event.kind = AdEventKind::RewardedVideoSkipped;
  }
  // The outcome is posted before the close event, and queue order is kept, so listeners know about
  // the reward by the time they hear of the close.
  Post(event);
  Post(AdEvent{AdEventKind::RewardedVideoClosed, showingPlacement_, {}});
  StartLoad(rewarded_, settings_.rewardedLoadSeconds);
}

void DesktopAds::Advance(double dt) {
  if (dt <= 0) return;
  // The ad on screen plays on while the app beneath is paused (it is what pauses it).
  if (showing_ != AdKind::None) {
    showingFor_ += dt;
    if (settings_.autoCloseSeconds > 0 && showingFor_ >= settings_.autoCloseSeconds) Finish();
  }
  // Pausing or neverFills freezes the countdowns: loads stay in progress and keep their remaining
  // time.
  if (paused_ || settings_.neverFills) return;
  Tick(interstitial_, dt);
  Tick(rewarded_, dt);
  if (Tick(banner_, dt)) Post(AdEvent{AdEventKind::BannerLoaded, {}, {}});
}

}  // namespace engine
