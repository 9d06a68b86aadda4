#pragma once
// What a 2D collision callback receives, seen from the receiving object.

#include <span>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vector2 point{0};
  // Unit normal pointing from the other collider towards the receiving one.
  Vector2 normal{0};
  // Negative while the shapes overlap, in world units.
  float separation = 0;
  float normalImpulse = 0;
  float tangentImpulse = 0;
  // The other body's velocity minus the receiving body's.
  Vector2 relativeVelocity{0};
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving object's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or null when static
  Rigidbody2D* otherRigidbody = nullptr;
};

namespace detail {
// A contact point as the solver reports it, before it is turned towards a receiver.
struct ContactSample2D {
  Vector2 point{0};
  Vector2 normalAB{0};  // from the pair's first collider to its second
  float separation = 0;
  float normalImpulse = 0;
  float tangentImpulse = 0;
};
}  // namespace detail

// Valid only during the callback that receives it; copy what you need.
class Collision2D {
 public:
  // The other object's collider, body, object and transform.
  Collider2D* collider() const { return collider_; }
  Rigidbody2D* rigidbody() const { return rigidbody_; }
  GameObject* gameObject() const;
  Transform* transform() const;
  // The receiving object's own collider and body.
  Collider2D* otherCollider() const { return otherCollider_; }
  Rigidbody2D* otherRigidbody() const { return otherRigidbody_; }
  // The other body's velocity minus the receiving body's.
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  bool enabled() const { return true; }

  // Exit callbacks carry no contact points.
  int contactCount() const;
  // A default point (and a logged error) for an index out of range.
  ContactPoint2D GetContact(int index) const;
  // Replaces `out` with every contact point; returns how many.
  int GetContacts(std::vector<ContactPoint2D>& out) const;
  std::vector<ContactPoint2D> contacts() const;

 private:
  friend class PhysicsWorld2D;
  Collider2D* collider_ = nullptr;
  Collider2D* otherCollider_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  Rigidbody2D* otherRigidbody_ = nullptr;
  Vector2 relativeVelocity_{0};
  float normalSign_ = 1;  // +1 when the receiver holds the pair's second collider
  // Contact points are read out of the solver only when asked for.
  PhysicsWorld2D* world_ = nullptr;
  size_t event_ = 0;
  std::span<const detail::ContactSample2D> Samples() const;
};

}  // namespace engine
