#pragma once
// Every platform service as a recording fake, installed for as long as this
// object lives: for one world, or process-wide.
//   engine::testing::TestWorld tw;
//   engine::FakeServices fakes(tw.world());
//   fakes.ads.rewardedAvailable = true;

#include "engine/services/analytics.h"
#include "engine/services/device_bridge.h"
#include "engine/services/fake_ads.h"
#include "engine/services/network.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"

namespace engine {

class FakeServices {
 public:
  // Process-wide; the previous set comes back at destruction.
  FakeServices();
  // For this world only; the world must outlive this object's use.
  explicit FakeServices(World& world);
  ~FakeServices();
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  ServiceSet set();

  FakeAdMediation ads;
  FakeAnalytics analytics;
  FakeDeviceBridge device;
  FakeUrlOpener urls;
  FakeNetwork network;

 private:
  World* world_ = nullptr;
  ServiceSet previous_;
};

}  // namespace engine
