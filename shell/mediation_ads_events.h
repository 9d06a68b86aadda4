#pragma once
// Starts the ad mediation service, forwards pause and resume, and listens to
// its events: a granted reward goes to the ad layer, a loaded service banner
// hides the own banner slot, everything else is logged.

#include "engine/object/component.h"
#include "engine/services/ad_mediation.h"

class MediationAdsEvents final : public engine::Component {
 public:
  static MediationAdsEvents* instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void OnAdEvent(const engine::AdEvent& event);
  bool listening() const { return listenerId_ != 0; }

 private:
  static inline engine::Ref<MediationAdsEvents> instance_;
  int listenerId_ = 0;
  bool refused_ = false;
};
