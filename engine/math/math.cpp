/*
 * Implements the rotation, interpolation, smoothing, colour and geometry helpers on top of glm.
 * Public angles are in degrees and become radians just around the trigonometric calls. Nothing is
 * remembered between calls; the velocity that SmoothDamp needs is passed in and updated by
 * reference. Many functions build on Normalized, whose zero result for a tiny vector is what
 * callers test before falling back to something like the identity rotation.
 */
#include "engine/math/math.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <glm/gtc/matrix_access.hpp>

namespace engine {

Quaternion Euler(float x, float y, float z) {
  const Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
  // Quaternion products apply from right to left. EulerAngles reads its matrix elements on the
  // strength of this order, so the two must change together.
  return qy * qx * qz;
}

static float Wrap360(float degrees) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below. A tiny negative such as
  // -1e-9 rounds to exactly 360 when 360 is added, and the last test turns that into 0.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vector3 EulerAngles(const Quaternion& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm stores columns first, so this swaps the indices back to row and column. For y * x * z,
  // element (1, 2) is -sin(x), row 1 holds z scaled by cos(x), and column 2 holds y scaled by
  // cos(x).
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Close to 90 degrees of x, cos(x) vanishes from both atan2 pairs, so y and z can no longer be
  // told apart.
  if (std::abs(sx) < 0.9999999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: the remaining freedom goes to y.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalized(axis);
  if (n == Vector3(0)) return IdentityQuaternion();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Normalized(forward);
  if (z == Vector3(0)) return IdentityQuaternion();
  Vector3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Forward parallel to up: pick any perpendicular right.
    x = glm::cross(std::abs(z.y) < 0.9f ? Vec3::up : Vec3::right, z);
  }
  x = glm::normalize(x);
  // Up is rebuilt from the other two axes, so the matrix stays orthonormal even when the given up
  // is tilted towards forward.
  const Vector3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from), b = Normalized(to);
  if (a == Vector3(0) || b == Vector3(0)) return IdentityQuaternion();
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return IdentityQuaternion();
  // For opposite directions both 1 + d and the cross product shrink to zero, so the general
  // formula has no axis left. Any perpendicular axis with a half turn does; the second cross
  // product covers a vector lying along the right axis.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(Vec3::right, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  const Vector3 axis = glm::cross(a, b);
  // With unit vectors, 1 + cos and sin of the full angle are in the same ratio as cos and sin of
  // the half angle, so normalising yields the rotation without trigonometry. At 90 degrees d is 0,
  // and (1, axis) normalises to 0.707 and 0.707, the half angle of 45.
  return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped and the result stays
  // within 0 to 180. Rotations closer than about 0.16 degrees report exactly 0, which
  // RotateTowards relies on to avoid dividing by zero.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The step is a share of the remaining angle: 30 degrees allowed out of 90 gives t = 1/3.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

bool RotationsEqual(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b) > 0.999999f; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor wraps negatives upwards: -30 with length 360 gives 330. The clamp catches rounding that
  // would land just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 repeats to 4 within 6 and folds back to 2.
  return length - std::abs(t - length);
}
float DeltaAngle(float current, float target) {
  // Picks the shorter way round: 350 to 10 is -340, wrapped to 20, while 10 to 350 is 340, turned
  // into -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target exactly prevents overshoot and jitter. A negative maxDelta fails this
  // test and moves away from the target.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000. The fixed floor is needed near
  // zero: without it, 0 against 0 would ask whether 0 < 0.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic has zero slope at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}
Vector3 Normalized(const Vector3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0);
}
Vector2 Normalized(const Vector2& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector2(0);
}
float Magnitude(const Vector3& v) { return glm::length(v); }
float Magnitude(const Vector2& v) { return glm::length(v); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
float Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float a = Angle(from, to);
  // Positive when the turn follows the axis: right to up about forward is +90.
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}
float Angle(const Vector2& from, const Vector2& to) { return Angle(Vector3(from, 0), Vector3(to, 0)); }
float SignedAngle(const Vector2& from, const Vector2& to) {
  const float a = Angle(from, to);
  return (from.x * to.y - from.y * to.x) < 0 ? -a : a;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sq = glm::dot(onNormal, onNormal);
  if (sq < kEpsilon) return Vector3(0);
  // Dividing by the squared length means onNormal need not be normalised. A zero onNormal gives
  // zero above, so ProjectOnPlane then returns v unchanged.
  return onNormal * glm::dot(v, onNormal) / sq;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - Project(v, normal); }
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
  // The normal must have unit length, as its length is not divided out here.
  return direction - 2.0f * glm::dot(normal, direction) * normal;
}
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  const Vector3 na = a / la, nb = b / lb;
  const float d = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(d) * t;
  // What remains of nb is perpendicular to na, so the two span the plane of the turn. Direction
  // and length are blended separately: (1, 0, 0) and (0, 3, 0) at t = 0.5 give 45 degrees and
  // length 2. Parallel or opposite vectors leave no such plane and fall back to a straight Lerp.
  Vector3 rel = nb - na * d;
  const float rl = glm::length(rel);
  if (rl < 1e-6f) return Lerp(a, b, t);
  rel /= rl;
  return (na * std::cos(theta) + rel * std::sin(theta)) * LerpUnclamped(la, lb, t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the goal closer: at most maxSpeed * smoothTime of the gap is
  // considered.
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Both sides agree when the result has passed the real target: from 0 towards 10, an output of
  // 10.2 snaps to 10 and the velocity becomes 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // The length is clamped rather than each axis, which keeps the direction of travel.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  Vector3 output = goal + (change + temp) * exp;
  // A positive dot product means the output lies beyond the target as seen from current.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : Vector3(0);
  }
  return output;
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

