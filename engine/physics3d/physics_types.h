#pragma once
// Value types shared by the 3D physics components and queries.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/object.h"
#include "engine/physics/query_filter.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;
class PhysicsScene3D;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// How AddForce changes a body's velocity at the next step (dt = the step, m = the mass):
// Force Δv = F·dt/m, Acceleration Δv = a·dt, Impulse Δv = J/m, VelocityChange Δv = v.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// How a body's object is drawn between physics steps (engine/physics/body_smoothing.h).
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Frozen axes of a body, in world space. Combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Where the capsule mover touched something during its last move. Combine with |.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// How two colliders' friction or bounciness combine. When the two differ, the
// later in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface response of a collider. The solver has one friction coefficient:
// dynamicFriction is used while sliding and at rest alike; staticFriction is kept for callers.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;  // 0 = ice, 1 = rubber
  float staticFriction = 0.6f;
  float bounciness = 0.0f;  // 0 = no bounce, 1 = no energy lost
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// Combines two values by the stronger of the two rules.
float CombineMaterialValue(float a, PhysicMaterialCombine ra, float b, PhysicMaterialCombine rb);

// A query's hit; a miss is an empty hit, which reads false.
struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's attached body, if any
  Ref<Transform> transform;  // the collider's transform
  int triangleIndex = -1;    // meshes only
  // False for a miss, and once the collider hit is destroyed.
  explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};  // points from the other collider towards this one
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

namespace detail {
// A contact as the physics world stores it for one step, seen from the pair's first collider.
struct ContactSample {
  Vector3 point{0};
  Vector3 normal{0};  // towards the pair's first collider
  float separation = 0;
  float impulse = 0;
};
}  // namespace detail

// What a collision callback receives: everything is seen from the receiving side,
// so collider() is the other object's collider. The one handed to a callback reads
// the step's contacts in place; a copy keeps its own.
class Collision {
 public:
  Collision() = default;
  Collision(const Collision& other) { CopyFrom(other); }
  Collision& operator=(const Collision& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  Collider* collider() const { return collider_; }
  Rigidbody* rigidbody() const { return rigidbody_; }
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  // The other body's velocity minus the receiving body's, before the step.
  const Vector3& relativeVelocity() const { return relativeVelocity_; }
  // The total impulse the solver applied to the receiving side during the step.
  const Vector3& impulse() const { return impulse_; }
  // Exit callbacks carry no contact points.
  int contactCount() const { return samples_ ? sampleCount_ : static_cast<int>(owned_.size()); }
  // A default point for an index out of range.
  ContactPoint GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return ContactPoint{};
    if (!samples_) return owned_[static_cast<size_t>(index)];
    const detail::ContactSample& s = samples_[index];
    return ContactPoint{s.point, s.normal * sign_, s.separation, self_, collider_};
  }
  const std::vector<ContactPoint>& contacts() const {
    if (samples_ && !materialized_) {
      owned_.clear();
      for (int i = 0; i < sampleCount_; ++i) owned_.push_back(GetContact(i));
      materialized_ = true;
    }
    return owned_;
  }

 private:
  friend class PhysicsScene3D;
  void CopyFrom(const Collision& o) {
    collider_ = o.collider_;
    rigidbody_ = o.rigidbody_;
    gameObject_ = o.gameObject_;
    transform_ = o.transform_;
    relativeVelocity_ = o.relativeVelocity_;
    impulse_ = o.impulse_;
    self_ = o.self_;
    owned_ = o.contacts();
    samples_ = nullptr;
    sampleCount_ = 0;
    materialized_ = false;
  }

  Collider* collider_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
  Collider* self_ = nullptr;
  Vector3 relativeVelocity_{0};
  Vector3 impulse_{0};
  const detail::ContactSample* samples_ = nullptr;  // the step's contacts, while in a callback
  int sampleCount_ = 0;
  float sign_ = 1;
  mutable bool materialized_ = false;
  mutable std::vector<ContactPoint> owned_;
};

// One touch of the capsule mover during CharacterController::Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  Vector3 moveDirection{0};  // unit direction of the move when the touch happened
  float moveLength = 0;      // how far the capsule travelled in that direction before the touch
};

// Components on the mover's object that want its touches implement this.
class IControllerColliderHitHandler {
 public:
  virtual ~IControllerColliderHitHandler() = default;
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

}  // namespace engine
