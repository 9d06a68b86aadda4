#include "engine/services/ad_mediation.h"

namespace engine {

std::string_view AdEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::RewardGranted: return "RewardGranted";
    case AdEventKind::RewardedVideoSkipped: return "RewardedVideoSkipped";
    case AdEventKind::RewardedVideoClosed: return "RewardedVideoClosed";
    case AdEventKind::InterstitialClosed: return "InterstitialClosed";
    case AdEventKind::BannerLoaded: return "BannerLoaded";
  }
  return "Unknown";
}

void AdMediation::Pump(double unscaledDelta) {
  // Take the due events first: whatever Advance posts now belongs to this frame.
  std::vector<AdEvent> due = events_.TakeDue();
  Advance(unscaledDelta);
  for (const AdEvent& event : due) listeners_.Dispatch(event);
}

}  // namespace engine
