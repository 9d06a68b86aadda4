#pragma once
// Where game code finds the platform services:
//   engine::Services::ads().ShowInterstitial();
//   engine::Services::analytics().LogEvent("Game", "PlaySnake", "Click");
// The front end installs the desktop implementations it configured; a test
// installs fakes for its world (FakeServices). Whatever is not installed
// falls back to a built-in desktop default that opens nothing and keeps no
// files. Using a service from inside a world hooks the per-frame pump into
// that world, so results arrive without anyone having to remember to pump.

#include "engine/object/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "engine/services/device_bridge.h"
#include "engine/services/network.h"
#include "engine/services/url_opener.h"

namespace engine {

// Not owned: whoever installs a set keeps it alive while it is installed.
struct ServiceSet {
  AdMediation* ads = nullptr;
  Analytics* analytics = nullptr;
  DeviceBridge* device = nullptr;
  UrlOpener* urls = nullptr;
  Network* network = nullptr;
};

class Services {
 public:
  static AdMediation& ads();
  static Analytics& analytics();
  static DeviceBridge& device();
  static UrlOpener& urls();
  static Network& network();

  // The process-wide set; returns the one installed before. Null members fall back to the defaults.
  static ServiceSet Install(const ServiceSet& set);
  // Drops the desktop defaults made so far (they are made again when next needed); only
  // while no world is alive, since the objects of a world may hold on to them.
  static void ResetDefaults();
  static const ServiceSet& Installed();
  // For one world only: while it is current, its members win over the process-wide set.
  static void InstallForWorld(World& world, const ServiceSet& set);

  // The frame's service work: the ad service moves on and delivers its
  // events, web requests move on. The pump subsystem calls it at the end
  // of every frame; code without a world may call it by hand.
  static void Pump(double unscaledDelta);
};

// The per-world part: the world's own service set, and the end-of-frame pump.
class ServicesPump final : public Subsystem {
 public:
  int order() const override { return 1000; }
  void EndFrame() override;
  ServiceSet worldSet;
};

}  // namespace engine
