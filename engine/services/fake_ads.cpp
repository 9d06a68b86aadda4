/*
 * Backs a scripted ad service whose calls are logged as text and whose events are queued through
 * the base class's Post. A show call puts at most one full-screen ad on screen and remembers its
 * placement; Close then turns that state into the matching events. The Emit methods post an event
 * without touching the on-screen state, so a test can also raise one with no ad showing.
 */
#include "engine/services/fake_ads.h"

#include <algorithm>

namespace engine {

int FakeAdMediation::CountCalls(std::string_view call) const {
  // Matches the whole recorded line, so a banner shown at position 2 is counted by "ShowBanner(2)"
  // and not by "ShowBanner".
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void FakeAdMediation::EmitRewardGranted(std::string placement, AdInfo info) {
  Post(AdEvent{AdEventKind::RewardGranted, std::move(placement), std::move(info)});
}
void FakeAdMediation::EmitRewardedVideoSkipped(std::string placement) {
  Post(AdEvent{AdEventKind::RewardedVideoSkipped, std::move(placement), {}});
}
void FakeAdMediation::EmitRewardedVideoClosed(std::string placement) {
  Post(AdEvent{AdEventKind::RewardedVideoClosed, std::move(placement), {}});
}
void FakeAdMediation::EmitInterstitialClosed(std::string placement) {
  Post(AdEvent{AdEventKind::InterstitialClosed, std::move(placement), {}});
}
void FakeAdMediation::EmitBannerLoaded() { Post(AdEvent{AdEventKind::BannerLoaded, {}, {}}); }

void FakeAdMediation::OnApplicationPause(bool paused) {
  calls_.push_back(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
}

void FakeAdMediation::ShowInterstitial(std::string_view placement) {
  calls_.push_back("ShowInterstitial");
  // The call is already logged at this point, so a refused show still counts as a call.
  if (!interstitialReady || showing_ != AdKind::None) return;
  showing_ = AdKind::Interstitial;
  showingPlacement_ = std::string(placement);
}

void FakeAdMediation::ShowRewardedVideo(std::string_view placement) {
  calls_.push_back("ShowRewardedVideo");
  if (!rewardedAvailable || showing_ != AdKind::None) return;
  showing_ = AdKind::RewardedVideo;
  showingPlacement_ = std::string(placement);
}

void FakeAdMediation::ShowBanner(BannerPosition position) {
  calls_.push_back("ShowBanner(" + std::to_string(static_cast<int>(position)) + ")");
  bannerVisible_ = true;
}

void FakeAdMediation::HideBanner() {
  calls_.push_back("HideBanner");
  bannerVisible_ = false;
}

void FakeAdMediation::Close() {
  if (!CanClose()) return;
  const AdKind closed = showing_;
  // Cleared before the events are posted, so showing() already reports None when they are
  // delivered.
  showing_ = AdKind::None;
  if (closed == AdKind::Interstitial) {
    EmitInterstitialClosed(showingPlacement_);
    return;
  }
  if (grantOnClose)
    EmitRewardGranted(showingPlacement_);
  else
    EmitRewardedVideoSkipped(showingPlacement_);
  // Posted after the outcome, so a listener learns of the reward or the skip before the close.
  EmitRewardedVideoClosed(showingPlacement_);
}

}  // namespace engine
