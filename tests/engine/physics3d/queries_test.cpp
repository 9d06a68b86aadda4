/*
 * Checks rays, shape casts, overlaps and yes-or-no checks against small scenes whose distances can
 * be worked out by hand, then the closest point and bounds of single colliders and the table of
 * layer names. The fixture's tests place colliders through the scene helpers and can query them at
 * once, without a step. A transform changed after that needs a sync or a step before queries see
 * it. Layer names are shared static state, so the fixture and the last test both reset them.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

class QueriesTest : public ::testing::Test {
 protected:
  QueriesTest() {
    UseOneStepPerFrame();
    // Layer 8 has no name by default, so masks built from "Ground" below depend on this line.
    LayerMask::SetLayerName(8, "Ground");
  }
  // The name table outlives the test world; without the reset, "Ground" would leak into later
  // tests.
  ~QueriesTest() override { LayerMask::ResetLayerNames(); }
  engine::testing::TestWorld tw;
};

TEST_F(QueriesTest, LayerMasksChooseWhatARaySees) {
  // The three boxes stand in a row along the ray, with near faces at x = 1.5, 3.5 and 5.5, so the
  // name of the first hit tells which layers the mask let through.
  MakeBox("ignored", Vector3(2, 0, 0), Vector3(1), 2);  // "Ignore Raycast"
  MakeBox("ground", Vector3(4, 0, 0), Vector3(1), 8);
  MakeBox("default", Vector3(6, 0, 0), Vector3(1), 0);
  Physics::IgnoreLayerCollision(0, 8);  // the collision matrix does not filter queries
  struct Case {
    int mask;
    const char* expected;
  };
  // The default mask leaves out layer 2, so the ray passes the nearest box and reports "ground";
  // with all layers allowed, "ignored" comes first. An unknown name adds no bit, which makes an
  // empty mask that hits nothing.
  const Case cases[] = {
      {Physics::DefaultRaycastLayers, "ground"},
      {Physics::AllLayers, "ignored"},
      {LayerMask::GetMask("Ground"), "ground"},
      {LayerMask::GetMask("Default"), "default"},
      {LayerMask::GetMask("Default", "Ignore Raycast"), "ignored"},
      {LayerMask::GetMask("NoSuchLayer"), nullptr},
  };
  for (const Case& c : cases) {
    const RaycastHit hit = Physics::Raycast(Vector3(0), Vec3::right, kInfinity, {c.mask});
    const bool found = static_cast<bool>(hit);
    if (!c.expected) {
      EXPECT_FALSE(found) << c.mask;
      continue;
    }
    ASSERT_TRUE(found) << c.mask;
    EXPECT_EQ(hit.collider->name(), c.expected) << c.mask;
  }
  // With no options given, the default mask applies, so the box on layer 2 is absent. The hits are
  // expected nearest first.
  const std::vector<RaycastHit> all = Physics::RaycastAll(Vector3(0), Vec3::right);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "ground");
  EXPECT_EQ(all[1].collider->name(), "default");
  // The box is centred at 6 and is 1 wide, so its near face is at 6 - 0.5 = 5.5.
  EXPECT_NEAR(all[1].distance, 5.5f, 1e-4f);
}

TEST_F(QueriesTest, TriggersCountByTheQueryOrTheGlobalSwitch) {
  MakeTrigger("zone", Vector3(2, 0, 0), Vector3(1));
  MakeBox("wall", Vector3(4, 0, 0), Vector3(1));
  // Gives the name of the nearest hit. The zone stands in front of the wall, so "wall" means that
  // the trigger was passed over.
  auto first = [](QueryTriggerInteraction q) {
    const RaycastHit hit = Physics::Raycast(Vector3(0), Vec3::right, 100, {Physics::DefaultRaycastLayers, q});
    return hit ? hit.collider->name() : std::string();
  };
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "zone");
  EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "wall");
  EXPECT_EQ(first(QueryTriggerInteraction::Collide), "zone");
  // The switch changes only queries that defer to it. An explicit Collide still sees the zone,
  // while the overlap below passes no option and so misses a trigger whose very centre it covers.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "wall");
  EXPECT_EQ(first(QueryTriggerInteraction::Collide), "zone");
  EXPECT_EQ(Physics::OverlapSphere(Vector3(2, 0, 0), 0.1f).size(), 0u);
}

TEST_F(QueriesTest, ARayStartingInsideAColliderDoesNotHitIt) {
  GameObject& box = MakeBox("box", Vector3(0), Vector3(2));
  GameObject& ball = GameObject::Create("ball");
  ball.transform().SetPosition(Vector3(0, 0, 10));
  ball.AddComponent<SphereCollider>().SetRadius(1);
  GameObject& pill = GameObject::Create("pill");
  pill.transform().SetPosition(Vector3(0, 0, 20));
  pill.AddComponent<CapsuleCollider>().SetDirection(2);  // along z, 2 long
  MakeBox("far", Vector3(0, 0, 30), Vector3(1));
  // Each origin lies inside one shape, and the ray along z must name the next one. The box fills z
  // from -1 to 1, the ball 9 to 11 and the capsule 19 to 21, so 20.9 is within its rounded end.
  const struct {
    Vector3 origin;
    const char* expected;
  } cases[] = {
      {Vector3(0, 0, 0.5f), "ball"},   // inside the box
      {Vector3(0, 0, 10.2f), "pill"},  // inside the sphere
      {Vector3(0, 0, 20.9f), "far"},   // inside the capsule's cap
      {Vector3(0, 0, -5), "box"},      // from outside, the box is first
  };
  for (const auto& c : cases) {
    const RaycastHit hit = Physics::Raycast(c.origin, Vec3::forward);
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit.collider->name(), c.expected);
  }
  // The overlap of course reports the box the point is in.
  const std::vector<Ref<Collider>> inside = Physics::OverlapSphere(Vector3(0, 0, 0.5f), 0.01f);
  ASSERT_EQ(inside.size(), 1u);
  // Compares the collider itself, not its name, so another collider could not pass for it.
  EXPECT_EQ(inside[0], box.GetComponent<BoxCollider>());
}

TEST_F(QueriesTest, ShapeCastsMeasureTheGapAndSkipWhatTheyStartIn) {
  // This box surrounds the origin of the casts below. A cast that reported initial overlaps would
  // return it at distance 0 instead of the wall.
  MakeBox("start", Vector3(0), Vector3(1));
  MakeBox("wall", Vector3(5, 0, 0), Vector3(1, 4, 4));  // face at x = 4.5
  RaycastHit hit = Physics::SphereCast(Vector3(0), 0.5f, Vec3::right);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "wall");
  // The distance is how far the shape's centre travels until its surface touches: 4.5 - 0.5 = 4.0.
  // The contact point, in contrast, lies on the wall at 4.5.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  ASSERT_TRUE(hit = Physics::BoxCast(Vector3(0), Vector3(0.5f), Vec3::right));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  ASSERT_TRUE(hit = Physics::CapsuleCast(Vector3(0, -0.5f, 0), Vector3(0, 0.5f, 0), 0.25f, Vec3::right));
  // The capsule stands upright, so only its radius shortens the way: 4.5 - 0.25 = 4.25.
  EXPECT_NEAR(hit.distance, 4.25f, 1e-3f);
  // First contact comes after 4.0 units, so a cast limited to 3.9 stops short.
  EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vec3::right, 3.9f));
  // The variant that collects all hits leaves out the overlapped box as well, so the wall is the
  // only entry.
  EXPECT_EQ(Physics::SphereCastAll(Vector3(0), 0.5f, Vec3::right).size(), 1u);
  // A flat box still casts.
  ASSERT_TRUE(hit = Physics::BoxCast(Vector3(0, 0, 0), Vector3(0, 0.5f, 0.5f), Vec3::right));
  // With a half size of 0 along x nothing is taken off the gap, so the distance is the full 4.5.
  // The tolerance is twice that of the casts above.
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
}

TEST_F(QueriesTest, AMissLeavesAnEmptyHitRecord) {
  GameObject& wall = MakeBox("wall", Vector3(5, 0, 0), Vector3(1, 4, 4));
  const Collider& box = *wall.GetComponent<BoxCollider>();
  using Query = RaycastHit (*)(const Vector3& direction, const Collider& box);
  // Lambdas without captures convert to plain function pointers, which lets queries with different
  // parameters share one table. Only the last row uses the collider argument.
  const struct {
    const char* name;
    Query query;
  } cases[] = {
      {"Raycast", [](const Vector3& d, const Collider&) { return Physics::Raycast(Vector3(0), d, 10); }},
      {"Linecast", [](const Vector3& d, const Collider&) { return Physics::Linecast(Vector3(0), d * 10.0f); }},
      {"SphereCast", [](const Vector3& d, const Collider&) { return Physics::SphereCast(Vector3(0), 0.5f, d, 10); }},
      {"BoxCast", [](const Vector3& d, const Collider&) {
         return Physics::BoxCast(Vector3(0), Vector3(0.5f), d, IdentityQuaternion(), 10);
       }},
      {"CapsuleCast", [](const Vector3& d, const Collider&) {
         return Physics::CapsuleCast(Vector3(0, -0.5f, 0), Vector3(0, 0.5f, 0), 0.25f, d, 10);
       }},
      {"Collider.Raycast", [](const Vector3& d, const Collider& c) { return c.Raycast(Ray(Vector3(0), d), 10); }},
  };
  for (const auto& c : cases) {
    // The hit comes first so that the record holds real values; the miss is then assigned to the
    // same variable, and the fields below must read as empty again.
    RaycastHit hit = c.query(Vec3::right, box);
    ASSERT_TRUE(hit) << c.name;
    ASSERT_EQ(hit.collider, &box) << c.name;
    // Casting the other way finds nothing, and says so in the record too.
    hit = c.query(Vec3::left, box);
    EXPECT_FALSE(hit) << c.name;
    EXPECT_EQ(hit.distance, 0.0f) << c.name;
    EXPECT_EQ(hit.normal, Vector3(0)) << c.name;
    EXPECT_EQ(hit.transform, nullptr) << c.name;
  }
}

TEST_F(QueriesTest, ACapsuleOverlapAtACollidersPoseFindsThatColliderToo) {
  // A body's own capsule is among what overlaps it; callers that want others skip it.
  GameObject& runner = GameObject::Create("runner");
  runner.transform().SetPosition(Vector3(0, 1, 0));
  CapsuleCollider& capsule = runner.AddComponent<CapsuleCollider>();
  runner.AddComponent<Rigidbody>().SetUseGravity(false);
  MakeTrigger("zone", Vector3(0.7f, 1, 0), Vector3(0.5f));
  MakeBox("far", Vector3(3, 1, 0), Vector3(0.5f));
  // The segment runs between the centres of the capsule's two round ends: centred at y = 1, 2 tall
  // with radius 0.5, it goes from 0.5 to 1.5. The zone's near face at 0.7 - 0.25 = 0.45 is within
  // the radius; the far box starts at 2.75.
  const std::vector<Ref<Collider>> found = Physics::OverlapCapsule(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.5f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &capsule);
  EXPECT_EQ(found[1]->name(), "zone");
  // Ignoring triggers removes the zone and leaves the runner's own capsule.
  EXPECT_EQ(Physics::OverlapCapsule(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.5f,
                                    {.triggers = QueryTriggerInteraction::Ignore})
                .size(),
            1u);
}

TEST_F(QueriesTest, OverlapsAndChecksAtAnyPose) {
  MakeBox("a", Vector3(0), Vector3(1));
  MakeBox("b", Vector3(3, 0, 0), Vector3(1), 8);
  MakeTrigger("zone", Vector3(1.5f, 0, 0), Vector3(1));
  // The second argument holds half sizes, so the box covers x from -0.5 to 3.5 and takes in all
  // three objects.
  const std::vector<Ref<Collider>> found = Physics::OverlapBox(Vector3(1.5f, 0, 0), Vector3(2, 0.5f, 0.5f));
  ASSERT_EQ(found.size(), 3u);  // in the order they joined
  EXPECT_EQ(found[0]->name(), "a");
  EXPECT_EQ(found[1]->name(), "b");
  EXPECT_EQ(found[2]->name(), "zone");
  // Only "b" is on layer 8, so the mask cuts three results down to one.
  EXPECT_EQ(Physics::OverlapBox(Vector3(1.5f, 0, 0), Vector3(2, 0.5f, 0.5f), IdentityQuaternion(),
                                {LayerMask::GetMask("Ground")})
                .size(),
            1u);
  // A box turned 45 degrees reaches further along its diagonal.
  EXPECT_FALSE(Physics::CheckBox(Vector3(1.1f, 1.1f, 0), Vector3(0.5f, 0.5f, 0.5f)));
  // The unturned box starts at x and y = 0.6, above the tops at 0.5. Turned, its corner reaches
  // down to 1.1 - 0.707 = 0.393 at x = 1.1, which is inside the zone, not box "a". The check
  // therefore relies on triggers being counted.
  EXPECT_TRUE(Physics::CheckBox(Vector3(1.1f, 1.1f, 0), Vector3(0.5f, 0.5f, 0.5f), Euler(0, 0, 45)));
  // The sphere's lowest point is at 0.9 - 0.5 = 0.4, below the box top at 0.5; from 1.1 it is at
  // 0.6 and misses.
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0.9f, 0), 0.5f));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 1.1f, 0), 0.5f));
  // The end at (-0.6, 0.9) is about 0.41 from the box edge at (-0.5, 0.5), less than the radius of
  // 0.5.
  EXPECT_TRUE(Physics::CheckCapsule(Vector3(-2, 1.2f, 0), Vector3(-0.6f, 0.9f, 0), 0.5f));
  // The capsule lies along x above all three objects and reaches down to 1.5 - 1.1 = 0.4. Raised
  // by 0.2 it ends at 0.6 and touches none.
  EXPECT_EQ(Physics::OverlapCapsule(Vector3(0, 1.5f, 0), Vector3(3, 1.5f, 0), 1.1f).size(), 3u);
  EXPECT_EQ(Physics::OverlapCapsule(Vector3(0, 1.7f, 0), Vector3(3, 1.7f, 0), 1.1f).size(), 0u);
}

TEST_F(QueriesTest, HitsNameTheColliderItsTransformAndItsBody) {
  GameObject& crate = MakeBox("crate", Vector3(0, 3, 0), Vector3(1));
  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  const RaycastHit hit = Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 10, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, crate.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, &rb);
  EXPECT_EQ(hit.transform, &crate.transform());
  // The crate's underside is at 3 - 0.5 = 2.5, and the normal there points down, against the line.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  // A linecast ends at its second point, here 0.1 short of the crate.
  EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 2.4f, 0)));
}

TEST_F(QueriesTest, QueriesSeeMovedTransformsAfterTheStepOrASync) {
  GameObject& box = MakeBox("box", Vector3(0), Vector3(1));
  box.transform().SetPosition(Vector3(10, 0, 0));
  EXPECT_TRUE(Physics::CheckSphere(Vector3(0), 0.1f));  // not taken over yet
  // Takes over moved transforms without advancing the simulation.
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0), 0.1f));
  EXPECT_TRUE(Physics::CheckSphere(Vector3(10, 0, 0), 0.1f));
  box.transform().SetPosition(Vector3(20, 0, 0));
  tw.Step();
  EXPECT_TRUE(Physics::CheckSphere(Vector3(20, 0, 0), 0.1f));
  // Scaling is taken over too.
  box.transform().SetLocalScale(Vector3(4, 1, 1));
  tw.Step();
  // At four times the width the box reaches from 18 to 22, so 21.9 is inside; unscaled it would
  // end at 20.5.
  EXPECT_TRUE(Physics::CheckSphere(Vector3(21.9f, 0, 0), 0.05f));
}

TEST_F(QueriesTest, MeshCollidersAreHitFromTheFrontOnly) {
  GameObject& floor = GameObject::Create("floor");
  // Two triangles of a 10 x 10 square at y = 0, facing up (clockwise seen from above).
  floor.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  const RaycastHit hit = Physics::Raycast(Vector3(1, 3, 1), Vec3::down);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);
  // The ray from above has already hit, so the opposite ray must miss if this normal points up.
  const bool fromAbove = hit.normal.y > 0;
  // Exactly one side of the sheet is its front.
  EXPECT_NE(static_cast<bool>(Physics::Raycast(Vector3(1, -3, 1), Vec3::up)), fromAbove);
  ScopedLogCapture capture;
  // One vertex with four indices breaks two rules: the indices do not form whole triangles, and 7
  // and 1 point past the only vertex. Both errors are expected from a single call.
  floor.GetComponent<MeshCollider>()->SetMesh({{0, 0, 0}}, {0, 0, 7, 1});
  EXPECT_TRUE(capture.ContainsError("out of range"));
  EXPECT_TRUE(capture.ContainsError("multiple of 3"));
  // The earlier sheet is gone as well: after bad data the collider has no surface, rather than
  // keeping its old one.
  EXPECT_FALSE(Physics::Raycast(Vector3(1, 3, 1), Vec3::down));
}

TEST_F(QueriesTest, ClosestPointAndBounds) {
  GameObject& box = MakeBox("box", Vector3(0), Vector3(2));
  box.transform().SetLocalScale(Vector3(1, 2, 1));
  Physics::SyncTransforms();  // the world takes the new scale over
  Collider& c = *box.GetComponent<BoxCollider>();
  EXPECT_EQ(c.ClosestPoint(Vector3(0.5f, 0.5f, 0)), Vector3(0.5f, 0.5f, 0));  // inside
  // The half sizes are 1 and 2 after scaling, so the point is clamped on each axis, from (5, 5) to
  // (1, 2).
  EXPECT_EQ(c.ClosestPoint(Vector3(5, 5, 0)), Vector3(1, 2, 0));
  EXPECT_EQ(c.bounds().extents, Vector3(1, 2, 1));
  GameObject& pill = GameObject::Create("pill");
  pill.transform().SetPosition(Vector3(10, 0, 0));
  CapsuleCollider& cap = pill.AddComponent<CapsuleCollider>();
  cap.SetCenter(Vector3(0, 1, 0));
  // The shape's centre is at y = 1 and half its height is 1, so the top is at y = 2, straight
  // below the given point.
  EXPECT_NEAR(Distance(cap.ClosestPoint(Vector3(10, 10, 0)), Vector3(10, 2, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(cap.bounds().center.y, 1.0f, 1e-5f);
  EXPECT_NEAR(cap.bounds().extents.y, 1.0f, 1e-5f);
  // A disabled collider still tells where it would be.
  cap.SetEnabled(false);
  EXPECT_NEAR(cap.bounds().center.x, 10.0f, 1e-5f);
}

TEST(LayerMaskNames, DefaultsAndASettableTable) {
  // No fixture runs here, so the test starts from the default names itself and restores them at
  // the end.
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  // -1 stands for a name that no layer has.
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  LayerMask::SetLayerName(11, "Markers");
  // Each name sets the bit of its layer number, and the bits are joined: 2048 + 16 = 2064.
  EXPECT_EQ(LayerMask::GetMask("Markers", "Water"), (1 << 11) | (1 << 4));
  EXPECT_EQ(LayerMask::LayerToName(11), "Markers");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  const LayerMask mask = LayerMask::GetMask("Markers");
  EXPECT_TRUE(mask.Contains(11));
  EXPECT_FALSE(mask.Contains(4));
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Markers"), -1);
}

}  // namespace
}  // namespace engine::test3d
