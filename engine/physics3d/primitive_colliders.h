#pragma once
// Box, sphere and capsule colliders. Sizes are in the object's local units;
// the world scale applies (a sphere takes the largest axis, a capsule's radius
// the larger of its two cross axes).

#include "engine/physics3d/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  bool ContainsShapePoint(const Vector3& p, const Vector3& scale) const override;
  Vector3 ClosestShapePoint(const Vector3& p, const Vector3& scale) const override;

 private:
  Vector3 halfExtents(const Vector3& scale) const;
  Vector3 center_{0};
  Vector3 size_{1};
};

class SphereCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  bool ContainsShapePoint(const Vector3& p, const Vector3& scale) const override;
  Vector3 ClosestShapePoint(const Vector3& p, const Vector3& scale) const override;

 private:
  float worldRadius(const Vector3& scale) const;
  Vector3 center_{0};
  float radius_ = 0.5f;
};

// The capsule's world radius and half segment (sphere centre to centre / 2)
// along `direction` (0 = x, 1 = y, 2 = z) for a given absolute scale. A capsule
// shorter than its diameter is a sphere (half segment 0).
struct CapsuleDimensions {
  float radius = 0;
  float halfSegment = 0;
  int direction = 1;
};
CapsuleDimensions ScaledCapsule(float radius, float height, int direction, const Vector3& absScale);

class CapsuleCollider final : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Total height, caps included.
  float height() const { return height_; }
  void SetHeight(float height);
  // The axis of the capsule: 0 = x, 1 = y (the default), 2 = z.
  int direction() const { return direction_; }
  void SetDirection(int direction);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }
  bool ContainsShapePoint(const Vector3& p, const Vector3& scale) const override;
  Vector3 ClosestShapePoint(const Vector3& p, const Vector3& scale) const override;

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
