/*
 * Builds small 2D scenes and checks what point, ray, line and circle queries find in them, against
 * positions worked out from the sizes of the shapes. The checks run without a physics step before
 * them, so a query has to take in colliders and transforms changed just before it. Query settings
 * switched in a test hold for the checks that follow, so the order of lines matters. The last
 * tests build polygon and edge shapes, including input that yields no shape at all.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/engine/physics2d/physics2d_scene.h"

namespace engine {
namespace {

using test2d::MakeBall;
using test2d::MakeBox;

class Queries2DTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;
};

// Keeps the order of the hits, so comparing names checks the sorting as well as the members.
std::vector<std::string> Names(const std::vector<Ref<Collider2D>>& cs) {
  std::vector<std::string> out;
  for (const Ref<Collider2D>& c : cs) out.push_back(c->name());
  return out;
}

TEST_F(Queries2DTest, OverlapPointSortsByDepthAndFiltersByMaskDepthAndTriggers) {
  // MakeBox places objects at depth 0, so the depth is set afterwards. The boxes made here cover
  // the same square and differ only in depth, layer and trigger flag.
  auto place = [](const char* name, float z, int layer) -> GameObject& {
    GameObject& go = MakeBox(name, {0, 0}, {2, 2}, layer);
    go.transform().SetPosition({0, 0, z});
    return go;
  };
  place("far", 5, 0);
  place("near", -1, 3);
  place("middle", 2, 0);
  place("hidden", 0, 2);  // the ignore-raycast layer, left out by default
  place("zone", 1, 0).GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  MakeBox("elsewhere", {10, 0}, {2, 2});

  // Lower z comes first: near at -1, zone at 1, middle at 2, far at 5.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})),
            (std::vector<std::string>{"near", "zone", "middle", "far"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->name(), "near");
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f}, {1 << 3})), std::vector<std::string>{"near"});
  // Both depth limits are inclusive: hidden at 0 and middle at 2 are kept, near at -1 and far at 5
  // are not.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f}, {.layerMask = Physics2D::AllLayers, .minDepth = 0.0f, .maxDepth = 2.0f})),
            (std::vector<std::string>{"hidden", "zone", "middle"}));
  Physics2D::SetQueriesHitTriggers(false);
  // Mask 1 is the bit of layer 0, which rules out near on layer 3; the trigger setting rules out
  // zone.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f}, {1})), (std::vector<std::string>{"middle", "far"}));
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

  std::array<Ref<Collider2D>, 1> one{};
  // Three boxes match, but the buffer holds one: the result is the number written, and the front
  // box is the one kept.
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.5f, 0.5f}, one), 1);
  EXPECT_EQ(one[0]->name(), "near");
}

TEST_F(Queries2DTest, QueriesSeeObjectsMovedAndCollidersAddedThisFrame) {
  GameObject& box = MakeBox("box", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box.GetComponent<BoxCollider2D>());
  box.transform().SetPosition({20, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), box.GetComponent<BoxCollider2D>());
  box.transform().SetLocalScale({4, 1, 1});
  // At four times its width the box spans 18 to 22; unscaled it would end at 20.5.
  EXPECT_NE(Physics2D::OverlapPoint({21.5f, 0}), nullptr);
  box.SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
}

TEST_F(Queries2DTest, PointPickFollowsDepthChangesAndSwitchedOffColliders) {
  // A fanned stack: each box lies a little lower and nearer the camera than the one before.
  std::vector<GameObject*> stack;
  for (int i = 0; i < 4; ++i) {
    GameObject& go = MakeBox("box" + std::to_string(i), {0, -0.3f * static_cast<float>(i)}, {1, 1.4f});
    go.transform().SetPosition({0, -0.3f * static_cast<float>(i), -0.1f * static_cast<float>(i)});
    stack.push_back(&go);
  }
  // All four boxes cover this point: box0 reaches down to -0.7 and box3 up to -0.2. Box3 has the
  // lowest z, -0.3, and wins.
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f})->name(), "box3");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.6f})->name(), "box0");  // only the top box reaches up there
  // Switched-off boxes are passed over.
  stack[3]->GetComponent<BoxCollider2D>()->SetEnabled(false);
  stack[2]->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f})->name(), "box1");
  // Lifting a box in front of everything, in the same frame, makes it the pick.
  stack[0]->transform().SetPosition({0, -0.5f, -50});
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f})->name(), "box0");
  stack[3]->GetComponent<BoxCollider2D>()->SetEnabled(true);
  // Box3 is back at z -0.3, but box0 at -50 is still in front of it.
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f})->name(), "box0");
}

TEST_F(Queries2DTest, RaycastReportsTheNearestHitWithItsGeometry) {
  GameObject& near = MakeBox("near", {5, 0}, {2, 2});
  MakeBox("far", {9, 0}, {2, 2});
  GameObject& ball = MakeBall("ball", {0, 5}, 1.0f);

  // The direction's length of 2 does not scale the result. The near box's left face is at 4, so
  // the distance is 4 and the fraction 4 / 10 = 0.4.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider2D>());
  EXPECT_EQ(hit.transform, &near.transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.4f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

  // An endless ray measures the same distance.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.0f, 1e-3f);
  // The ray ends half a unit short of the face at 4.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f));
  // This mask clears only the bit of layer 0, the layer of everything in the scene.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, {~1}).collider, nullptr);

  RaycastHit2D down = Physics2D::Raycast({0, 10}, {0, -1});
  ASSERT_TRUE(down);
  EXPECT_EQ(down.rigidbody, ball.GetComponent<Rigidbody2D>());
  // The top of the ball is its centre at 5 plus its radius of 1.
  EXPECT_NEAR(down.point.y, 6.0f, 1e-4f);

  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "near");
  EXPECT_EQ(all[1].collider->name(), "far");
  EXPECT_NEAR(all[1].distance, 8.0f, 1e-4f);

  // The line ends inside the far box, whose left face is at 8, yet the nearer box is the one
  // returned.
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {8.5f, 0}).collider->name(), "near");
  // A direction of zero length or an origin that is not a number gives an empty hit.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
  EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}, 10));
}

TEST_F(Queries2DTest, RayStartingInsideAColliderHitsItAtDistanceZeroUnlessSwitchedOff) {
  MakeBox("inside", {0, 0}, {2, 2});
  MakeBox("next", {5, 0}, {2, 2});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "inside");
  EXPECT_EQ(hit.distance, 0.0f);
  // No face is crossed at the start, so the normal is the ray's direction reversed.
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-6f);
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10).collider->name(), "next");
}

TEST_F(Queries2DTest, OverlapCircleFindsShapesTouchingTheDisc) {
  MakeBox("box", {3, 0}, {2, 2});
  MakeBall("ball", {0, 3}, 0.5f);
  // The box's left face is 2 away and the ball's underside 2.5, so radius 1.9 reaches neither, 2.1
  // only the box and 2.6 both.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.9f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2.1f)->name(), "box");
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2.6f).size(), 2u);
}

TEST_F(Queries2DTest, ColliderPointTestFollowsRotationOffsetAndScale) {
  GameObject& box = MakeBox("box", {0, 0}, {1, 1});
  auto& shape = *box.GetComponent<BoxCollider2D>();
  box.transform().SetEulerAngles({0, 0, 45});
  // Turned by 45 degrees, the unit square reaches about 0.707 along the axes, so 0.65 is inside.
  // The next point lies about 0.64 out along the diagonal, past the side at 0.5.
  EXPECT_TRUE(shape.OverlapPoint({0.65f, 0}));
  EXPECT_FALSE(shape.OverlapPoint({0.45f, 0.45f}));
  shape.SetOffset({2, 0});
  box.transform().SetEulerAngles({0, 0, 0});
  box.transform().SetLocalScale({2, 1, 1});
  // The scale applies to the offset too: the centre moves to 2 x 2 = 4 and the width becomes 2, so
  // the box spans 3 to 5.
  EXPECT_TRUE(shape.OverlapPoint({4.9f, 0}));
  EXPECT_FALSE(shape.OverlapPoint({0, 0}));
  const Bounds b = shape.bounds();
  EXPECT_NEAR(b.min().x, 3.0f, 1e-3f);
  EXPECT_NEAR(b.max().x, 5.0f, 1e-3f);
}

TEST_F(Queries2DTest, ConcavePolygonLeavesItsNotchEmpty) {
  GameObject& go = GameObject::Create("ell");
  auto& poly = go.AddComponent<PolygonCollider2D>();
  poly.SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  // The L-shaped outline is split into several shapes, at least two; the exact number is left
  // open.
  EXPECT_GE(poly.shapeCount(), 2);
  EXPECT_TRUE(poly.OverlapPoint({2.5f, 0.5f}));
  EXPECT_TRUE(poly.OverlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(poly.OverlapPoint({2, 2}));
}

TEST_F(Queries2DTest, EdgePointsCanBeReplaced) {
  GameObject& go = GameObject::Create("curve");
  auto& edge = go.AddComponent<EdgeCollider2D>();
  edge.SetPoints({{-5, 0}, {0, -1}, {5, 0}});
  EXPECT_EQ(edge.edgeCount(), 2);
  EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).point.y, -1.0f, 1e-4f);
  // Repeated points, as sampled curves have, are merged rather than rejected.
  edge.SetPoints({{-5, 2}, {-5, 2}, {5, 2}});
  // Three points less the repeated one leave a single segment, and the two earlier segments are
  // gone.
  EXPECT_EQ(edge.shapeCount(), 1);
  EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).point.y, 2.0f, 1e-4f);
}

TEST_F(Queries2DTest, DegenerateShapesAreLoggedAndLeftOut) {
  ScopedLogCapture capture;
  GameObject& flat = MakeBox("flat", {0, 0}, {0, 1});
  GameObject& line = GameObject::Create("line");
  // Three points on one line enclose no area.
  line.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}, {2, 0}});
  GameObject& bad = GameObject::Create("bad");
  bad.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {NAN, 1}});
  GameObject& lone = GameObject::Create("lone");
  lone.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(flat.GetComponent<Collider2D>()->shapeCount(), 0);
  EXPECT_EQ(line.GetComponent<Collider2D>()->shapeCount(), 0);
  EXPECT_EQ(bad.GetComponent<Collider2D>()->shapeCount(), 0);
  EXPECT_EQ(lone.GetComponent<Collider2D>()->shapeCount(), 0);
  // A lower bound, so a collider may warn more than once.
  EXPECT_GE(capture.Count(LogLevel::Warning), 4);
  // The colliders without shapes are still in the scene, and stepping has to cope with them.
  tw.Step(3);
}

}  // namespace
}  // namespace engine
