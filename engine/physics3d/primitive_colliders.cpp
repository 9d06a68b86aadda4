/*
 * Turns the local sizes of box, sphere and capsule colliders and a world scale into Bullet shapes,
 * and answers inside and closest-point tests by plain geometry. For each collider the shape and
 * both tests take their dimensions from one shared helper, so the tests agree with the shape that
 * Bullet collides. Points come in relative to the shape's centre and in its rotation, but with the
 * world scale still in them, which is why the scale is passed along.
 */
#include "engine/physics3d/primitive_colliders.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics3d/bullet_convert.h"

namespace engine {

using namespace bullet;

namespace {

// A point exactly on the surface is outside, so a ray starting there still hits.
constexpr float kInsideTolerance = 1e-5f;
// Keeps a zero size or scale from making a shape with no extent. It must stay above
// kInsideTolerance, so that a size less the tolerance is still positive.
constexpr float kMinimumSize = 1e-4f;

float MaxComponent(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

// Projects p on the line and clamps to the ends. For a = (0,-1,0), b = (0,1,0) and p = (3,0.5,0)
// the factor is 3 / 4, which gives (0,0.5,0). When both ends coincide it returns a, since the
// division would be by zero.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = Dot(ab, ab);
  if (len2 <= 0) return a;
  return a + ab * Clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Values other than 0 and 2 mean y, the same fallback as in ScaledCapsule.
Vector3 Axis(int direction) { return direction == 0 ? Vec3::right : direction == 2 ? Vec3::forward : Vec3::up; }

}  // namespace

// --- box ------------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& center) { SetShapeParameter(center_, center); }

// Sign and lower limit are dealt with in halfExtents, not here, so size() can return a negative or
// zero size.
void BoxCollider::SetSize(const Vector3& size) { SetShapeParameter(size_, size); }

// Size (1,2,0) at scale (2,1,1) gives (1,1,1e-4): the flat axis gets the minimum.
Vector3 BoxCollider::halfExtents(const Vector3& scale) const {
  return glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(kMinimumSize));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  return std::make_unique<btBoxShape>(ToBt(halfExtents(scale)));
}

bool BoxCollider::ContainsShapePoint(const Vector3& p, const Vector3& scale) const {
  const Vector3 h = halfExtents(scale) - Vector3(kInsideTolerance);
  return std::abs(p.x) < h.x && std::abs(p.y) < h.y && std::abs(p.z) < h.z;
}

// Clamps each axis on its own, so a point inside comes back unchanged and (2,0,0) with half
// extents 0.5 becomes (0.5,0,0).
Vector3 BoxCollider::ClosestShapePoint(const Vector3& p, const Vector3& scale) const {
  const Vector3 h = halfExtents(scale);
  return glm::clamp(p, -h, h);
}

// --- sphere ---------------------------------------------------------------------

void SphereCollider::SetCenter(const Vector3& center) { SetShapeParameter(center_, center); }

void SphereCollider::SetRadius(float radius) { SetShapeParameter(radius_, radius); }

// Bullet's sphere has one radius, so an uneven scale cannot be followed: radius 0.5 at scale
// (1,3,2) becomes 1.5.
float SphereCollider::worldRadius(const Vector3& scale) const {
  return std::max(std::abs(radius_) * MaxComponent(scale), kMinimumSize);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(worldRadius(scale));
}

bool SphereCollider::ContainsShapePoint(const Vector3& p, const Vector3& scale) const {
  // Stays positive, as the radius is at least 1e-4; a negative value would turn positive again
  // when squared.
  const float r = worldRadius(scale) - kInsideTolerance;
  return Dot(p, p) < r * r;
}

Vector3 SphereCollider::ClosestShapePoint(const Vector3& p, const Vector3& scale) const {
  const float r = worldRadius(scale);
  const float d = Magnitude(p);
  // The centre itself has d = 0 and takes the first branch, so the division never sees zero.
  return d <= r ? p : p * (r / d);
}

// --- capsule --------------------------------------------------------------------

CapsuleDimensions ScaledCapsule(float radius, float height, int direction, const Vector3& s) {
  CapsuleDimensions d;
  // From here on the direction is 0, 1 or 2, whatever was set on the collider.
  d.direction = direction < 0 || direction > 2 ? 1 : direction;
  const Vector3 a = glm::abs(s);
  float axisScale = a.y, crossScale = std::max(a.x, a.z);
  if (d.direction == 0) {
    axisScale = a.x;
    crossScale = std::max(a.y, a.z);
  } else if (d.direction == 2) {
    axisScale = a.z;
    crossScale = std::max(a.x, a.y);
  }
  d.radius = std::max(std::abs(radius) * crossScale, kMinimumSize);
  const float h = std::abs(height) * axisScale;
  // The two caps take one radius each from the height. Radius 0.5 and height 2 at scale 1 leave a
  // half segment of 0.5; at scale (3,1,1) along y the radius is 1.5, the height 2 is below the
  // diameter 3, and a sphere remains.
  d.halfSegment = h < 2 * d.radius ? 0.0f : h * 0.5f - d.radius;
  return d;
}

void CapsuleCollider::SetCenter(const Vector3& center) { SetShapeParameter(center_, center); }

void CapsuleCollider::SetRadius(float radius) { SetShapeParameter(radius_, radius); }

void CapsuleCollider::SetHeight(float height) { SetShapeParameter(height_, height); }

void CapsuleCollider::SetDirection(int direction) { SetShapeParameter(direction_, direction); }

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  const CapsuleDimensions d = ScaledCapsule(radius_, height_, direction_, scale);
  if (d.halfSegment <= 0) return std::make_unique<btSphereShape>(d.radius);
  // Bullet's capsule height is the distance between the cap centres, without the caps.
  const float segment = 2 * d.halfSegment;
  if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(d.radius, segment);
  if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
  return std::make_unique<btCapsuleShape>(d.radius, segment);
}

bool CapsuleCollider::ContainsShapePoint(const Vector3& p, const Vector3& scale) const {
  const CapsuleDimensions d = ScaledCapsule(radius_, height_, direction_, scale);
  const Vector3 axis = Axis(d.direction) * d.halfSegment;
  // A capsule is the set of points within one radius of its middle segment, so the test reduces to
  // a sphere around the nearest segment point. With a half segment of 0 that point is the centre.
  const Vector3 q = ClosestOnSegment(p, -axis, axis);
  const float r = d.radius - kInsideTolerance;
  return SqrMagnitude(p - q) < r * r;
}

Vector3 CapsuleCollider::ClosestShapePoint(const Vector3& p, const Vector3& scale) const {
  const CapsuleDimensions d = ScaledCapsule(radius_, height_, direction_, scale);
  const Vector3 axis = Axis(d.direction) * d.halfSegment;
  const Vector3 q = ClosestOnSegment(p, -axis, axis);
  const float dist = Magnitude(p - q);
  // A point on the segment has dist 0 and is returned as it is, before any division.
  return dist <= d.radius ? p : q + (p - q) * (d.radius / dist);
}

}  // namespace engine
