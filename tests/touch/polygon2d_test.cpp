// The 2D polygon library: containment, separation with its push-out vector,
// ray casts and distances, and a polygon placed on a scene transform.

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "touch/polygon2d.h"
#include "touch/touch_zones.h"

namespace {

using UniButton::EPolygonPrimitive;
using UniButton::Polygon2D;
using engine::Vector2;
using engine::Vector3;

// Checks 2D polygon geometry against hand-worked numbers, mostly on a unit square centred on the
// origin with its sides at -0.5 and 0.5. The first tests work on bare vertices: containment,
// separation, rays and distances. Shifted copies the vertices and moves the copy, leaving the
// shared square as it was. The later tests place polygons on scene transforms and ask about world
// points, screen points seen by a camera, and each other.
std::vector<Vector2> Shifted(const Polygon2D& p, Vector2 by) {
  std::vector<Vector2> out = p.vertices;
  for (Vector2& v : out) v += by;
  return out;
}

TEST(Polygon2D, ContainmentTable) {
  const Polygon2D square(EPolygonPrimitive::Square);
  Polygon2D reversed = square;
  // The same outline in the opposite winding. The convex test relies on vertex order, so even the
  // centre counts as outside for this one.
  std::reverse(reversed.vertices.begin(), reversed.vertices.end());
  struct Row {
    const Polygon2D* polygon;
    Vector2 point;
    float tolerance;
    bool inside;
  };
  const Polygon2D empty;
  // A point exactly on the edge is outside unless a tolerance lets it in: 0.5 passes with 0.01,
  // while 0.6 is 0.1 out and fails with 0.05. A polygon without vertices has no edge to reject a
  // point, so it contains everything.
  const Row rows[] = {
      {&square, {0, 0}, 0, true},          {&square, {0.49f, -0.49f}, 0, true},
      {&square, {0.5f, 0}, 0, false},      {&square, {0.5f, 0}, 0.01f, true},
      {&square, {0.6f, 0}, 0.05f, false},  {&square, {-0.51f, 0.2f}, 0, false},
      {&reversed, {0, 0}, 0, false},       {&empty, {123, 4}, 0, true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.polygon->ContainsAsConvex(r.point, r.tolerance), r.inside) << r.point.x << "," << r.point.y;
}

TEST(Polygon2D, SeparationAndPushOut) {
  const Polygon2D square(EPolygonPrimitive::Square);
  struct Row {
    Vector2 offset;
    Vector2 velocity;
    bool intersect, willIntersect;
    Vector2 mtv;
  };
  // The vector moves the first polygon out of the second by the smallest overlap: at offset 0.8
  // the squares share 1 - 0.8 = 0.2, hence -0.2 in x. In the last row the velocity carries the
  // first square to 0.5..1.5 against 1..2, so they do not touch yet but will share 0.5.
  const Row rows[] = {
      {{0.8f, 0}, {0, 0}, true, true, {-0.2f, 0}},
      {{0, -0.9f}, {0, 0}, true, true, {0, 0.1f}},
      {{1.5f, 0}, {0, 0}, false, false, {0, 0}},
      {{1.5f, 0}, {1, 0}, false, true, {-0.5f, 0}},  // moving into it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.offset.x << "," << r.offset.y);
    const auto result = Polygon2D::PolygonCollision(square.vertices, Shifted(square, r.offset), r.velocity);
    EXPECT_EQ(result.Intersect, r.intersect);
    EXPECT_EQ(result.WillIntersect, r.willIntersect);
    EXPECT_NEAR(result.MinimumTranslationVector.x, r.mtv.x, 1e-5f);
    EXPECT_NEAR(result.MinimumTranslationVector.y, r.mtv.y, 1e-5f);
  }
  EXPECT_TRUE(square.Overlaps(Shifted(square, {0.8f, 0.8f})));
  // The squares are 1 wide, so an offset of 1.01 leaves a gap of 0.01.
  EXPECT_FALSE(square.Overlaps(Shifted(square, {1.01f, 0})));
}

TEST(Polygon2D, RaysFromOutsideAndFromInside) {
  const Polygon2D square(EPolygonPrimitive::Square);
  const engine::Ray outside({-2, 0, 0}, {1, 0, 0});
  float t;
  Vector2 point, normal;
  EXPECT_TRUE(square.Raycast(outside, t, point, normal));
  EXPECT_NEAR(t, 1.5f, 1e-5f);
  EXPECT_NEAR(point.x, -0.5f, 1e-5f);
  const engine::Ray inside({0, 0, 0}, {1, 0, 0});
  // Raycast reports no hit for a ray that starts inside, whereas RaycastPerimeter finds the edge
  // on the way out, 0.5 away. Callers that may start inside need the second.
  EXPECT_FALSE(square.Raycast(inside));
  EXPECT_TRUE(square.RaycastPerimeter(inside, t, point, normal));
  EXPECT_NEAR(t, 0.5f, 1e-5f);
  const engine::Ray away({-2, 0, 0}, {-1, 0, 0});
  EXPECT_FALSE(square.Raycast(away));
  EXPECT_FALSE(square.RaycastPerimeter(away));
  // The segment test on its own: a parallel ray never hits.
  EXPECT_FALSE(Polygon2D::RayIntersectsSegment(engine::Ray({0, 0, 0}, {0, 1, 0}), {1, -1}, {1, 1}, t));
  // A miss overwrites the distance, which still held 0.5 from the perimeter hit, so t must not be
  // read as a hit without checking the result.
  EXPECT_EQ(t, std::numeric_limits<float>::max());
}

TEST(Polygon2D, DistancesAndBounds) {
  const Polygon2D square(EPolygonPrimitive::Square);
  EXPECT_NEAR(square.DistancePointToPolygon({2, 0}), 1.5f, 1e-5f);
  EXPECT_EQ(square.DistancePointToPolygon({0.1f, 0.1f}), 0);
  // The segment comes first and the point last. Both ends are at the origin, so this is the
  // zero-length case, which must fall back to the plain distance to (3, 4), that is 5.
  EXPECT_NEAR(Polygon2D::DistancePointToSegment({0, 0}, {0, 0}, {3, 4}), 5, 1e-5f);
  EXPECT_EQ(square.ComputeSize(), Vector2(1, 1));
  // The points need separate corrections, joined into one push: 0.7 is 0.2 past the right side,
  // and -0.9 is 0.4 below the bottom.
  const Vector2 push = square.ComputePushVectorToKeepInsideBounds(std::vector<Vector2>{{0.7f, 0.2f}, {-0.2f, -0.9f}});
  EXPECT_NEAR(push.x, -0.2f, 1e-5f);
  EXPECT_NEAR(push.y, 0.4f, 1e-5f);
  EXPECT_NEAR(square.ComputePushDistanceAlongADirectionToGetInsidePolygon({-1, 0}, {1, 0}), 0.5f, 1e-5f);
  // With y pointing up, RightPerp is the counterclockwise quarter turn and LeftPerp the clockwise
  // one; go by these values when choosing between them.
  EXPECT_EQ(Polygon2D::RightPerp({1, 0}), Vector2(0, 1));
  EXPECT_EQ(Polygon2D::LeftPerp({1, 0}), Vector2(0, -1));
}

TEST(Polygon2D, OnATransformSeenByACamera) {
  engine::testing::TestWorld tw;
  engine::GameObject& camObject = tw.Create("Camera");
  camObject.transform().SetPosition({0, 0, -10});
  engine::Camera& cam = camObject.AddComponent<engine::Camera>();
  cam.SetOrthographic(true);
  engine::GameObject& plane = tw.Create("Plane");
  // Stretches the unit square to x from -2 to 2 and y from -1 to 1, so (1.9, 0.9) falls just
  // inside and (2.1, 0) just outside.
  plane.transform().SetLocalScale({4, 2, 1});
  UniButton::Polygon2DWithTransform polygon(EPolygonPrimitive::Square);
  polygon.polygonXYPlaneTransform = &plane.transform();
  const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
  const Vector3 inside = cam.WorldToScreenPoint({1.9f, 0.9f, 0});
  const Vector3 outside = cam.WorldToScreenPoint({2.1f, 0, 0});
  EXPECT_TRUE(polygon.ContainsScreenPointAsConvex({centre.x, centre.y}, cam));
  EXPECT_TRUE(polygon.ContainsScreenPointAsConvex({inside.x, inside.y}, cam));
  EXPECT_FALSE(polygon.ContainsScreenPointAsConvex({outside.x, outside.y}, cam));
  // A world point is judged by its place in the polygon's plane; being 3 units off that plane does
  // not matter.
  EXPECT_TRUE(polygon.ContainsAsConvex(Vector3(1.5f, 0.5f, 3)));
  // Looking along the plane: a ray beside it never meets it.
  plane.transform().SetRotation(engine::Quaternion(glm::radians(Vector3(0, 90, 0))));
  EXPECT_FALSE(polygon.ContainsScreenPointAsConvex({inside.x, inside.y}, cam));
  // The polygon zone uses the same test.
  engine::GameObject& zoneObject = tw.Create("Zone");
  auto& zone = zoneObject.AddComponent<UniButton::TouchZone_TransformedPolygon>();
  zone.cameraComponent = &cam;
  zone.polygon.polygonXYPlaneTransform = &plane.transform();
  // Back to no rotation, so the plane faces the camera again; edge-on, the zone would not contain
  // even the centre.
  plane.transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
  EXPECT_TRUE(zone.ContainsScreenPoint({centre.x, centre.y}));
  EXPECT_FALSE(zone.ContainsScreenPoint({outside.x, outside.y}));
}

TEST(Polygon2D, OverlapOfTwoPlacedPolygons) {
  engine::testing::TestWorld tw;
  engine::GameObject& a = tw.Create("A");
  engine::GameObject& b = tw.Create("B");
  // Places b over x 0.3..1.3 and y -0.3..0.7. Its corner (0.3, -0.3) lies inside a but (1.3, 0.7)
  // does not, so a contains at least one point of b but not the whole of it.
  b.transform().SetPosition({0.8f, 0.2f, 0});
  UniButton::Polygon2DWithTransform pa(EPolygonPrimitive::Square), pb(EPolygonPrimitive::Square);
  pa.polygonXYPlaneTransform = &a.transform();
  pb.polygonXYPlaneTransform = &b.transform();
  EXPECT_TRUE(pa.Overlaps(pb));
  EXPECT_TRUE(pa.ContainsAtLeastAPointAsConvex(pb));
  EXPECT_FALSE(pa.ContainsAsConvex(pb));
  b.transform().SetPosition({2, 0, 0});
  EXPECT_FALSE(pa.Overlaps(pb));
}

}  // namespace
