#pragma once
// A 2D body: it moves its object (x, y and the rotation about z) and carries
// the colliders on its object and below it.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// Stored for the game code; bodies are drawn where the last step left them.
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };

namespace RigidbodyConstraints2D {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1;
inline constexpr int FreezePositionY = 2;
inline constexpr int FreezeRotation = 4;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  // A copy has the settings; its body is its own, at rest.
  Rigidbody2D(const Rigidbody2D& o)
      : Component(o),
        type_(o.type_),
        simulated_(o.simulated_),
        gravityScale_(o.gravityScale_),
        drag_(o.drag_),
        angularDrag_(o.angularDrag_),
        mass_(o.mass_),
        useAutoMass_(o.useAutoMass_),
        constraints_(o.constraints_),
        detection_(o.detection_),
        interpolation_(o.interpolation_) {}
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  // Off: the body and its colliders leave the simulation and the queries, keeping their state.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Linear damping; 0 keeps the speed.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // With useAutoMass off (the default) the body weighs `mass` whatever its colliders' size.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float inertia() const;
  Vector2 worldCenterOfMass() const;

  // RigidbodyConstraints2D bits.
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  // Drawn between steps (the simulated pose stays exact); None by default.
  void SetInterpolation(RigidbodyInterpolation2D mode);

  // The body's pose. Setting it teleports the body; the object follows after the next step.
  Vector2 position() const;
  void SetPosition(Vector2 position);
  // Degrees, counter-clockwise.
  float rotation() const;
  void SetRotation(float degrees);
  // Moves the body there during the next step, sweeping through what lies between.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Degrees of spin per second squared times inertia for Force; degrees per second times inertia for Impulse.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1.0f;
  Vector2 velocity_{0};      // kept while the body is out of the world
  float angularVelocity_ = 0;  // radians per second
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float mass_ = 1.0f;
  bool useAutoMass_ = false;
  int constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;

  // World bookkeeping, owned by PhysicsWorld2D.
  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  size_t listIndex_ = 0;
  bool nested_ = false;  // below another Rigidbody2D's object
  Vector3 syncedPosition_{0};  // the object's transform when body and object last agreed
  Quaternion syncedRotation_{1, 0, 0, 0};
  float writtenAngle_ = 0;     // the body angle last written to the object
  bool poseSetByBody_ = false; // SetPosition/SetRotation moved the body since the last step
  bool moveQueued_ = false, rotateQueued_ = false;
  Vector2 moveTarget_{0};
  float rotateTarget_ = 0;
  Vector2 savedVelocity_{0};
  float savedAngularVelocity_ = 0;
  Vector2 frozenPosition_{0};
};

}  // namespace engine
