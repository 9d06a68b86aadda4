#include "engine/anim/spline.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/spline_container.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Coins are laid this way along a path: from the start, one every `spacing`, none at the very end.
std::vector<Vector3> PlaceEvery(const Spline& s, float spacing) {
  std::vector<Vector3> out;
  for (float t = 0; t < 1 && out.size() < 1000; t = s.Travel(t, spacing)) out.push_back(s.EvaluatePosition(t));
  return out;
}

// A closed circle of radius r in the xz plane from four Bezier knots.
Spline Circle(float r) {
  const float k = 0.5522847f * r;  // the handle length that makes a cubic hug a quarter circle
  Spline s;
  s.Add({{r, 0, 0}, {0, 0, -k}, {0, 0, k}, TangentMode::Bezier});
  s.Add({{0, 0, r}, {k, 0, 0}, {-k, 0, 0}, TangentMode::Bezier});
  s.Add({{-r, 0, 0}, {0, 0, k}, {0, 0, -k}, TangentMode::Bezier});
  s.Add({{0, 0, -r}, {-k, 0, 0}, {k, 0, 0}, TangentMode::Bezier});
  s.SetClosed(true);
  return s;
}

TEST(SplineTest, StraightSplineMeasuresAndTravelsByDistance) {
  // Uneven knots on one line: positions still run evenly with t.
  const Spline s({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(s.GetLength(), 10, 1e-3f);
  ExpectNear(s.EvaluatePosition(0.5f), {5, 0, 0}, 1e-2f);
  ExpectNear(s.EvaluatePosition(1), {10, 0, 0}, 1e-5f);
  EXPECT_NEAR(s.Travel(0.2f, 3), 0.5f, 1e-4f);
  EXPECT_EQ(s.Travel(0.9f, 5), 1) << "an open spline stops at its end";
  EXPECT_EQ(s.Travel(0.1f, -5), 0);
  EXPECT_NEAR(s.DistanceToNormalized(2.5f), 0.25f, 1e-5f);

  const std::vector<Vector3> coins = PlaceEvery(s, 3);
  ASSERT_EQ(coins.size(), 4u);
  for (int i = 0; i < 4; ++i) ExpectNear(coins[static_cast<size_t>(i)], {3.0f * i, 0, 0}, 1e-2f, "coin");
}

TEST(SplineTest, StepsThatDivideTheLengthPlaceNothingAtTheEnd) {
  // Carrying the walk in normalised positions rounds; for these lengths and
  // spacings a plain clamp stopped just short of the end and laid one more coin there.
  struct Case {
    float length, spacing;
    size_t coins;
  };
  for (const Case c : {Case{2.2f, 0.1f, 22}, Case{2.4f, 0.3f, 8}, Case{2.7f, 0.9f, 3}, Case{27, 0.9f, 30},
                       Case{25, 0.1f, 250}, Case{10, 3, 4}, Case{10, 2.5f, 4}}) {
    const Spline s({{0, 0, 0}, {c.length, 0, 0}}, false, TangentMode::Linear);
    const std::vector<Vector3> coins = PlaceEvery(s, c.spacing);
    EXPECT_EQ(coins.size(), c.coins) << c.length << " every " << c.spacing;
    ASSERT_FALSE(coins.empty());
    EXPECT_LT(coins.back().x, c.length - 0.01f) << c.length << " every " << c.spacing;
  }
}

TEST(SplineTest, TinyStepsLeaveEitherEnd) {
  const Spline s({{0, 0, 0}, {100, 0, 0}}, false, TangentMode::Linear);
  EXPECT_GT(s.Travel(0, 0.001f), 0) << "a slow walker leaves the start";
  EXPECT_LT(s.Travel(1, -0.001f), 1) << "and, walking back, the end";
  EXPECT_EQ(s.Travel(0.5f, 0), 0.5f);
}

TEST(SplineTest, CircleMeasuresItsCircumferenceAndWrapsWhenClosed) {
  const Spline s = Circle(5);
  EXPECT_NEAR(s.GetLength(), 2 * kPi * 5, 0.02f);
  ExpectNear(s.EvaluatePosition(0.25f), {0, 0, 5}, 0.02f);
  ExpectNear(s.EvaluatePosition(s.Travel(0, kPi * 5)), {-5, 0, 0}, 0.02f);
  EXPECT_NEAR(s.Travel(0.75f, kPi * 5), 0.25f, 1e-3f) << "a closed spline wraps round";
  const Vector3 tangent = s.EvaluateTangent(0);
  EXPECT_NEAR(Angle(tangent, Vec3::forward), 0, 0.5f);

  std::vector<Vector3> ring;
  for (int i = 0; i < 16; ++i) ring.push_back(Vector3(5 * std::cos(i * kPi / 8), 0, 5 * std::sin(i * kPi / 8)));
  const Spline smooth(ring, true);
  EXPECT_NEAR(smooth.GetLength(), 2 * kPi * 5, 0.05f) << "Catmull-Rom through sixteen points";
}

TEST(SplineTest, DegenerateSplinesEndTheWalk) {
  EXPECT_EQ(Spline().Travel(0, 1), 1);
  const Spline dot({{1, 2, 3}, {1, 2, 3}});
  EXPECT_EQ(dot.GetLength(), 0);
  EXPECT_EQ(dot.Travel(0, 1), 1) << "a zero-length path has no room for a second coin";
  ExpectNear(Spline({{4, 0, 0}}).EvaluatePosition(0.5f), {4, 0, 0}, 0);
}

TEST(SplineContainerTest, EvaluatesInWorldSpace) {
  testing::TestWorld tw;
  auto& go = tw.Create("Path");
  go.transform().SetPosition({0, 0, 5});
  go.transform().SetEulerAngles({0, 90, 0});  // +x turns into -z
  go.transform().SetLocalScale(Vector3(2));
  auto& path = go.AddComponent<SplineContainer>(Spline({{0, 0, 0}, {10, 0, 0}}));
  EXPECT_NEAR(path.CalculateLength(), 20, 1e-2f);
  ExpectNear(path.EvaluatePosition(0.5f), {0, 0, -5}, 1e-2f);
  EXPECT_NEAR(path.Travel(0, 5), 0.25f, 1e-3f) << "distances are world units";

  go.transform().SetPosition({1, 0, 5});
  ExpectNear(path.EvaluatePosition(0), {1, 0, 5}, 1e-5f, "follows the object when it moves");
  path.spline().Add({20, 0, 0});
  EXPECT_NEAR(path.CalculateLength(), 40, 0.05f) << "and the spline when it is edited";
}

}  // namespace
}  // namespace engine
