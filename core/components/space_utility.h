#pragma once
// Axis access on 3D vectors by index or by name, and 2D angle helpers in degrees.

#include "engine/math/math.h"

namespace UniUtilities {

enum class E3DSpaceAxis { X = 0, Y = 1, Z = 2 };

class _3DSpaceUtility {
 public:
  static constexpr int mc_i3DSpaceAxisCount = 3;

  // 0 for an index outside 0..2.
  static float GetAxisValue(const engine::Vector3& a_f3Vector, int a_iAxisIndex);
  static float GetAxisValue(const engine::Vector3& a_f3Vector, E3DSpaceAxis a_eAxis);
  // Leaves the vector as it is for an index outside 0..2.
  static void SetAxisValue(engine::Vector3& a_f3Vector, int a_iAxisIndex, float a_fValue);
  static void SetAxisValue(engine::Vector3& a_f3Vector, E3DSpaceAxis a_eAxis, float a_fValue);
};

class Angle2DUtility {
 public:
  // atan2(y, x) in degrees.
  static float Angle(const engine::Vector2& vector);
  static float DistanceBetweenAngleSigned(const engine::Vector2& from, const engine::Vector2& to);
  // E(to) - E(from), with no further wrapping.
  static float DistanceBetweenAngleSigned(float angleFrom, float angleTo);
  // sign(x) x the remainder of |x| by 360 brought into -180..180 (sign(0) = 1).
  static float ExpressAngleBetween180AndMinus180(float angle);
  static float ExpressAngleBetween0AndMinus360(float angle);
};

}  // namespace UniUtilities
