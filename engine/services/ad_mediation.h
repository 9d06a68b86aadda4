#pragma once
// The ad mediation service: interstitials, rewarded videos and a bottom
// banner. Shows return at once; what came of them (a reward, a close, a
// loaded banner) arrives as an event on a later frame, from Pump.

#include <string>
#include <string_view>

#include "engine/services/deferred_events.h"

namespace engine {

enum class AdEventKind {
  RewardGranted,         // a rewarded video was watched to its end
  RewardedVideoSkipped,  // closed before the reward
  RewardedVideoClosed,   // after RewardGranted or RewardedVideoSkipped
  InterstitialClosed,
  BannerLoaded,
};
std::string_view AdEventKindName(AdEventKind kind);

// What the service tells about the ad that paid a reward.
struct AdInfo {
  std::string adNetwork;
  std::string adUnit;
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdEvent {
  AdEventKind kind = AdEventKind::InterstitialClosed;
  std::string placement;
  AdInfo info;
};

enum class AdKind { None, Interstitial, RewardedVideo };

// The service's banner positions, by their numbers.
enum class BannerPosition { Top = 1, Bottom = 2 };

class AdMediation {
 public:
  using Listener = std::function<void(const AdEvent&)>;

  virtual ~AdMediation() = default;

  virtual void ValidateIntegration() = 0;
  virtual void Init(std::string_view appKey) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(std::string_view placement = {}) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(std::string_view placement = {}) = 0;

  // Loads a banner of the service's smart size and shows it once loaded.
  virtual void ShowBanner(BannerPosition position = BannerPosition::Bottom) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual bool IsBannerVisible() const = 0;

  // The full-screen ad on screen, for the front end to draw; None when none shows.
  virtual AdKind showing() const = 0;
  // Whether the ad's close control is offered yet.
  virtual bool CanClose() const = 0;
  // The player closed the ad (the front end's close control). Ignored while it cannot close.
  virtual void Close() = 0;

  int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
  void RemoveListener(int id) { listeners_.Remove(id); }
  size_t listenerCount() const { return listeners_.size(); }
  size_t pendingEvents() const { return events_.pending(); }

  // Once per frame (the services pump does it): moves the service on by
  // `unscaledDelta` seconds and hands out the events of earlier frames.
  void Pump(double unscaledDelta);

 protected:
  virtual void Advance(double /*unscaledDelta*/) {}
  void Post(AdEvent event) { events_.Post(std::move(event)); }

 private:
  DeferredEvents<AdEvent> events_;
  ListenerList<const AdEvent&> listeners_;
};

}  // namespace engine
