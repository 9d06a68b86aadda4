#pragma once
// Joints between the body on this object and a connected body (or the world
// when there is none). The constraint is built at the next step once both
// bodies are simulated, and rebuilt when a setting changes.

#include <memory>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/physics3d/physics_types.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsScene3D;
class Rigidbody;

class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  // In this body's local space.
  const Vector3& anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  // In the connected body's local space (world space without one). Computed from
  // `anchor` when the joint is built while autoConfigureConnectedAnchor is on.
  const Vector3& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // The joint's main (twist) axis in this body's local space.
  const Vector3& axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
  // Whether the two bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  // Force above which the joint breaks and its component is destroyed (infinite by default).
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Joint();
  // A copy has the settings (a connected body inside the copied objects becomes its copy).
  Joint(const Joint& other);
  // The constraint between the frames (x = twist axis) in each body's local space.
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;
  // The second axis of the joint frame (orthogonalised against `axis`).
  virtual Vector3 secondaryAxis() const { return Vec3::up; }
  void SettingsChanged();

 private:
  friend class PhysicsScene3D;

  Ref<Rigidbody> connectedBody_;
  bool hadConnectedBody_ = false;  // a connected body was set; when it dies the joint goes slack
  Vector3 anchor_{0};
  Vector3 connectedAnchor_{0};
  bool autoConfigure_ = true;
  Vector3 axis_{1, 0, 0};
  bool enableCollision_ = false;
  float breakForce_ = kInfinity;

  PhysicsScene3D* world_ = nullptr;
  size_t slot_ = 0;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* builtA_ = nullptr;
  Rigidbody* builtB_ = nullptr;
  bool broken_ = false;
};

// Holds the two bodies in their relative pose at the time the joint is built.
class FixedJoint final : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
};

// Degrees.
struct SoftJointLimit {
  float limit = 0;
};

// A ball joint with twist about `axis` and swing about `swingAxis` and their cross product.
class CharacterJoint final : public Joint {
 public:
  const Vector3& swingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vector3& axis);
  const SoftJointLimit& lowTwistLimit() const { return lowTwist_; }
  void SetLowTwistLimit(const SoftJointLimit& l);
  const SoftJointLimit& highTwistLimit() const { return highTwist_; }
  void SetHighTwistLimit(const SoftJointLimit& l);
  const SoftJointLimit& swing1Limit() const { return swing1_; }
  void SetSwing1Limit(const SoftJointLimit& l);
  const SoftJointLimit& swing2Limit() const { return swing2_; }
  void SetSwing2Limit(const SoftJointLimit& l);

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB) const override;
  Vector3 secondaryAxis() const override { return swingAxis_; }

 private:
  Vector3 swingAxis_{0, 1, 0};
  SoftJointLimit lowTwist_{-20};
  SoftJointLimit highTwist_{70};
  SoftJointLimit swing1_{40};
  SoftJointLimit swing2_{40};
};

}  // namespace engine
