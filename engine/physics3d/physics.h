/*
 * Gives game code one static entry point to the current 3D world: its settings, a manual step and
 * the spatial queries. The caller picks a query by the answer needed: a cast sweeps a ray or shape
 * along a direction, an Overlap call lists the colliders in a place, and a Check call only says
 * yes or no. Each query ends in a layer mask and a trigger mode, both with defaults. Code that
 * moves transforms and queries them before the next step calls SyncTransforms in between. Stepping
 * by hand takes SetAutoSimulation(false) first, then Simulate.
 */
#pragma once
// The 3D physics settings and queries of the current world, as the game code calls them.

#include <vector>

#include "engine/math/math.h"
#include "engine/physics3d/physics_types.h"

namespace engine {

// A forward declaration is enough because only pointers to Collider appear here; code that looks
// inside an overlap result includes collider.h itself.
class Collider;

// Everything is static, so there is no object to create or keep, and a setting changed here is
// seen by every caller that shares the current world.
class Physics {
 public:
  // A mask has one bit per layer, so this is the mask 4 for layer 2, not the layer number. Passing
  // a plain layer number as a mask selects the wrong layers: 3 is binary 11 and means layers 0 and
  // 1.
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  // Every layer but "Ignore Raycast": the default mask of every query.
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  // All 32 bits set, which also takes in the layer that the default mask leaves out.
  static constexpr int AllLayers = ~0;

  // Returned by value, so changing the result does nothing to the world; a new value has to go
  // through SetGravity.
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Off: the frame loop does not step; Simulate does.
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
  // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (true by default).
  static bool queriesHitTriggers();
  // Sets the fallback for the whole world; a query that passes something other than UseGlobal
  // decides for itself.
  static void SetQueriesHitTriggers(bool on);
  // One step by hand, events included; only while autoSimulation is off.
  static void Simulate(float step);
  // Makes transforms moved since the last step visible to queries now.
  static void SyncTransforms();

  // The two-argument call switches the pair off; restoring it takes an explicit false as the third
  // argument.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  using QTI = QueryTriggerInteraction;

  // Casts that take a RaycastHit fill it on a hit and empty it on a miss.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // The hit parameter is a non-const reference without a default, so passing a RaycastHit variable
  // is what selects this overload.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // The distance comes before the mask, and an int converts silently to float: Raycast(ray, 1 <<
  // 8) means a reach of 256 with the default mask, not a test of layer 8. Give the distance
  // explicitly whenever a mask follows.
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // Nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                            QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // The second argument is an end point, not a direction, so the segment sets the reach and there
  // is no maxDistance. From (1,0,0) to (1,0,5) the test covers 5 units along z.
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);

  // With a separate origin and direction there is only this form, which needs a RaycastHit; the
  // forms taking a Ray come with and without one.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);
  // Radius and maxDistance are neighbouring floats, so swapping them compiles; the radius comes
  // first.
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                               QTI triggers = QTI::UseGlobal);
  // Sizes are half extents: a box of 1 by 2 by 3 is passed as (0.5, 1, 1.5). Orientation stands
  // before maxDistance, so a call that limits the distance has to give the orientation too,
  // IdentityQuaternion() for an unturned box.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation = IdentityQuaternion(), float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = IdentityQuaternion(), float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation = IdentityQuaternion(),
                                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                                            QTI triggers = QTI::UseGlobal);
  // point1 and point2 are the centres of the capsule's end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  // The full length of the capsule is the distance between the points plus twice the radius:
  // points 1 apart with radius 0.5 make a capsule 2 long.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance = kInfinity,
                                                int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);

  // Colliders overlapping the shape, in the order they joined the world.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // Takes half extents, as BoxCast does, but no direction, since nothing is swept.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = IdentityQuaternion(),
                                           int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // The Check calls answer only whether something overlaps, for callers that have no use for the
  // colliders themselves.
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                           int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = IdentityQuaternion(), int layerMask = DefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);
};

}  // namespace engine
