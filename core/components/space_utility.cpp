/*
 * Reads and writes vector components by index, and brings 2D angles in degrees into fixed ranges.
 * The enum overloads cast to the index versions, whose switch deals with values out of range. The
 * signed distance between vectors first turns both into angles, then goes through the version for
 * angles.
 */
#include "core/components/space_utility.h"

#include <cmath>

namespace UniUtilities {

float _3DSpaceUtility::GetAxisValue(const engine::Vector3& a_f3Vector, int a_iAxisIndex) {
  switch (a_iAxisIndex) {
    case 0: return a_f3Vector.x;
    case 1: return a_f3Vector.y;
    case 2: return a_f3Vector.z;
    default: return 0;
  }
}

float _3DSpaceUtility::GetAxisValue(const engine::Vector3& a_f3Vector, E3DSpaceAxis a_eAxis) {
  return GetAxisValue(a_f3Vector, static_cast<int>(a_eAxis));
}

void _3DSpaceUtility::SetAxisValue(engine::Vector3& a_f3Vector, int a_iAxisIndex, float a_fValue) {
  switch (a_iAxisIndex) {
    case 0: a_f3Vector.x = a_fValue; break;
    case 1: a_f3Vector.y = a_fValue; break;
    case 2: a_f3Vector.z = a_fValue; break;
    default: break;
  }
}

void _3DSpaceUtility::SetAxisValue(engine::Vector3& a_f3Vector, E3DSpaceAxis a_eAxis, float a_fValue) {
  SetAxisValue(a_f3Vector, static_cast<int>(a_eAxis), a_fValue);
}

namespace {

constexpr float kRad2Deg = 57.29578f;

// Meant for 0 to 360: 270 becomes -90, while 180 stays 180.
float Norm(float x) { return x > 180 ? x - 360 : x; }
float SignOf(float x) { return x >= 0 ? 1.0f : -1.0f; }

}  // namespace

float Angle2DUtility::Angle(const engine::Vector2& vector) { return std::atan2(vector.y, vector.x) * kRad2Deg; }

float Angle2DUtility::DistanceBetweenAngleSigned(const engine::Vector2& from, const engine::Vector2& to) {
  return DistanceBetweenAngleSigned(Angle(from), Angle(to));
}

float Angle2DUtility::DistanceBetweenAngleSigned(float angleFrom, float angleTo) {
  // Each angle is wrapped by itself and the difference is not, so from 170 to -170 gives -340
  // rather than 20.
  return ExpressAngleBetween180AndMinus180(angleTo) - ExpressAngleBetween180AndMinus180(angleFrom);
}

float Angle2DUtility::ExpressAngleBetween180AndMinus180(float angle) {
  // The remainder is taken of the size alone and the sign put back afterwards: -270 goes to 270,
  // then -90, then 90.
  return SignOf(angle) * Norm(std::fmod(std::abs(angle), 360.0f));
}

float Angle2DUtility::ExpressAngleBetween0AndMinus360(float angle) {
  const float a = Norm(std::fmod(std::abs(angle), 360.0f));
  return angle < 0 ? 360 - a : a;
}

}  // namespace UniUtilities
