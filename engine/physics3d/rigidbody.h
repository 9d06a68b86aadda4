#pragma once
// A simulated body. It moves its object's transform after every physics step,
// and takes over the transform when something else moved it in between.
// Velocity changes (forces, gravity, damping) are applied by us before each
// step, so their effect is exact:
//   v += gravity·dt (when useGravity) + Σ force/m·dt + Σ accel·dt + Σ impulse/m + Σ velocityChange
//   v *= 1 / (1 + dt·drag)        ω likewise with angularDrag, then ω is capped at maxAngularVelocity.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/physics3d/physics_types.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

class PhysicsScene3D;
class Collider;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  // A copy has the settings; its body is its own, at rest.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // kg; values below 1e-7 are raised to it
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  // Kinematic bodies are moved only by their transform, MovePosition and MoveRotation,
  // and push dynamic bodies out of the way; forces do nothing.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return ccdMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Drawn between steps (the simulated pose stays exact); None by default.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode);
  float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s, 7 by default
  void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }

  Vector3 velocity() const;
  // Wakes the body, as every force does: a body its script drives each step never falls asleep.
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // rad/s
  void SetAngularVelocity(const Vector3& w);

  // The body's pose. Setting it teleports the body and its transform at once (no push).
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Moves to the pose at the next step: a kinematic body sweeps there and pushes what it
  // meets; a dynamic body is placed there and keeps its velocity.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Accumulated until the next step (several calls add up); see ForceMode.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

  // The centre of mass is the object's origin.
  Vector3 worldCenterOfMass() const { return position(); }
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene3D;
  friend class Joint;
  friend class Collider;

  struct Pending {
    Vector3 force{0}, acceleration{0}, impulse{0}, velocityChange{0};
    Vector3 torque{0}, angularAcceleration{0}, angularImpulse{0}, angularVelocityChange{0};
    bool any = false;
  };
  bool simulated() const { return body_ != nullptr; }

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode ccdMode_ = CollisionDetectionMode::Discrete;
  float maxAngularVelocity_ = 7.0f;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  // Kept while the body is outside a world, handed over when it joins one.
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  Pending pending_;
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vector3 movePosition_{0};
  Quaternion moveRotation_{1, 0, 0, 0};
  bool wantsSleep_ = false;

  // State owned by the physics world while the body is registered.
  PhysicsScene3D* world_ = nullptr;
  uint32_t id_ = 0;
  size_t slot_ = 0;
  int depth_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> emptyShape_;
  std::vector<Collider*> solids_;    // parts of the body's shape, in compound order
  std::vector<Collider*> triggers_;  // attached triggers with their own objects
  // The pose the world last took over: local values for a root (cheap to compare), else the matrix.
  bool syncedAsRoot_ = false;
  Vector3 syncedLocalPosition_{0};
  Quaternion syncedLocalRotation_{1, 0, 0, 0};
  Vector3 syncedLocalScale_{1};
  Matrix4x4 syncedMatrix_{0};
  Vector3 syncedScale_{1};
  Transform* syncedParent_ = nullptr;
  int syncedLayer_ = 0;
  Vector3 preStepVelocity_{0};
  bool writeBack_ = false;  // a kinematic body moved by MovePosition/MoveRotation this step
};

}  // namespace engine
