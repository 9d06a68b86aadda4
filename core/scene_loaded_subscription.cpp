#include "core/scene_loaded_subscription.h"

#include <utility>

#include "engine/object/world.h"

namespace core {

void SceneLoadedSubscription::Subscribe(std::function<void(engine::Scene, engine::LoadSceneMode)> listener) {
  Reset();
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  registry_ = &world->scenes();
  id_ = registry_->AddLoadedListener(std::move(listener));
}

void SceneLoadedSubscription::Reset() {
  // The registry belongs to the world that also owns the holder, so it outlives it.
  if (registry_) registry_->RemoveLoadedListener(id_);
  registry_ = nullptr;
  id_ = 0;
}

}  // namespace core
