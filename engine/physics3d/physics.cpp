#include "engine/physics3d/physics.h"

#include "engine/log/log.h"
#include "engine/physics3d/physics_world.h"

namespace engine {

namespace {

PhysicsWorld3D& W() { return PhysicsWorld3D::Current(); }

}  // namespace

Vector3 Physics::gravity() { return W().gravity(); }
void Physics::SetGravity(const Vector3& g) { W().SetGravity(g); }
bool Physics::autoSimulation() { return W().autoSimulation(); }
void Physics::SetAutoSimulation(bool on) { W().SetAutoSimulation(on); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool on) { W().SetQueriesHitTriggers(on); }

void Physics::Simulate(float step) {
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

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QTI q) {
  return W().Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QTI q) {
  return W().Raycast(origin, direction, maxDistance, layerMask, q, &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QTI q) {
  return W().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
  return W().Raycast(ray.origin, ray.direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QTI q) {
  return W().RaycastAll(origin, direction, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QTI q) {
  return W().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QTI q) {
  const Vector3 d = end - start;
  return W().Raycast(start, d, Magnitude(d), layerMask, q, nullptr);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, QTI q) {
  const Vector3 d = end - start;
  return W().Raycast(start, d, Magnitude(d), layerMask, q, &hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Sphere(origin, radius), direction, maxDistance, layerMask, q, &hit);
}
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Sphere(ray.origin, radius), ray.direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Sphere(ray.origin, radius), ray.direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QTI q) {
  return W().ShapeCastAll(QueryShape::Sphere(origin, radius), direction, maxDistance, layerMask, q);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, layerMask, q,
                       nullptr);
}
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCastAll(QueryShape::Box(center, halfExtents, orientation), direction, maxDistance, layerMask, q);
}

bool Physics::CapsuleCast(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                          float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, layerMask, q, nullptr);
}
bool Physics::CapsuleCast(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCast(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, layerMask, q, &hit);
}
std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& p1, const Vector3& p2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask, QTI q) {
  return W().ShapeCastAll(QueryShape::Capsule(p1, p2, radius), direction, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, QTI q) {
  return W().Overlap(QueryShape::Sphere(position, radius), layerMask, q);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QTI q) {
  return W().Overlap(QueryShape::Box(center, halfExtents, orientation), layerMask, q);
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& p0, const Vector3& p1, float radius, int layerMask,
                                               QTI q) {
  return W().Overlap(QueryShape::Capsule(p0, p1, radius), layerMask, q);
}
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QTI q) {
  return W().Check(QueryShape::Sphere(position, radius), layerMask, q);
}
bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, int layerMask, QTI q) {
  return W().Check(QueryShape::Capsule(start, end, radius), layerMask, q);
}
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QTI q) {
  return W().Check(QueryShape::Box(center, halfExtents, orientation), layerMask, q);
}

}  // namespace engine
