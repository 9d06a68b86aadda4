/*
 * Connects a collider's settings to the Box2D fixtures held for it by the 2D world. Enabling
 * registers the collider with the current world; disabling or destroying it takes it out again
 * through world_. Setters store their value and, apart from the trigger flag, ask the world for a
 * rebuild. Shape queries call the world's Prepare before they read the fixtures.
 */
#include "engine/physics2d/collider2d_base.h"

#include <cmath>

#include "engine/physics2d/box2d_glue.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

Collider2D::~Collider2D() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Current().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->RebuildCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Box2D can switch the sensor flag on a live fixture, so this change needs no rebuild.
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  // Written as a negated test so that NaN, which fails every comparison, is refused along with
  // negative values. Zero is accepted.
  if (!(density >= 0) || !std::isfinite(density)) return;
  density_ = density;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!world_) return nullptr;
  // A collider enabled a moment ago may still be waiting to be attached, so body_ is read only
  // after this call.
  world_->ProcessPending();
  return body_;
}

int Collider2D::shapeCount() const {
  if (world_) world_->Prepare();
  return static_cast<int>(fixtures_.size());
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  if (!world_) return false;
  world_->Prepare();
  if (body_ && !body_->simulated()) return false;
  const b2Vec2 p = ToB2(point);
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  // Pairs are looked up by serial, which is numbered per world, so a collider of another world is
  // ruled out first.
  return world_ && other.world_ == world_ && world_->IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const { return world_ && world_->IsTouchingLayers(*this, layerMask); }

Bounds Collider2D::bounds() const {
  Bounds out;
  const float z = transform().position().z;
  if (!world_) {
    out.center = transform().position();
    return out;
  }
  world_->Prepare();
  if (fixtures_.empty()) {
    out.center = transform().position();
    return out;
  }
  b2AABB box;
  box.lowerBound.Set(0, 0);
  box.upperBound.Set(0, 0);
  // Keeps the zero box above out of the union: a shape spanning 10 to 11 would otherwise report 0
  // to 11.
  bool first = true;
  for (const b2Fixture* f : fixtures_) {
    // Shapes are measured exactly here; the broad phase keeps fattened boxes of its own.
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB piece;
      shape->ComputeAABB(&piece, f->GetBody()->GetTransform(), child);
      // A circle's m_radius is its real size, so taking it off would shrink the box to a point.
      if (shape->GetType() != b2Shape::e_circle) {
        // Polygons and edges carry a thin solver skin that is not part of the authored shape.
        const b2Vec2 skin(shape->m_radius, shape->m_radius);
        piece.lowerBound += skin;
        piece.upperBound -= skin;
      }
      if (first)
        box = piece;
      else
        box.Combine(piece);
      first = false;
    }
  }
  out.SetMinMax(Vector3(box.lowerBound.x, box.lowerBound.y, z), Vector3(box.upperBound.x, box.upperBound.y, z));
  return out;
}

}  // namespace engine
