/*
 * Checks the engine's rotation, scalar, smoothing, plane and colour helpers against values worked
 * out by hand. Rotations are mostly judged by what they do to a direction vector, within a small
 * tolerance, rather than by their raw components. The tests share no state, so they can run in any
 * order.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance is absolute and per component. The default suits vectors of about unit length; the
// steep-pitch checks below pass a looser one.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerFollowsTheEngineFrame) {
  ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Euler(90, 0, 0) * Vec3::forward, Vec3::down);
  ExpectNear(Euler(0, 0, 90) * Vec3::right, Vec3::up);
  // z first, then x, then y.
  const Quaternion q = Euler(30, 40, 50);
  const Vector3 v(0.3f, -0.2f, 0.9f);
  ExpectNear(q * v, Euler(0, 40, 0) * (Euler(30, 0, 0) * (Euler(0, 0, 50) * v)));
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
  for (float x : {-80.0f, -30.0f, 0.0f, 45.0f, 89.0f})
    for (float y : {-170.0f, 0.0f, 90.0f, 200.0f})
      for (float z : {-45.0f, 0.0f, 10.0f, 359.0f}) {
        const Vector3 e = EulerAngles(Euler(x, y, z));
        for (float c : {e.x, e.y, e.z}) {
          EXPECT_GE(c, 0.0f);
          EXPECT_LT(c, 360.0f);
        }
        // A quaternion and its negation turn vectors alike, so either sign passes. Reading -80
        // back as 280 moves the half angle from -40 to 140, which flips every component.
        EXPECT_TRUE(RotationsEqual(Euler(e), Euler(x, y, z)) || RotationsEqual(Euler(e), -Euler(x, y, z)))
            << x << " " << y << " " << z;
      }
  // Looking straight down or up leaves the remaining turn to y.
  for (float x : {90.0f, -90.0f}) {
    const Quaternion q = Euler(x, 30, 20);
    const Vector3 e = EulerAngles(q);
    // With x at 90 or -90, y and z turn about the same line and cannot be told apart. Two turned
    // axes pin the rotation without comparing angles.
    ExpectNear(Euler(e) * Vec3::forward, q * Vec3::forward, 1e-3f);
    ExpectNear(Euler(e) * Vec3::up, q * Vec3::up, 1e-3f);
  }
}

TEST(MathTest, LookAndFromToRotations) {
  const Quaternion look = LookRotation(Vec3::right);
  ExpectNear(look * Vec3::forward, Vec3::right);
  ExpectNear(look * Vec3::up, Vec3::up);
  ExpectNear(LookRotation(Vec3::up) * Vec3::forward, Vec3::up);  // forward parallel to up still works
  EXPECT_TRUE(RotationsEqual(LookRotation(Vector3(0)), IdentityQuaternion()));
  // Opposite directions have a zero cross product, so no single turning axis follows from them;
  // only the end direction is checked.
  ExpectNear(FromToRotation(Vec3::forward, Vec3::back) * Vec3::forward, Vec3::back);
  ExpectNear(FromToRotation(Vec3::right, Vector3(0, 3, 0)) * Vec3::right, Vec3::up);
  EXPECT_NEAR(Angle(Euler(0, 0, 0), Euler(0, 90, 0)), 90.0f, 1e-3f);
  ExpectNear(RotateTowards(IdentityQuaternion(), Euler(0, 90, 0), 30) * Vec3::forward, Euler(0, 30, 0) * Vec3::forward);
}

TEST(MathTest, ScalarHelpers) {
  // The short way round: 10 - 350 is -340, and adding 360 gives 20.
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Repeat(-1, 3), 2);
  EXPECT_FLOAT_EQ(PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
  // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
  EXPECT_EQ(RoundToInt(0.5f), 0);
  EXPECT_EQ(RoundToInt(1.5f), 2);
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(-0.5f), 0);
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(0.1f), 1);
  EXPECT_EQ(Sign(0), 1);
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(MathTest, SmoothDampArrivesWithoutOvershoot) {
  float v = 0, x = 0;
  Vector3 vv(0), p(0);
  for (int i = 0; i < 600; ++i) {
    // The velocity must persist between calls. 600 steps of 1/60 make 10 seconds, over thirty
    // smoothing times.
    x = SmoothDamp(x, 10, v, 0.3f, 1e9f, 1.0f / 60);
    p = SmoothDamp(p, Vector3(10, 0, 0), vv, 0.3f, 1e9f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
    ASSERT_LE(p.x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-3f);
  EXPECT_NEAR(p.x, 10, 1e-3f);
}

TEST(MathTest, PlanesRaysAndColours) {
  const Plane ground(Vec3::up, Vector3(0, 1, 0));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 5, 0), Vec3::down), enter));
  EXPECT_FLOAT_EQ(enter, 4);
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vec3::up), enter));
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vec3::right), enter));
  ExpectNear(ground.ClosestPointOnPlane(Vector3(2, 7, 3)), Vector3(2, 1, 3));

  Color c;
  ASSERT_TRUE(ParseHtmlColor("#FF8000", c));
  EXPECT_EQ(c, FromBytes(255, 128, 0));
  // Short form doubles each digit: f008 becomes ff 00 00 88, and hex 88 is 136.
  ASSERT_TRUE(ParseHtmlColor("#f008", c));
  EXPECT_EQ(c, FromBytes(255, 0, 0, 136));
  ASSERT_TRUE(ParseHtmlColor("RED", c));
  EXPECT_EQ(c, Color::red());
  EXPECT_FALSE(ParseHtmlColor("#12345", c));
  EXPECT_FALSE(ParseHtmlColor("#GG0000", c));
  EXPECT_FALSE(ParseHtmlColor(nullptr, c));
}

}  // namespace
}  // namespace engine
