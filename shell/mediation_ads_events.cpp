/*
 * Links the ad mediation service to the ad layer and the overlay. Awake claims the single
 * instance, and a copy whose claim fails is marked refused and then neither starts the service,
 * subscribes nor forwards pauses. The accepted one initialises the service in Start, and its
 * listener hands each event to OnAdEvent, which routes it by kind.
 */
#include "shell/mediation_ads_events.h"

#include <string>

#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/services/services.h"
#include "shell/ads_all.h"
#include "shell/my_ads.h"
#include "shell/shell_settings.h"

namespace {
constexpr const char* kEngineVersion = "collection engine 1.0";
}

// The claim has to be settled before OnEnable and Start run, since both read refused_ to decide
// whether to act.
void MediationAdsEvents::Awake() { refused_ = !core::ClaimStaticInstance(instance_, *this); }

void MediationAdsEvents::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void MediationAdsEvents::Start() {
  if (refused_) return;
  engine::AdMediation& ads = engine::Services::ads();
  ads.ValidateIntegration();
  engine::Log::Info(std::string("MediationAdsEvents: engine version ") + kEngineVersion);
  ads.Init(shell::Settings().adServiceAppKey);
}

// One subscription while enabled, none after: a second copy, or a disabled
// one, never hears a reward and so never pays it twice.
void MediationAdsEvents::OnEnable() {
  if (refused_ || listenerId_ != 0) return;
  // The callback keeps a Ref and tests it at each event; a raw pointer to this could dangle if an
  // event came after the component was destroyed.
  engine::Ref<MediationAdsEvents> self(this);
  listenerId_ = engine::Services::ads().AddListener([self](const engine::AdEvent& event) {
    if (MediationAdsEvents* listener = self.get()) listener->OnAdEvent(event);
  });
}

void MediationAdsEvents::OnDisable() {
  if (listenerId_ == 0) return;
  engine::Services::ads().RemoveListener(listenerId_);
  // Zero stands for not subscribed: it makes a repeated disable do nothing and lets the next
  // OnEnable subscribe again.
  listenerId_ = 0;
}

void MediationAdsEvents::OnApplicationPause(bool paused) {
  if (!refused_) engine::Services::ads().OnApplicationPause(paused);
}

void MediationAdsEvents::OnAdEvent(const engine::AdEvent& event) {
  switch (event.kind) {
    case engine::AdEventKind::RewardGranted:
      if (AdsAll* ads = AdsAll::Instance()) ads->ReWardVideo();
      engine::Log::Info("MediationAdsEvents: reward granted, placement " + event.placement +
                        " ad " + event.info.adNetwork + " " + event.info.rewardName + " " +
                        std::to_string(event.info.rewardAmount));
      break;
    case engine::AdEventKind::BannerLoaded:
      if (MyAds* overlay = MyAds::instance()) overlay->HideBanner();
      engine::Log::Info("MediationAdsEvents: banner loaded");
      break;
    case engine::AdEventKind::RewardedVideoSkipped:
    case engine::AdEventKind::RewardedVideoClosed:
      // A skipped and a closed video end the same way for the ad layer; the reward itself travels
      // only through RewardGranted.
      if (AdsAll* ads = AdsAll::Instance()) ads->RewardedVideoEnded();
      engine::Log::Info(std::string("MediationAdsEvents: ") + std::string(engine::AdEventKindName(event.kind)));
      break;
    default:
      engine::Log::Info(std::string("MediationAdsEvents: ") + std::string(engine::AdEventKindName(event.kind)));
      break;
  }
}
