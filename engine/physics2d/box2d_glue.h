#pragma once
// Conversions between engine and Box2D values. Internal to the 2D physics module.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/object/transform.h"

namespace engine {

class Collider2D;

inline b2Vec2 ToB2(Vector2 v) { return b2Vec2(v.x, v.y); }
inline Vector2 ToVector2(const b2Vec2& v) { return Vector2(v.x, v.y); }

inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The 2D view of an object's pose: x, y and the turn of its x axis about z (radians).
struct Pose2D {
  Vector2 position{0};
  float angle = 0;
};

inline float AngleOf(const Quaternion& q) {
  // Where the object's x axis points, seen along z.
  const float x = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float y = 2 * (q.x * q.y + q.w * q.z);
  return std::atan2(y, x);
}

inline Pose2D ReadPose(const Transform& t) {
  const Vector3 p = t.position();
  return {{p.x, p.y}, AngleOf(t.rotation())};
}

// What an object's transform looked like when its body and it last agreed;
// compared exactly, so an unmoved object costs no trigonometry.
struct PoseSnapshot {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  friend bool operator==(const PoseSnapshot&, const PoseSnapshot&) = default;
};

inline PoseSnapshot Snapshot(const Transform& t) { return {t.position(), t.rotation()}; }

// The rotation about z whose cosine and sine the solver already holds.
inline Quaternion ZRotation(const b2Rot& q) {
  const float w = std::sqrt(std::max(0.0f, (1.0f + q.c) * 0.5f));
  if (w > 1e-4f) return Quaternion(w, 0, 0, q.s / (2.0f * w));
  return Quaternion(0, 0, 0, 1);  // a half turn
}

inline Quaternion ZRotation(float radians) { return Quaternion(std::cos(radians * 0.5f), 0, 0, std::sin(radians * 0.5f)); }

// `current` turned about z so that its x axis lies at `radians`, keeping any tilt out of the plane.
inline Quaternion WithAngle(const Quaternion& current, const Quaternion& turn) {
  if (current.x == 0 && current.y == 0) return turn;
  const Quaternion tilt = ZRotation(-AngleOf(current)) * current;
  return glm::normalize(turn * tilt);
}
inline Quaternion WithAngle(const Quaternion& current, float radians) { return WithAngle(current, ZRotation(radians)); }

inline float WrapAngle(float radians) {
  return std::remainder(radians, 2.0f * kPi);
}

}  // namespace engine
