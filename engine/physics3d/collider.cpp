/*
 * Ties a collider to the physics world and answers queries about its shape. Enabling registers it
 * with the current scene, disabling removes it, and changes to its shape or trigger state rebuild
 * it while registered. Queries share CurrentPose to place the shape, then work in its local frame
 * or hand it to Bullet.
 */
#include "engine/physics3d/collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/physics_scene3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

using namespace bullet;

Collider::Collider() = default;

// Registration state keeps its defaults, so the copy belongs to no world until it is enabled.
Collider::Collider(const Collider& o)
    : Component(o), isTrigger_(o.isTrigger_), isMover_(o.isMover_), material_(o.material_) {}

Collider::~Collider() {
  // Normally OnDisable has taken it out already; a world being torn down is told nothing.
  if (world_) world_->RemoveCollider(*this, false);
}

void Collider::OnEnable() { PhysicsScene3D::Current().AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // A mover's trigger setting cannot be changed here.
  if (isTrigger_ == trigger || isMover_) return;
  isTrigger_ = trigger;
  if (world_) world_->RebuildCollider(*this);
}

void Collider::SetMaterial(const PhysicMaterial& material) { material_ = material; }

void Collider::ShapeChanged() {
  if (world_) world_->RebuildCollider(*this);
}

// Yields the pose the physics world holds, which can lag behind the transform; outside a world it
// is worked out from the transform.
void Collider::CurrentPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
  if (world_ && inWorld()) {
    world_->ShapeWorldPose(*this, position, rotation);
    scale = shapeScale_;
    return;
  }
  const Transform& t = transform();
  position = t.TransformPoint(shapeCenter());
  rotation = keepsUpright() ? IdentityQuaternion() : t.rotation();
  scale = glm::abs(t.lossyScale());
}

Bounds Collider::bounds() const {
  Vector3 p, scale;
  Quaternion q;
  CurrentPose(p, q, scale);
  btVector3 mn, mx;
  const btTransform pose = Pose(p, q);
  if (world_ && inWorld()) {
    shape_->getAabb(pose, mn, mx);
  } else {
    // Not in a world: where the collider would be.
    std::unique_ptr<btCollisionShape> shape = CreateShape(scale);
    shape->getAabb(pose, mn, mx);
  }
  Bounds b;
  b.SetMinMax(ToGlm(mn), ToGlm(mx));
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  Vector3 p, scale;
  Quaternion q;
  CurrentPose(p, q, scale);
  // The scale is already in the shape's sizes, so undoing position and rotation is enough.
  const Vector3 local = glm::inverse(q) * (position - p);
  return p + q * ClosestShapePoint(local, scale);
}

RaycastHit Collider::Raycast(const Ray& ray, float maxDistance) const {
  RaycastHit hit;
  // Written as a negated comparison so that NaN is rejected too.
  if (!world_ || !inWorld() || !(maxDistance > 0)) return hit;
  Vector3 p, scale;
  Quaternion q;
  CurrentPose(p, q, scale);
  if (ContainsShapePoint(glm::inverse(q) * (ray.origin - p), scale)) return hit;
  // An infinite length would give Bullet no finite end point.
  const float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  // A solid part has no object of its own, so its body's stands in, while the shape and pose
  // tested remain this collider's.
  const btCollisionObject* object =
      object_ ? object_.get() : static_cast<const btCollisionObject*>(body_->body_.get());
  btTransform rayFrom, rayTo;
  rayFrom.setIdentity();
  rayFrom.setOrigin(from);
  rayTo.setIdentity();
  rayTo.setOrigin(to);
  btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(object), shape_.get(), Pose(p, q), cb);
  if (!cb.hasHit()) return hit;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = ray.origin + ray.direction * hit.distance;
  hit.normal = Normalized(ToGlm(cb.m_hitNormalWorld));
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = body_;
  hit.transform = &transform();
  return hit;
}

}  // namespace engine
