/*
 * Keeps a 2D body's settings and passes each change on to its Box2D body when there is one.
 * Enabling adds the component to the current physics world and disabling removes it; without a
 * body, setters only store their value or move the object's transform, and forces are dropped.
 * Where the live value can differ from the stored one, as with velocity, getters read the Box2D
 * body first. MovePosition and MoveRotation only queue a target for the step, while SetPosition
 * and SetRotation move the body at once.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <cmath>

#include "engine/physics/body_smoothing.h"
#include "engine/physics2d/box2d_glue.h"
#include "engine/physics2d/physics_world2d.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  BodySmoothing::Untrack(*this);
  // The world lists its bodies by raw pointer, so one destroyed while still registered has to be
  // taken out here.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld2D::Current().AddBody(*this);
  // The cast relies on both enums listing their modes with the same values.
  BodySmoothing::Track(*this, static_cast<BodySmoothingMode>(interpolation_));
}

void Rigidbody2D::OnDisable() {
  BodySmoothing::Untrack(*this);
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D mode) {
  interpolation_ = mode;
  if (isActiveAndEnabled()) BodySmoothing::Track(*this, static_cast<BodySmoothingMode>(mode));
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  // Changing the type destroys the body's contacts, so queued events must read theirs out first.
  // It also recomputes the mass from the shapes, which is why UpdateMass follows.
  world_->BeforeContactsChange();
  body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  world_->UpdateMass(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (!body_) return;
  world_->BeforeContactsChange();
  body_->SetEnabled(simulated);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body would not feel the new gravity until something else woke it.
    body_->SetAwake(true);
  }
}

Vector2 Rigidbody2D::velocity() const { return body_ ? ToVector2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity(ToB2(v));
    if (v.x != 0 || v.y != 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const { return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond * kDeg2Rad;
  // The solver would still turn a body with frozen rotation that was given a spin.
  if (body_ && !freezeRotation()) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetDrag(float drag) {
  // Negative and NaN both become 0: std::max returns its first argument when the comparison fails.
  drag_ = std::max(0.0f, drag);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

float Rigidbody2D::mass() const {
  // Box2D gives only dynamic bodies a mass, so the others report the stored setting.
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // The solver needs a positive mass; the platform clamps the same way.
  mass_ = std::isfinite(mass) ? std::max(mass, 0.0001f) : 1.0f;
  if (world_) world_->UpdateMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  if (world_) world_->UpdateMass(*this);
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.0f; }

Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? ToVector2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::SetConstraints(int constraints) {
  // Unknown bits are dropped: 9 & 7 leaves 1. Box2D has a switch for fixed rotation only, so the
  // position bits are just stored here.
  constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
  if (body_) body_->SetFixedRotation(freezeRotation());
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? (constraints_ | RigidbodyConstraints2D::FreezeRotation)
                        : (constraints_ & ~RigidbodyConstraints2D::FreezeRotation));
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  detection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const {
  if (body_) return ToVector2(body_->GetPosition());
  const Vector3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
  if (!body_) {
    const Vector3 cur = transform().position();
    // The 2D position leaves the object's z, its depth, as it was.
    transform().SetPosition(Vector3(p.x, p.y, cur.z));
    return;
  }
  body_->SetTransform(ToB2(p), body_->GetAngle());
  body_->SetAwake(true);
  poseSetByBody_ = true;
}

float Rigidbody2D::rotation() const {
  return (body_ ? body_->GetAngle() : AngleOf(transform().rotation())) * kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!body_) {
    transform().SetRotation(WithAngle(transform().rotation(), degrees * kDeg2Rad));
    return;
  }
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  body_->SetAwake(true);
  poseSetByBody_ = true;
}

void Rigidbody2D::MovePosition(Vector2 p) {
  if (!body_) {
    SetPosition(p);
    return;
  }
  // A second call before the step replaces the first target.
  moveQueued_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_) {
    SetRotation(degrees);
    return;
  }
  rotateQueued_ = true;
  rotateTarget_ = degrees * kDeg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  // A force acts over the next step, an impulse changes the velocity at once; true wakes a
  // sleeping body.
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(ToB2(force), true);
  else
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  // Turns degrees into radians: an impulse of 90 on inertia 2 adds 0.785 radians, or 45 degrees,
  // per second.
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque * kDeg2Rad, true);
  else
    body_->ApplyAngularImpulse(torque * kDeg2Rad, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Putting a Box2D body to sleep also zeroes its velocity and pending forces.
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
