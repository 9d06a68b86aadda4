#pragma once
// Value types and the few maths helpers the game code leans on, in the
// engine's left-handed frame. glm does the arithmetic.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

namespace Vec2 {
inline constexpr Vector2 zero{0, 0};
inline constexpr Vector2 one{1, 1};
inline constexpr Vector2 up{0, 1};
inline constexpr Vector2 down{0, -1};
inline constexpr Vector2 right{1, 0};
inline constexpr Vector2 left{-1, 0};
}  // namespace Vec2

inline Quaternion IdentityQuaternion() { return Quaternion(1, 0, 0, 0); }

// Degrees, applied z first, then x, then y about the fixed world axes.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// The inverse of Euler, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
// Tolerant equality: dot product of the four components above 0.999999.
bool RotationsEqual(const Quaternion& a, const Quaternion& b);

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float v);  // 1 for zero and above, -1 below
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);
int RoundToInt(float v);  // halves to even, as banker's rounding
int FloorToInt(float v);
int CeilToInt(float v);

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Normalized(const Vector3& v);  // zero for a (near) zero vector
Vector2 Normalized(const Vector2& v);
float Magnitude(const Vector3& v);
float Magnitude(const Vector2& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float Angle(const Vector2& from, const Vector2& to);
float SignedAngle(const Vector2& from, const Vector2& to);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 Scale(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// Critically damped smoothing towards a target; velocity is kept by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  friend constexpr bool operator==(const Color&, const Color&) = default;
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
};

Color Lerp(const Color& a, const Color& b, float t);
// From bytes, as colour pickers and HTML codes give them.
Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// "#RRGGBB", "#RRGGBBAA" or a name ("red", "white", ...); false when unreadable.
bool ParseHtmlColor(const char* text, Color& out);

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& b) const;
  Vector3 ClosestPoint(const Vector3& p) const;
};

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};  // kept normalised
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;  // signed offset along the normal: dot(n, p) + distance == 0 on the plane
  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
  // False when the ray is parallel or the hit lies behind its origin; enter is set either way.
  bool Raycast(const Ray& ray, float& enter) const;
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
};

}  // namespace engine
