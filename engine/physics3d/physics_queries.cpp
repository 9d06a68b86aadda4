/*
 * Forwards the static calls to the current PhysicsWorld3D and keeps no state of its own. Reads and
 * queries go through Find and cope with a null world by answering with a default or an empty
 * result, while setters and Simulate go through Current, which yields a reference. Spheres, boxes
 * and capsules are first wrapped in a QueryShape, so the three share the same world calls for
 * casting, overlapping and checking. The layer mask and trigger choice travel inside the
 * QueryFilter, which is passed on untouched.
 */
#include "engine/physics3d/physics_queries.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_world.h"

namespace engine {

namespace {

// For calls that must land on a world, such as setters: the result is a reference, so they need no
// null test.
PhysicsWorld3D& W() { return PhysicsWorld3D::Current(); }
// Reads go through this: without a physics world there is nothing to find, and the settings are a new world's.
PhysicsWorld3D* R() { return PhysicsWorld3D::Find(); }

// Queries without a physics world find nothing (and do not make one).
template <class F>
auto Query(F&& query) -> decltype(query(std::declval<PhysicsWorld3D&>())) {
  // The return type is that of the lambda, so one helper serves single hits, lists and bools. The
  // lambda runs before Query returns, which is why the callers can capture their arguments by
  // reference.
  if (PhysicsWorld3D* w = R()) return query(*w);
  // Empty braces give false for a bool, an empty list for a vector and a default-made RaycastHit
  // for a single cast.
  return {};
}

}  // namespace

// Answers with the default constant while there is no world, so merely reading the setting does
// not create one.
Vector3 Physics::gravity() { return R() ? R()->gravity() : kDefaultGravity3D; }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
// The fallback has to equal the value a new world starts with, or the answer would change just
// because a world came into being.
bool Physics::autoSimulation() { return R() ? R()->autoSimulation() : true; }
void Physics::SetAutoSimulation(bool on) { W().SetAutoSimulation(on); }
bool Physics::queriesHitTriggers() { return R() ? R()->queriesHitTriggers() : true; }
void Physics::SetQueriesHitTriggers(bool on) { W().SetQueriesHitTriggers(on); }

void Physics::Simulate(float step) {
  PhysicsWorld3D& w = W();
  // While the automatic mode is on the frame loop advances the world too, so a manual step would
  // move time forward twice. The call is logged and dropped, leaving the world as it was.
  if (w.autoSimulation()) {
    Log::Error("Physics.Simulate can only be called when automatic simulation is off");
    return;
  }
  w.Simulate(step);
}

void Physics::SyncTransforms() {
  // Without a world there are no moved colliders to bring up to date, so the call does nothing.
  if (R()) R()->SyncTransforms();
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
// The && stops before the pointer is used when there is no world, and the answer is then false: no
// pair of layers is ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return R() && R()->GetIgnoreLayerCollision(a, b); }

RaycastHit Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Raycast(origin, direction, maxDistance, f); });
}
// A ray is only an origin and a direction, so this gives the same result as the form above with
// the two passed separately.
RaycastHit Physics::Raycast(const Ray& ray, float maxDistance, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Raycast(ray.origin, ray.direction, maxDistance, f); });
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.RaycastAll(origin, direction, maxDistance, f); });
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.RaycastAll(ray.origin, ray.direction, maxDistance, f); });
}
RaycastHit Physics::Linecast(const Vector3& start, const Vector3& end, const QueryFilter& f) {
  // The difference serves as direction and, through its length, as reach, so the cast ends at the
  // end point. From (1,0,0) to (1,3,4) it is (0,3,4), and the reach is 5. Equal points give a zero
  // direction and a reach of 0.
  const Vector3 d = end - start;
  return Query([&](PhysicsWorld3D& w) { return w.Raycast(start, d, Magnitude(d), f); });
}

RaycastHit Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                               const QueryFilter& f) {
  // The shape is built at its starting place; direction and distance then sweep it from there.
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCast(QueryShape::Sphere(origin, radius), direction, maxDistance, f); });
}
RaycastHit Physics::SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCast(QueryShape::Sphere(ray.origin, radius), ray.direction, maxDistance, f); });
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCastAll(QueryShape::Sphere(origin, radius), direction, maxDistance, f); });
}

RaycastHit Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                            const Quaternion& orientation, float maxDistance, const QueryFilter& f) {
  // The orientation turns the box only; the direction is passed on separately and is not rotated
  // by it.
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCast(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, f); });
}
std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCastAll(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, f); });
}

RaycastHit Physics::CapsuleCast(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                                float maxDistance, const QueryFilter& f) {
  // The two points and the radius fix the capsule's pose completely, so unlike the box it needs no
  // orientation.
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCast(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, f); });
}
std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& p1, const Vector3& p2, float radius,
                                                const Vector3& direction, float maxDistance, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.ShapeCastAll(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, f); });
}

// The list holds Ref handles to colliders rather than hits, so it carries no contact point or
// distance.
std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Overlap(QueryShape::Sphere(position, radius), f); });
}
std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Overlap(QueryShape::Box(center, halfExtents, orientation), f); });
}
std::vector<Ref<Collider>> Physics::OverlapCapsule(const Vector3& p0, const Vector3& p1, float radius,
                                                   const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Overlap(QueryShape::Capsule(p0, p1, radius), f); });
}
bool Physics::CheckSphere(const Vector3& position, float radius, const QueryFilter& f) {
  // False means either that nothing overlaps or that there is no world; the caller cannot tell the
  // two apart.
  return Query([&](PhysicsWorld3D& w) { return w.Check(QueryShape::Sphere(position, radius), f); });
}
bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Check(QueryShape::Capsule(start, end, radius), f); });
}
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       const QueryFilter& f) {
  return Query([&](PhysicsWorld3D& w) { return w.Check(QueryShape::Box(center, halfExtents, orientation), f); });
}

}  // namespace engine
