/*
 * Converts a capsule collider into world-space end centres and a radius, and uses that shape for
 * an overlap query. The query does not filter out the capsule's own collider, so callers must be
 * ready to find it in the result.
 */
#include "race/physics_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"

namespace race {

CapsuleEnds PhysicsExtensions::ToWorldSpaceCapsule(const engine::CapsuleCollider& capsule) {
  const engine::Transform& t = capsule.transform();
  const Vector3 center = t.TransformPoint(capsule.center());
  const Vector3 scale = t.lossyScale();
  // A mirrored object has a negative scale, which must not give a negative radius or height.
  const Vector3 s(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
  float radius = 0, height = 0;
  Vector3 axis(0);
  switch (capsule.direction()) {
    case 0:
      radius = capsule.radius() * std::max(s.y, s.z);
      height = capsule.height() * s.x;
      axis = t.right();
      break;
    case 2:
      radius = capsule.radius() * std::max(s.x, s.y);
      height = capsule.height() * s.z;
      axis = t.forward();
      break;
    default:
      radius = capsule.radius() * std::max(s.x, s.z);
      height = capsule.height() * s.y;
      axis = t.up();
      break;
  }
  // A capsule of height 2 and radius 0.5 gets end centres 0.5 either side of its centre. When the
  // height is less than the diameter, both ends fall on the centre and the shape is a sphere.
  if (height < 2 * radius) axis = Vector3(0);
  const Vector3 half = axis * (height / 2 - radius);
  return {center + half, center - half, radius};
}

std::vector<engine::Ref<engine::Collider>> PhysicsExtensions::OverlapCapsule(const engine::CapsuleCollider& capsule, int layerMask,
                                                                 engine::QueryTriggerInteraction triggers) {
  const CapsuleEnds ends = ToWorldSpaceCapsule(capsule);
  return engine::Physics::OverlapCapsule(ends.point0, ends.point1, ends.radius, engine::QueryFilter{layerMask, triggers});
}

}  // namespace race
