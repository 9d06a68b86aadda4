/*
 * Keeps the settings of joints and turns them into Bullet constraints. Enabling a joint registers
 * it with the current scene, and disabling or destroying it takes it out again. Each setter stores
 * its value and then has the scene drop the built constraint, so the next build reads the new
 * settings. The concrete classes supply CreateConstraint, which receives both bodies and the joint
 * frames in their local space.
 */
#include "engine/physics3d/joints.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics3d/physics_scene3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

Joint::Joint() = default;

// Copies settings only. The scene pointer, slot, constraint and built bodies keep their defaults,
// so a copy starts unregistered and enters a scene through its own OnEnable.
Joint::Joint(const Joint& o)
    : Component(o),
      connectedBody_(o.connectedBody_),
      hadConnectedBody_(o.hadConnectedBody_),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigure_(o.autoConfigure_),
      axis_(o.axis_),
      enableCollision_(o.enableCollision_),
      breakForce_(o.breakForce_) {}

// The derived part is already gone here, so removal must not call CreateConstraint or
// secondaryAxis.
Joint::~Joint() {
  if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsScene3D::Current().AddJoint(*this); }

void Joint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

void Joint::SettingsChanged() {
  // An unregistered joint has no constraint to drop; the stored settings simply wait for its first
  // build.
  if (world_) world_->DestroyConstraint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = Ref<Rigidbody>(body);
  // Kept apart from the reference so that a body that died can be told from one that was never
  // set. Passing null clears it and ties the joint to the world.
  hadConnectedBody_ = body != nullptr;
  SettingsChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  SettingsChanged();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  SettingsChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  SettingsChanged();
}

void Joint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  SettingsChanged();
}

void Joint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  SettingsChanged();
}

void Joint::SetBreakForce(float force) {
  breakForce_ = force;
  SettingsChanged();
}

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) const {
  // A fixed constraint has no limits to set: the two frames alone define the held pose.
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  swingAxis_ = axis;
  SettingsChanged();
}
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& l) {
  lowTwist_ = l;
  SettingsChanged();
}
void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& l) {
  highTwist_ = l;
  SettingsChanged();
}
void CharacterJoint::SetSwing1Limit(const SoftJointLimit& l) {
  swing1_ = l;
  SettingsChanged();
}
void CharacterJoint::SetSwing2Limit(const SoftJointLimit& l) {
  swing2_ = l;
  SettingsChanged();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) const {
  // The cone-twist limit is symmetric about the rest pose: centre the twist range by
  // turning B's frame about the twist axis to the middle of [low, high].
  const float low = std::min(lowTwist_.limit, highTwist_.limit);
  // Sorting the two limits makes their order irrelevant: 70 and -20 give the same range as -20 and
  // 70.
  const float high = std::max(lowTwist_.limit, highTwist_.limit);
  // With the default limits of -20 and 70 degrees the middle is 25 degrees and the span to either
  // side 45.
  const float middle = (low + high) * 0.5f * kDeg2Rad;
  // The floor keeps equal limits from producing a span of zero.
  const float twistSpan = std::max((high - low) * 0.5f * kDeg2Rad, 1e-3f);
  btTransform centred = frameB;
  // Multiplying on the right turns about the frame's own x axis, the twist axis, rather than the
  // body's.
  centred.setBasis(frameB.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), middle)));
  auto c = std::make_unique<btConeTwistConstraint>(a, b, frameA, centred);
  // Bullet's swing span 1 turns about the frame's z axis, span 2 about its y axis (the swing axis).
  const float aboutSwingAxis = std::max(std::abs(swing1_.limit) * kDeg2Rad, 1e-3f);
  const float aboutThirdAxis = std::max(std::abs(swing2_.limit) * kDeg2Rad, 1e-3f);
  // The swing spans go in crossed: swing2 first, swing1 second.
  c->setLimit(aboutThirdAxis, aboutSwingAxis, twistSpan);
  return c;
}

}  // namespace engine
