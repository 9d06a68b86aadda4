#pragma once
// A scene-loaded listener that removes itself when its holder dies, so a
// destroyed object is never called on a later load.

#include <functional>

#include "engine/scene/scene_manager.h"

namespace core {

class SceneLoadedSubscription {
 public:
  SceneLoadedSubscription() = default;
  ~SceneLoadedSubscription() { Reset(); }
  SceneLoadedSubscription(const SceneLoadedSubscription&) = delete;
  SceneLoadedSubscription& operator=(const SceneLoadedSubscription&) = delete;

  // Replaces any earlier subscription of this holder.
  void Subscribe(std::function<void(engine::Scene, engine::LoadSceneMode)> listener);
  void Reset();
  bool active() const { return registry_ != nullptr; }

 private:
  engine::SceneRegistry* registry_ = nullptr;
  int id_ = 0;
};

}  // namespace core
