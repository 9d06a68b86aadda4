/*
 * Runs line and ray casts in the physics world and copies each answer into a ProbeHit, so callers
 * need no physics types. Both casts share one conversion, and a miss comes back as a default
 * record with hit false.
 */
#include "character_kit/kit_probes.h"

#include <cmath>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_queries.h"

namespace character_kit {

namespace {

ProbeHit FromRaycastHit(const engine::RaycastHit& h) {
  ProbeHit out;
  // A missing collider means a miss; leaving here keeps the dereferences below valid.
  if (!h.collider) return out;
  out.hit = true;
  out.point = h.point;
  out.normal = h.normal;
  engine::GameObject& go = h.collider->gameObject();
  out.tag = go.tag();
  out.layer = go.layer();
  out.isTrigger = h.collider->isTrigger();
  // The object's own origin, not the point struck; the ladder code takes the offset between the
  // two for centring.
  out.objectPosition = go.transform().position();
  out.object = &go;
  return out;
}

}  // namespace

ProbeHit PhysicsProbes::Linecast(const engine::Vector3& from, const engine::Vector3& to, int layerMask) {
  return FromRaycastHit(engine::Physics::Linecast(from, to, {layerMask, engine::QueryTriggerInteraction::Collide}));
}

ProbeHit PhysicsProbes::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float length,
                                int layerMask) {
  return FromRaycastHit(
      engine::Physics::Raycast(origin, direction, length, {layerMask, engine::QueryTriggerInteraction::Collide}));
}

float SlopeAngle(const engine::Vector3& normal) {
  // Expects a unit normal: a y of 0.7071 gives about 45. The clamp keeps rounding such as
  // 1.0000001 from making acos return NaN.
  return std::acos(engine::Clamp(normal.y, -1.0f, 1.0f)) * 57.2958f;
}

}  // namespace character_kit
