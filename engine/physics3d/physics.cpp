/*
 * Offers the physics world as static functions and holds no state of its own: each call looks up
 * the current PhysicsWorld3D and forwards to it. Rays go to Raycast or RaycastAll, while spheres,
 * boxes and capsules are first wrapped in a QueryShape and passed to ShapeCast, ShapeCastAll,
 * Overlap or Check. A new shape therefore needs a QueryShape factory and thin wrappers here, not a
 * new query path. Filters pass through unchanged, and Simulate alone can refuse a call.
 */
#include "engine/physics3d/physics.h"

#include "engine/log/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_world.h"

namespace engine {

namespace {

// Looked up anew on each call, so a change of current world takes effect at once. Settings made
// through this class go to the world that is current at that moment.
PhysicsWorld3D& W() { return PhysicsWorld3D::Current(); }

}  // namespace

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::autoSimulation() { return W().autoSimulation(); }
void Physics::SetAutoSimulation(bool on) { W().SetAutoSimulation(on); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool on) { W().SetQueriesHitTriggers(on); }

// Steps the world by hand. Automatic simulation has to be switched off first with
// SetAutoSimulation(false); otherwise the call logs an error and leaves the world unstepped, since
// manual steps would come on top of the automatic ones.
void Physics::Simulate(float step) {
  // Held in a reference so that the check and the step act on the same world.
  PhysicsWorld3D& w = W();
  if (w.autoSimulation()) {
    Log::Error("Physics.Simulate can only be called when automatic simulation is off");
    return;
  }
  w.Simulate(step);
}

void Physics::SyncTransforms() { W().SyncTransforms(); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return W().GetIgnoreLayerCollision(a, b); }

RaycastHit Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            const QueryFilter& f) {
  return W().Raycast(origin, direction, maxDistance, f);
}
// The ray overloads only unpack origin and direction, so both forms give the same result for the
// same values.
RaycastHit Physics::Raycast(const Ray& ray, float maxDistance, const QueryFilter& f) {
  return W().Raycast(ray.origin, ray.direction, maxDistance, f);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            const QueryFilter& f) {
  return W().RaycastAll(origin, direction, maxDistance, f);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& f) {
  return W().RaycastAll(ray.origin, ray.direction, maxDistance, f);
}
// Turns a segment into a ray with limited reach. The direction is passed unnormalised and the
// length separately: from (0,0,0) to (0,3,4) the direction is (0,3,4) and the distance 5. Equal
// end points give a zero direction and a zero distance.
RaycastHit Physics::Linecast(const Vector3& start, const Vector3& end, const QueryFilter& f) {
  const Vector3 d = end - start;
  return W().Raycast(start, d, Magnitude(d), f);
}

// The origin is the sphere's centre at the start of the sweep. Radius comes before direction here
// but after the ray in the other overload, next to maxDistance; both are floats, so swapped
// arguments still compile.
RaycastHit Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                               const QueryFilter& f) {
  return W().ShapeCast(QueryShape::Sphere(origin, radius), direction, maxDistance, f);
}
RaycastHit Physics::SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& f) {
  return W().ShapeCast(QueryShape::Sphere(ray.origin, radius), ray.direction, maxDistance, f);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, const QueryFilter& f) {
  return W().ShapeCastAll(QueryShape::Sphere(origin, radius), direction, maxDistance, f);
}

// The orientation becomes part of the shape and is separate from the sweep direction. Sizes are
// half extents: a box of 2 by 4 by 6 is passed as (1,2,3).
RaycastHit Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                            const Quaternion& orientation, float maxDistance, const QueryFilter& f) {
  return W().ShapeCast(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, f);
}
std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, const QueryFilter& f) {
  return W().ShapeCastAll(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, f);
}

// The two points and the radius fix the capsule at its starting place; the direction only says
// where it moves and need not follow the line between them.
RaycastHit Physics::CapsuleCast(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                                float maxDistance, const QueryFilter& f) {
  return W().ShapeCast(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, f);
}
std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& p1, const Vector3& p2, float radius,
                                                const Vector3& direction, float maxDistance, const QueryFilter& f) {
  return W().ShapeCastAll(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, f);
}

// Overlap queries test a shape at rest, so they take no direction or distance, and they return
// references to colliders instead of hit records.
std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, const QueryFilter& f) {
  return W().Overlap(QueryShape::Sphere(position, radius), f);
}
std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation, const QueryFilter& f) {
  return W().Overlap(QueryShape::Box(center, halfExtents, orientation), f);
}
std::vector<Ref<Collider>> Physics::OverlapCapsule(const Vector3& p0, const Vector3& p1, float radius,
                                                   const QueryFilter& f) {
  return W().Overlap(QueryShape::Capsule(p0, p1, radius), f);
}
// The Check functions build the same shapes as the Overlap ones but answer only yes or no, which
// suits callers that don't need the colliders and spares them the returned list.
bool Physics::CheckSphere(const Vector3& position, float radius, const QueryFilter& f) {
  return W().Check(QueryShape::Sphere(position, radius), f);
}
bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, const QueryFilter& f) {
  return W().Check(QueryShape::Capsule(start, end, radius), f);
}
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       const QueryFilter& f) {
  return W().Check(QueryShape::Box(center, halfExtents, orientation), f);
}

}  // namespace engine
