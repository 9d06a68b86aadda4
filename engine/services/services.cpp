/*
 * Decides which implementation answers each service request and drives the ad and network services
 * once per frame. Each member is resolved separately: the current world's set first, then the
 * process-wide set, then a default built on first use. A partly filled set therefore overrides
 * only the services it names.
 */
#include "engine/services/services.h"

#include <memory>

#include "engine/services/curl_network.h"
#include "engine/services/desktop_ads.h"
#include "engine/time/time.h"

namespace engine {
namespace {

ServiceSet g_installed;

// Built lazily, so a run that never asks for the network never starts a web client.
struct Defaults {
  std::unique_ptr<DesktopAds> ads;
  std::unique_ptr<JsonLinesAnalytics> analytics;
  std::unique_ptr<DesktopDevice> device;
  std::unique_ptr<DesktopUrlOpener> urls;
  std::unique_ptr<CurlNetwork> network;
};
Defaults& TheDefaults() {
  static Defaults defaults;
  return defaults;
}

// Null when no world is current; callers then skip the per-world set.
ServicesPump* CurrentPump() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetSubsystem<ServicesPump>() : nullptr;
}

// The member pointer selects the same slot in both sets, so a single template serves all five
// accessors.
template <class Interface, class Default>
Interface& Resolve(Interface* ServiceSet::*member, std::unique_ptr<Default>& fallback) {
  if (ServicesPump* pump = CurrentPump(); pump && pump->worldSet.*member) return *(pump->worldSet.*member);
  if (g_installed.*member) return *(g_installed.*member);
  if (!fallback) fallback = std::make_unique<Default>();
  return *fallback;
}

}  // namespace

AdMediation& Services::ads() { return Resolve(&ServiceSet::ads, TheDefaults().ads); }
Analytics& Services::analytics() { return Resolve(&ServiceSet::analytics, TheDefaults().analytics); }
DeviceBridge& Services::device() { return Resolve(&ServiceSet::device, TheDefaults().device); }
UrlOpener& Services::urls() { return Resolve(&ServiceSet::urls, TheDefaults().urls); }
Network& Services::network() { return Resolve(&ServiceSet::network, TheDefaults().network); }

// Callers keep the returned set to restore it later, as FakeServices does in its destructor.
ServiceSet Services::Install(const ServiceSet& set) { return std::exchange(g_installed, set); }

void Services::ResetDefaults() {
  if (World::CurrentOrNull()) return;
  // Destroys the old defaults, so references obtained from them earlier become invalid.
  TheDefaults() = Defaults{};
}
const ServiceSet& Services::Installed() { return g_installed; }

void Services::InstallForWorld(World& world, const ServiceSet& set) {
  world.GetSubsystem<ServicesPump>().worldSet = set;
}

void Services::Pump(double unscaledDelta) {
  // Only services somebody has: pumping must not bring a default into being.
  const ServicesPump* pump = CurrentPump();
  AdMediation* ads = pump && pump->worldSet.ads ? pump->worldSet.ads : g_installed.ads;
  // Reads the pointer without building anything; it stays null until ads() has had to fall back to
  // the default.
  if (!ads) ads = TheDefaults().ads.get();
  Network* network = pump && pump->worldSet.network ? pump->worldSet.network : g_installed.network;
  if (!network) network = TheDefaults().network.get();
  if (ads) ads->Pump(unscaledDelta);
  if (network) network->Pump();
}

// Uses unscaled time, so ad loading and display timers don't follow the game's time scale.
void ServicesPump::EndFrame() { Services::Pump(Time::unscaledDeltaTime()); }

}  // namespace engine
