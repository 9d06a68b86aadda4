#pragma once
// Conversions between the engine's glm types and Bullet's (internal to engine/physics3d).

#include <btBulletCollisionCommon.h>

#include "engine/math/math.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet object's user pointer stands for.
enum ObjectKind : int { kNone = 0, kBody = 1, kCollider = 2 };

}  // namespace engine::bullet
