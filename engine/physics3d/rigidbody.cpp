/*
 * Holds a body's settings and relays its state to a Bullet body while a physics world has it
 * registered. Enabling hands the body to the current scene, and from then on world_ and body_
 * decide each method's branch: with them, velocities and poses are read from and written to
 * Bullet; without them, velocities wait in fields and poses go straight to the transform. Forces
 * and move targets are only recorded here, for the next step to use.
 */
#include "engine/physics3d/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/body_smoothing.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/physics_scene3d.h"

namespace engine {

using namespace bullet;

namespace {

// A single NaN or infinite component rejects the whole vector: once added to a running sum, a NaN
// would never leave it.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() = default;

// Velocities, waiting forces, move targets and the world registration keep their defaults, so the
// copy enters a world only through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      ccdMode_(o.ccdMode_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      interpolation_(o.interpolation_) {}

// Repeats the clean-up of OnDisable, so neither the smoothing nor the world keeps a reference to a
// destroyed body.
Rigidbody::~Rigidbody() {
  BodySmoothing::Untrack(*this);
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  PhysicsScene3D::Current().AddBody(*this);
  // The cast goes by number, so the two enums must keep matching values.
  BodySmoothing::Track(*this, static_cast<BodySmoothingMode>(interpolation_));
}

void Rigidbody::OnDisable() {
  BodySmoothing::Untrack(*this);
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
  interpolation_ = mode;
  // A disabled body only stores the mode; OnEnable passes it on later.
  if (isActiveAndEnabled()) BodySmoothing::Track(*this, static_cast<BodySmoothingMode>(mode));
}

void Rigidbody::SetMass(float mass) {
  // Written as a negation so that NaN, which fails every comparison, is raised to the minimum too.
  if (!(mass >= 1e-7f)) mass = 1e-7f;
  if (mass == mass_) return;
  mass_ = mass;
  if (world_) world_->BodySettingsChanged(*this, false);
}

// A negative drag would speed the body up: -10 with a step of 0.02 s gives a factor of 1 / 0.8 =
// 1.25.
void Rigidbody::SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Forces gathered under the old kind must not act under the new one.
  pending_ = {};
  if (!world_) return;
  btRigidBody& body = *body_;
  // Becoming kinematic must not push with a velocity from the last free motion; becoming
  // dynamic starts from rest, not from the velocity Bullet derived for the kinematic moves.
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  world_->BodySettingsChanged(*this, true);
  // A sleeping body would hang in the air, since Bullet does not move it until it is activated.
  if (!kinematic) body.activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  if (!world_) return;
  world_->BodySettingsChanged(*this, false);
  // The world is told first, so that the factors read here belong to the new constraints. A factor
  // of 0 removes the speed already present on a frozen axis: (3, 2, 0) times (1, 0, 1) leaves (3,
  // 0, 0).
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == ccdMode_) return;
  ccdMode_ = mode;
  if (world_) world_->BodySettingsChanged(*this, false);
}

Vector3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Log::Error("Rigidbody.velocity assigned an invalid value; ignored");
    return;
  }
  if (!body_) {
    velocity_ = v;
    return;
  }
  // Reached only with a Bullet body; outside a world the value was stored above, even for a
  // kinematic body.
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  // Setting a velocity, even zero, keeps the body awake: a body its script drives every step
  // does not fall asleep under it (and stop its Stay events).
  body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) {
    Log::Error("Rigidbody.angularVelocity assigned an invalid value; ignored");
    return;
  }
  if (!body_) {
    angularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
  body_->activate(true);
}

// While simulated, the pose comes from Bullet, even if the transform currently shows another one.
Vector3 Rigidbody::position() const {
  return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
  if (!Finite(p)) {
    Log::Error("Rigidbody.position assigned an invalid value; ignored");
    return;
  }
  // A teleport takes a full pose, so the half that is not being set is read back from the body.
  if (world_)
    world_->TeleportBody(*this, p, rotation());
  else
    transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  if (world_)
    world_->TeleportBody(*this, position(), glm::normalize(q));
  else
    transform().SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!Finite(p)) {
    Log::Error("Rigidbody.MovePosition given an invalid position; ignored");
    return;
  }
  // Without a world no step would pick the target up, so the move happens at once.
  if (!world_) {
    transform().SetPosition(p);
    return;
  }
  // A later call before the step replaces the target, where forces add up. The separate flags let
  // position and rotation be moved independently.
  hasMovePosition_ = true;
  movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!world_) {
    transform().SetRotation(q);
    return;
  }
  hasMoveRotation_ = true;
  moveRotation_ = glm::normalize(q);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!world_ || isKinematic_) return;
  if (!Finite(force)) {
    Log::Error("Rigidbody.AddForce given an invalid force; ignored");
    return;
  }
  // Each mode has its own sum because the step scales them differently. For a mass of 2, a step of
  // 0.02 s and a value of 10, the speed gained is 0.1 for Force, 0.2 for Acceleration, 5 for
  // Impulse and 10 for VelocityChange.
  switch (mode) {
    case ForceMode::Force: pending_.force += force; break;
    case ForceMode::Acceleration: pending_.acceleration += force; break;
    case ForceMode::Impulse: pending_.impulse += force; break;
    case ForceMode::VelocityChange: pending_.velocityChange += force; break;
  }
  pending_.any = true;
}

// The direction is turned into world space now, so a rotation later in the same step does not
// redirect it.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!world_ || isKinematic_) return;
  if (!Finite(torque)) {
    Log::Error("Rigidbody.AddTorque given an invalid torque; ignored");
    return;
  }
  switch (mode) {
    case ForceMode::Force: pending_.torque += torque; break;
    case ForceMode::Acceleration: pending_.angularAcceleration += torque; break;
    case ForceMode::Impulse: pending_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_.angularVelocityChange += torque; break;
  }
  pending_.any = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

// An off-centre force equals the same force at the centre plus a torque of arm × force: (0, 10, 0)
// applied 2 units along x adds a torque of (0, 0, 20).
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  AddForce(force, mode);
  AddTorque(Cross(position - worldCenterOfMass(), force), mode);
}

// Adds the speed due to spin: with ω = (0, 0, 2), a point 3 units along x gains (0, 6, 0).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity() + Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

bool Rigidbody::IsSleeping() const {
  if (!body_) return wantsSleep_;
  // A kinematic body in a world is always reported as awake.
  return !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  // Forces still waiting are dropped, or the next step could set the body moving again.
  pending_ = {};
  if (!body_) {
    wantsSleep_ = true;
    return;
  }
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // Cleared in every case, so an earlier Sleep made outside a world is undone.
  wantsSleep_ = false;
  if (body_ && !isKinematic_) body_->activate(true);
}

}  // namespace engine
