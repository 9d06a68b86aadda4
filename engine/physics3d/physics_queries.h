#pragma once
// The 3D physics settings and queries of the current world, as the game code
// calls them. Every query takes an optional QueryFilter (layer mask, triggers)
// last and returns its result by value; see engine/physics/query_filter.h.

#include <vector>

#include "engine/math/math.h"
#include "engine/object/object.h"
#include "engine/physics/query_filter.h"
#include "engine/physics3d/physics_types.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = kIgnoreRaycastLayerMask;
  // Every layer but "Ignore Raycast": the default mask of every query.
  static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
  static constexpr int AllLayers = ~0;

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Off: the frame loop does not step; Simulate does.
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
  // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (true by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  // One step by hand, events included; only while autoSimulation is off.
  static void Simulate(float step);
  // Makes transforms moved since the last step visible to queries now.
  static void SyncTransforms();

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  using QTI = QueryTriggerInteraction;

  // Casts return the nearest hit, or an empty hit (false) on a miss.
  static RaycastHit Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                            const QueryFilter& filter = {});
  static RaycastHit Raycast(const Ray& ray, float maxDistance = kInfinity, const QueryFilter& filter = {});
  // Nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, const QueryFilter& filter = {});
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            const QueryFilter& filter = {});
  static RaycastHit Linecast(const Vector3& start, const Vector3& end, const QueryFilter& filter = {});

  static RaycastHit SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                               float maxDistance = kInfinity, const QueryFilter& filter = {});
  static RaycastHit SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                               const QueryFilter& filter = {});
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity, const QueryFilter& filter = {});
  static RaycastHit BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                            const Quaternion& orientation = IdentityQuaternion(), float maxDistance = kInfinity,
                            const QueryFilter& filter = {});
  static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction,
                                            const Quaternion& orientation = IdentityQuaternion(),
                                            float maxDistance = kInfinity, const QueryFilter& filter = {});
  // point1 and point2 are the centres of the capsule's end spheres.
  static RaycastHit CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                float maxDistance = kInfinity, const QueryFilter& filter = {});
  static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance = kInfinity,
                                                const QueryFilter& filter = {});

  // Colliders overlapping the shape, in the order they joined the world.
  static std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius,
                                                  const QueryFilter& filter = {});
  static std::vector<Ref<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation = IdentityQuaternion(),
                                               const QueryFilter& filter = {});
  static std::vector<Ref<Collider>> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                   const QueryFilter& filter = {});
  static bool CheckSphere(const Vector3& position, float radius, const QueryFilter& filter = {});
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius, const QueryFilter& filter = {});
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = IdentityQuaternion(), const QueryFilter& filter = {});
};

}  // namespace engine
