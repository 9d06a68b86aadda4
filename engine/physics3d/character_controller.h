#pragma once
// A capsule mover: Move(displacement) sweeps an upright capsule through the
// world at once, sliding along what it touches, and reports every touch to the
// object's IControllerColliderHitHandler components before it returns. It is
// also a collider of its own: bodies bump into it and triggers see it. It
// ignores the other colliders of its own object and a body on it (both are
// there for a moment while a character switches between mover and body).
//
// Each move runs three passes: up (the upward part, plus the step offset when
// it stood on ground), sideways (sliding along walls; slopes steeper than the
// slope limit count as walls) and down (the downward part, plus the step
// offset again). Walkable ground stops the down pass; steeper ground lets the
// capsule slide off. The capsule rests a small gap above what it touches
// (a quarter of skinWidth, at most 0.02), so it stays within 0.1 of the ground.

#include <vector>

#include "engine/object/object.h"
#include "engine/physics3d/collider.h"

namespace engine {

class CharacterController final : public Collider {
 public:
  CharacterController();

  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (units per second) horizontally under gravity; true when grounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // The displacement of the last move (platform carry included) over the step it took.
  const Vector3& velocity() const { return velocity_; }

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float height() const { return height_; }
  void SetHeight(float height);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float slopeLimit() const { return slopeLimit_; }  // degrees
  void SetSlopeLimit(float degrees) { slopeLimit_ = Clamp(degrees, 0.0f, 180.0f); }
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset < 0 ? 0 : offset; }
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width < 0.0001f ? 0.0001f : width; }
  // Moves shorter than this do nothing.
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float d) { minMoveDistance_ = d < 0 ? 0 : d; }
  // Drawn between steps like a body's (the simulated pose stays exact); None by default.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode);
  void OnEnable() override;
  void OnDisable() override;
  ~CharacterController() override;

  // Whether bodies collide with the capsule (moves always collide).
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool on);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  bool ContainsShapePoint(const Vector3& p, const Vector3& scale) const override;
  Vector3 ClosestShapePoint(const Vector3& p, const Vector3& scale) const override;
  bool canJoinBody() const override { return false; }
  bool keepsUpright() const override { return true; }

 protected:
  // A copy keeps the capsule and its limits; its motion starts from rest.
  void AfterCopy() override;

 private:
  friend class PhysicsScene3D;
  float contactGap() const;
  float worldRadius() const;
  float worldHalfSegment() const;
  Vector3 SlidePass(Vector3 position, const Vector3& motion, int kind, std::vector<ControllerColliderHit>& hits,
                    bool report, bool* landed);
  Vector3 Depenetrate(Vector3 position);
  void DeliverHits(const std::vector<ControllerColliderHit>& hits);

  Vector3 center_{0};
  float height_ = 2.0f;
  float radius_ = 0.5f;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  bool detectCollisions_ = true;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;

  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_{0};
  float fallSpeed_ = 0;  // SimpleMove's own vertical speed
  float climbLimit_ = 0;  // during a move: the highest touch the sideways pass may climb
  // The ground under the capsule after the last move, to ride along when it moves.
  Ref<Collider> ground_;
  Vector3 groundLocalPoint_{0};
  Vector3 groundWorldPoint_{0};
};

}  // namespace engine
