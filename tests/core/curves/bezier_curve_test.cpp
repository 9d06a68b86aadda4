/*
 * Tests the curve component and the components that read from it: transform placement, an edge
 * collider and a mesh surface, plus the fixed quadratic and cubic curves. The fixture supplies an
 * empty curve, and AddPoint extends it with child objects in the order of the calls. Most expected
 * values come from straight segments, where position and distance can be worked out by hand.
 * Followers are given the curve first and then updated explicitly.
 */
#include "core/curves/bezier_curve.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/curves/bezier_curve_2d_collider.h"
#include "core/curves/bezier_curve_place_transforms.h"
#include "core/curves/fixed_bezier_curves.h"
#include "engine/log/log.h"
#include "engine/physics2d/collider2d_shapes.h"
#include "engine/testing/test_world.h"

namespace {

using engine::Vector3;
using UniCurves::BezierCurve;
using UniCurves::BezierPoint;
using UniCurves::BezierTangentPoint;

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class BezierCurveTest : public ::testing::Test {
 protected:
  // A point object under the curve, with handle objects at the given offsets (none when null).
  BezierPoint& AddPoint(const Vector3& at, const Vector3* left = nullptr, const Vector3* right = nullptr) {
    // Points are children of the curve object, yet they are positioned in world space, so the
    // numbers in a test are world coordinates.
    auto& go = engine::GameObject::Create("p", curveObject.transform());
    go.transform().SetPosition(at);
    auto& point = go.AddComponent<BezierPoint>();
    auto handle = [&](const Vector3& offset) {
      auto& h = engine::GameObject::Create("h", go.transform());
      h.transform().SetPosition(at + offset);
      return engine::Ref<BezierTangentPoint>(h.AddComponent<BezierTangentPoint>());
    };
    if (left) point.leftTangent = handle(*left);
    if (right) point.rightTangent = handle(*right);
    // The list is filled directly, so tests using AddPoint do not depend on
    // FillPointsFromHierarchy.
    curve.points.emplace_back(&point);
    return point;
  }

  // Declaration order matters: the two references below are initialised from the world, so it has
  // to be constructed first.
  engine::testing::TestWorld tw;
  engine::GameObject& curveObject = tw.Create("Curve");
  BezierCurve& curve = curveObject.AddComponent<BezierCurve>();
};

TEST_F(BezierCurveTest, GetPointSharesTheParameterEvenlyBetweenSegments) {
  // Handles on the points themselves: straight segments, so the expected points are plain.
  AddPoint({0, 0, 0});
  AddPoint({10, 0, 0});
  AddPoint({10, 10, 0});
  // With two segments, 0.75 becomes 1.5, the middle of the second one. Only joints and middles are
  // listed because motion inside such a segment is uneven: a quarter of the way in parameter
  // covers about 0.156 of the length. A value past 1 stops at the last point.
  struct Case {
    float percent;
    Vector3 expected;
  } cases[] = {
      {0.0f, {0, 0, 0}}, {0.25f, {5, 0, 0}},  {0.5f, {10, 0, 0}},
      {0.75f, {10, 5, 0}},  // the middle of the second segment
      {1.0f, {10, 10, 0}}, {2.0f, {10, 10, 0}},
  };
  for (const Case& c : cases) ExpectNear(curve.GetPoint(c.percent), c.expected, std::to_string(c.percent).c_str());
}

TEST_F(BezierCurveTest, HandlesShapeTheSegmentAndTheEndTangent) {
  const Vector3 right{1, 0, 0}, left{-1, 0, 0};
  AddPoint({0, 0, 0}, nullptr, &right);
  AddPoint({3, 0, 0}, &left, nullptr);
  // Evenly spaced control points: the point moves uniformly.
  ExpectNear(curve.GetPoint(1.0f / 3), {1, 0, 0}, "third");
  // The tangent is the unnormalised derivative: at the end, 3 * (3 - 2) = 3 along x.
  ExpectNear(curve.GetTangent(1), {3, 0, 0}, "end tangent");
  ExpectNear(curve.GetTangent(0.5f), {3, 0, 0}, "middle tangent");
}

TEST_F(BezierCurveTest, EmptyAndSinglePointCurvesAreSafe) {
  curveObject.transform().SetPosition({4, 5, 6});
  // A curve without points falls back to the position of its own object.
  ExpectNear(curve.GetPoint(0.3f), {4, 5, 6}, "empty");
  AddPoint({1, 2, 3});
  ExpectNear(curve.GetPoint(0.3f), {1, 2, 3}, "single");
  ExpectNear(curve.GetTangent(0.3f), {0, 0, 0}, "single tangent");
  EXPECT_TRUE(curve.ComputeVertices().empty());
}

TEST_F(BezierCurveTest, VerticesListEveryJointTwice) {
  AddPoint({0, 0, 0});
  AddPoint({9, 0, 0});
  AddPoint({9, 9, 0});
  const auto vertices = curve.ComputeVertices();
  // Two segments of ten vertices each. The joint closes the first segment at index 9 and opens the
  // second at index 10.
  ASSERT_EQ(vertices.size(), 20u);
  EXPECT_EQ(vertices[9], vertices[10]);
  // The first segment has nine steps and covers half the parameter range, so one step is 1/18 of
  // the whole.
  ExpectNear(vertices[1], {curve.GetPoint(1.0f / 18).x, 0, 0}, "second vertex");
  ExpectNear(vertices[19], {9, 9, 0}, "last vertex");
  // 21 samples make 20 steps, so one sample falls on the corner at 0.5. A chord cutting the corner
  // would come out shorter than 9 + 9.
  EXPECT_NEAR(curve.GetCurveLengthApproximation(21), 18.0f, 1e-3f);
}

TEST_F(BezierCurveTest, WalkingAlongTheCurve) {
  // Handles at the thirds: the point moves 10 units per unit of parameter.
  const Vector3 right{10.0f / 3, 0, 0}, left{-10.0f / 3, 0, 0};
  AddPoint({0, 0, 0}, nullptr, &right);
  AddPoint({10, 0, 0}, &left, nullptr);
  // Starts at an impossible value, so a walk that fails to write it is noticed.
  float end = -1;
  const Vector3 p = curve.GetPointAlongTheCurve(0, 3, end, 0.01f, 0.1f);
  // A parameter step of 0.01 moves 0.1 units, so the result may be off by one step; the tolerances
  // allow that plus rounding.
  EXPECT_NEAR(p.x, 3.0f, 0.101f);
  EXPECT_NEAR(end, 0.3f, 0.0101f);
  // Only 5 units remain from 0.5, so the walk ends at the last point with the parameter at 1.
  ExpectNear(curve.GetPointAlongTheCurve(0.5f, 100, end, 0.01f, 0.1f), {10, 0, 0}, "past the end");
  EXPECT_EQ(end, 1.0f);

  engine::ScopedLogCapture log;
  // None of these steps can make progress: 1e-12 is so small that adding it to 0.2f leaves the
  // float unchanged. Each call must return the start point and log one error rather than loop
  // forever.
  for (float step : {0.0f, -0.1f, 1e-12f}) {
    ExpectNear(curve.GetPointAlongTheCurve(0.2f, 3, end, step, 0.1f), curve.GetPoint(0.2f), "bad step");
    EXPECT_FLOAT_EQ(end, 0.2f);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(BezierCurveTest, FillPointsAndPlaceTransforms) {
  // Built without AddPoint, so that curve.points stays empty until the hierarchy is searched.
  for (float x : {0.0f, 10.0f}) {
    auto& go = engine::GameObject::Create("p", curveObject.transform());
    go.transform().SetPosition({x, 0, 0});
    auto& point = go.AddComponent<BezierPoint>();
    // Handles at the thirds, so distance along the curve is 10 x the parameter.
    auto& handle = engine::GameObject::Create("h", go.transform());
    handle.transform().SetPosition({x == 0 ? 10.0f / 3 : 20.0f / 3, 0, 0});
    (x == 0 ? point.rightTangent : point.leftTangent) = &handle.AddComponent<BezierTangentPoint>();
  }
  auto& hidden = engine::GameObject::Create("hidden", curveObject.transform());
  hidden.AddComponent<BezierPoint>();
  // An inactive point is left out, hence two points below.
  hidden.SetActive(false);
  curve.autoName = true;
  curve.FillPointsFromHierarchy();
  ASSERT_EQ(curve.points.size(), 2u);
  // Automatic names count from 1, so the point at index 1 is called "2".
  EXPECT_EQ(curve.points[1]->gameObject().name(), "2");

  auto& row = tw.Create("Row");
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("item", row.transform());
  auto& place = row.AddComponent<UniCurves::BezierCurve_PlaceTransforms>();
  place.bezierCurve = &curve;
  place.UpdatePlacement();
  // Three children are spread evenly over the parameter, at 0, 0.5 and 1.
  ASSERT_EQ(place.percents.size(), 3u);
  ExpectNear(row.transform().GetChild(1)->position(), {5, 0, 0}, "percent middle");
  EXPECT_FLOAT_EQ(place.GetPercent(2), 1.0f);

  place.placementMode = UniCurves::BezierCurve_PlaceTransforms::EPlacementMode::Spacing;
  place.spacing.spacing = 2;
  place.UpdatePlacement();
  // Children now sit at multiples of 2 units. Each stretch may add an error of one 0.1 step, so
  // the tolerance grows with the index.
  EXPECT_NEAR(row.transform().GetChild(1)->position().x, 2.0f, 0.101f);
  EXPECT_NEAR(row.transform().GetChild(2)->position().x, 4.0f, 0.201f);
}

TEST_F(BezierCurveTest, ColliderTakesThePolylineInItsOwnSpace) {
  AddPoint({0, 0, 0});
  AddPoint({4, 2, 0});
  curve.verticesBySegment = 3;
  auto& holder = tw.Create("Collider");
  holder.transform().SetPosition({1, 1, 0});
  auto& edges = holder.AddComponent<engine::EdgeCollider2D>();
  auto& link = holder.AddComponent<UniCurves::BezierCurve_2DCollider>();
  link.bezierCurve = &curve;
  link.edgeCollider = &edges;
  link.UpdateCollider();
  ASSERT_EQ(edges.pointCount(), 3);
  // Collider points are local to the holder at (1, 1): world (0, 0) becomes (-1, -1), and (4, 2)
  // becomes (3, 1).
  EXPECT_EQ(edges.points()[0], engine::Vector2(-1, -1));
  EXPECT_EQ(edges.points()[2], engine::Vector2(3, 1));
}

TEST(FixedBezierCurveTest, EasesAndClosestParameter) {
  // The expected values are 10 * 0.5 squared = 2.5 and 10 * (1 - 0.5 cubed) = 8.75.
  EXPECT_FLOAT_EQ(QuadraticBezierCurve::easeInCubic(0, 10, 0.5f), 2.5f);
  EXPECT_FLOAT_EQ(QuadraticBezierCurve::easeOut(0, 10, 0.5f), 8.75f);
  const std::vector<Vector3> quad{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  ExpectNear(QuadraticBezierCurve(quad).GetPoint(0.5f), {1, 1, 0}, "quadratic middle");

  const std::vector<Vector3> cubic{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  CubicBezierCurve c(cubic);
  // Evenly spaced control points give x = 3t, so the point nearest to x = 1 lies at t = 1/3
  // whatever its height.
  EXPECT_NEAR(c.GetClosestParam({1, 5, 0}, 0.0001f), 1.0f / 3, 1e-3f);
  // Here the tangent has length 1, while BezierCurve::GetTangent gives 3 for the same spacing.
  ExpectNear(c.GetTangent(0.5f), {1, 0, 0}, "cubic tangent");
  // Thresholds the floats cannot reach still end.
  EXPECT_NEAR(c.GetClosestParam({1, 5, 0}, 0), 1.0f / 3, 1e-3f);
  EXPECT_NEAR(c.GetClosestParam({1, 5, 0}, -1), 1.0f / 3, 1e-3f);

  engine::ScopedLogCapture log;
  const std::vector<Vector3> tooShort{{1, 1, 1}};
  CubicBezierCurve shortCurve(tooShort);
  EXPECT_TRUE(log.ContainsError("4 control points expected, 1 given"));
  // A curve with too few points still answers, with the one point it was given.
  ExpectNear(shortCurve.GetPoint(0.7f), {1, 1, 1}, "short");
}

}  // namespace

#include "core/curves/bezier_curve_height_surface.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

TEST_F(BezierCurveTest, HeightSurfaceCountsWindingAndColours) {
  AddPoint({0, 1, 0});
  AddPoint({4, 2, 0});
  AddPoint({8, 1, 0});
  auto& surfaceObject = tw.Create("Surface");
  auto& filter = surfaceObject.AddComponent<engine::MeshFilter>();
  auto& surface = surfaceObject.AddComponent<UniCurves::BezierCurve_2DMesh_HeightSurface>();
  surface.bezierCurve = &curve;
  surface.meshFilter = &filter;
  surface.bottomHeight = -1;
  surface.vertexColorMode = UniCurves::BezierCurve_2DMesh_HeightSurface::EVertexColorMode::Gradient;
  surface.UpdateMesh();
  ASSERT_TRUE(filter.sharedMesh());
  EXPECT_EQ(filter.sharedMesh()->name(), "Curve_HeightSurface");
  // The polyline has 2 * 10 vertices, each used at the top and the bottom: 40. Between them lie 19
  // quads of 6 indices, 114 in all, including the zero-width quad at the doubled joint.
  EXPECT_EQ(filter.sharedMesh()->vertexCount(), 40);
  EXPECT_EQ(filter.sharedMesh()->triangles().size(), 114u);
  EXPECT_EQ(filter.sharedMesh()->colors()[0], engine::Color::white());
  EXPECT_EQ(filter.sharedMesh()->colors()[39], engine::Color::black());
  // Seen by the default camera (looking along +z) the surface is a front face.
  EXPECT_NEAR(filter.sharedMesh()->normals()[25].z, -1.0f, 1e-4f);

  surface.skinThickness = 0.2f;
  surface.flip = true;
  surface.UpdateMesh();
  // The skin adds a third row of 20 vertices and a second strip of quads: 60 vertices and 2 * 114
  // indices.
  EXPECT_EQ(filter.sharedMesh()->vertexCount(), 60);
  EXPECT_EQ(filter.sharedMesh()->triangles().size(), 228u);
  // The skin rises above the curve: height 1 plus thickness 0.2.
  EXPECT_NEAR(filter.sharedMesh()->vertices()[0].y, 1.2f, 1e-5f);
  EXPECT_NEAR(filter.sharedMesh()->normals()[45].z, 1.0f, 1e-4f);
}

}  // namespace
