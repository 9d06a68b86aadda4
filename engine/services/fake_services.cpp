#include "engine/services/fake_services.h"

namespace engine {

FakeServices::FakeServices() { previous_ = Services::Install(set()); }

FakeServices::FakeServices(World& world) : world_(&world) { Services::InstallForWorld(world, set()); }

FakeServices::~FakeServices() {
  if (!world_) {
    Services::Install(previous_);
    return;
  }
  // The world may already be gone in a test that ends it early; only touch it while it is current.
  if (World::CurrentOrNull() == world_) Services::InstallForWorld(*world_, {});
}

ServiceSet FakeServices::set() { return {&ads, &analytics, &device, &urls, &network}; }

}  // namespace engine
