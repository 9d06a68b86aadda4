#pragma once
// World-space shape queries that start from a collider component.
#include <vector>

#include "engine/object/object.h"
#include "engine/physics/query_filter.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_types.h"
#include "race/race_types.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace race {

struct CapsuleEnds {
  Vector3 point0{0}, point1{0};
  float radius = 0;
};

// The runner's probes see solid ground only: triggers on the ground layer are no floor.
inline engine::QueryFilter Solid(int mask) { return engine::QueryFilter{mask, engine::QueryTriggerInteraction::Ignore}; }

// The component of type T on the object a probe hit, or null.
template <class T>
T* On(const engine::RaycastHit& hit) {
  return hit.collider ? hit.collider->GetComponent<T>() : nullptr;
}

class PhysicsExtensions {
 public:
  // The capsule collider in its current world placement, as two end centres and a radius.
  static CapsuleEnds ToWorldSpaceCapsule(const engine::CapsuleCollider& capsule);
  static std::vector<engine::Ref<engine::Collider>> OverlapCapsule(const engine::CapsuleCollider& capsule, int layerMask,
                                                       engine::QueryTriggerInteraction queryTriggerInteraction);
};

}  // namespace race
