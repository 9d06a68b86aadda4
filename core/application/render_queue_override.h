#pragma once
// Keeps a material's render queue at a set value, written only when it differs.

#include <memory>

#include "engine/object/component.h"

namespace engine {
class Material;
}

namespace UniApplication {

// The queue of this object's renderer's shared material, or of its own material instance.
class RenderQueueOverride : public engine::Component {
 public:
  int renderQueue = 3000;
  bool useSharedMaterial = true;

  void Update() override;
};

// The queue of the given material.
class RenderQueueOverride_Material : public engine::Component {
 public:
  int renderQueue = 3000;
  std::shared_ptr<engine::Material> material;

  void Update() override;
};

}  // namespace UniApplication