bool ParseHtmlColor(const char* text, Color& out) {
  if (!text) return false;
  struct Named {
    const char* name;
    Color color;
  };
  // These names do not all match Color's constants: "green" is half-bright and "lime" is
  // Color::green(), while "yellow" and "gray" differ slightly from Color::yellow() and
  // Color::gray().
  static const Named names[] = {{"red", Color::red()},     {"cyan", Color::cyan()},   {"blue", Color::blue()},
                                {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
                                {"purple", {0.502f, 0, 0.502f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", Color::green()},
                                {"fuchsia", Color::magenta()}, {"magenta", Color::magenta()}, {"white", Color::white()},
                                {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"grey", {0.502f, 0.502f, 0.502f, 1}},
                                {"gray", {0.502f, 0.502f, 0.502f, 1}}, {"black", Color::black()},
                                {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
                                {"maroon", {0.502f, 0, 0, 1}}, {"green", {0, 0.502f, 0, 1}},
                                {"olive", {0.502f, 0.502f, 0, 1}}, {"navy", {0, 0, 0.502f, 1}},
                                {"teal", {0, 0.502f, 0.502f, 1}}, {"aqua", Color::cyan()}};
  if (text[0] != '#') {
    for (const auto& n : names) {
      if (strcasecmp(n.name, text) == 0) {
        out = n.color;
        return true;
      }
    }
    return false;
  }
  const size_t len = std::strlen(text + 1);
  if (len != 3 && len != 4 && len != 6 && len != 8) return false;
  // strtoul would accept signs and spaces, so every digit is checked first. On failure out is left
  // untouched.
  for (size_t i = 1; i <= len; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  // The digits are copied out because strtoul would otherwise read on into the next channel.
  auto hex = [&](size_t at, size_t n) { return static_cast<uint8_t>(std::strtoul(std::string(text + at, n).c_str(), nullptr, 16)); };
  if (len <= 4) {
    // Multiplying by 17 doubles the digit: a is 10, giving 170, or aa. So "#fa0" is 255, 170, 0
    // with full alpha.
    auto nib = [&](size_t at) { uint8_t v = hex(at, 1); return static_cast<uint8_t>(v * 17); };
    out = FromBytes(nib(1), nib(2), nib(3), len == 4 ? nib(4) : 255);
  } else {
    out = FromBytes(hex(1, 2), hex(3, 2), hex(5, 2), len == 8 ? hex(7, 2) : 255);
  }
  return true;
}

// A default Bounds is a point at the origin, so growing one from there also takes in the origin.
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
void Bounds::Encapsulate(const Bounds& b) {
  SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}
bool Bounds::Contains(const Vector3& p) const {
  const Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}
bool Bounds::Intersects(const Bounds& b) const {
  const Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
  // Boxes that merely touch count as intersecting, unlike in Rect::Overlaps.
  return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
}
Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) {
  normal = Normalized(inNormal);
  distance = -glm::dot(normal, inPoint);
}
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) {
  // The order of the points sets the facing: origin, right, up gives +z, and swapping two of them
  // flips it.
  normal = Normalized(glm::cross(b - a, c - a));
  distance = -glm::dot(normal, a);
}
bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float vdot = glm::dot(ray.direction, normal);
  // Solves dot(normal, origin + direction * enter) + distance = 0. From height 5 straight down
  // onto the ground plane, -5 / -1 gives 5. An origin on the plane gives 0 and counts as no hit.
  const float ndot = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(vdot) < 1e-7f) {
    enter = 0;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0.0f;
}

}  // namespace engine
