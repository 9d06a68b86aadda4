/*
 * Checks the geometry behind the course objects: ramp directions, slide power, trampoline throws,
 * and capsules turned into world space and used for overlap queries. Most cases are tables of
 * inputs with results worked out by hand. Physics is stepped only for the overlap test, since the
 * others call their calculations directly.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/testing/test_world.h"
#include "race/course_objects.h"
#include "race/physics_extensions.h"

namespace race {
namespace {

TEST(CourseObjects, RampDirectionFromItsAngle) {
  const struct {
    float degrees;
    Vector3 direction;
  } cases[] = {{30, {1, 0.57735f, 0}}, {330, {-1, 0.57735f, 0}}, {0, {-1, 0, 0}}, {-15, {-1, 0.26795f, 0}},
               {180, {1, 0, 0}}};
  // The y part is the size of the angle's tangent, so the ramp always points level or up: 330
  // gives tan 30 = 0.57735. The x part is only a side, 1 or -1, and the vector is not of unit
  // length.
  for (const auto& c : cases) {
    const Vector3 d = Ramp::DirectionForAngle(c.degrees);
    EXPECT_FLOAT_EQ(d.x, c.direction.x) << c.degrees;
    EXPECT_NEAR(d.y, c.direction.y, 1e-4f) << c.degrees;
    EXPECT_EQ(d.z, 0);
  }
}

TEST(CourseObjects, SlidePowerByEntryPoint) {
  engine::testing::TestWorld tw;
  engine::GameObject& go = tw.Create("Slide");
  SlidePlatform& slide = go.AddComponent<SlidePlatform>();
  engine::GameObject& start = tw.Create("Start");
  engine::GameObject& finish = tw.Create("Finish");
  finish.transform().SetPosition({10, 0, 0});
  slide.distanceStartTransform = &start.transform();
  slide.distanceFinishTransform = &finish.transform();
  slide.slideSpeedPower = 2;
  slide.distancePower = 1.5f;
  EXPECT_FLOAT_EQ(slide.GetSlidePower({5, 0, 0}), 2);  // without distance power: the power itself
  slide.useDistancePower = true;
  const struct {
    float x, power;
  } cases[] = {{10, 0}, {5, 1.5f}, {0, 3}, {-4, 3}, {12, 0.6f}};
  // Power is 2 * 1.5 * (distance to the finish / 10), with the fraction capped at 1. At x 5 that
  // is 3 * 0.5 = 1.5; at -4 the fraction 1.4 is capped, giving 3; at 12 the distance is 2 again,
  // giving 0.6.
  for (const auto& c : cases) EXPECT_NEAR(slide.GetSlidePower({c.x, 0, 0}), c.power, 1e-5f) << c.x;
  // Start and finish at one place: full power, never NaN.
  finish.transform().SetPosition({0, 0, 0});
  EXPECT_FLOAT_EQ(slide.GetSlidePower({3, 0, 0}), 3);
}

TEST(CourseObjects, TrampolineDirections) {
  engine::testing::TestWorld tw;
  Trampoline& t = tw.Create("T").AddComponent<Trampoline>();
  t.jumpPower = 20;
  t.jumpDirection = {-0.5f, 1, 0};
  // The direction is scaled as it stands, not normalised first: (-0.5, 1, 0) * 20.
  EXPECT_EQ(t.GetJumpDirection(), Vector3(-10, 20, 0));
  EXPECT_EQ(t.GetMoveDirection(), Vector3(-1, 0, 0));
  t.jumpDirection = {0, 1, 0};
  // With no sideways part to take a side from, the runner is sent to the right.
  EXPECT_EQ(t.GetMoveDirection(), Vector3(1, 0, 0));
}

TEST(CapsuleOverlap, WorldSpaceCapsuleTable) {
  engine::testing::TestWorld tw;
  const struct {
    int direction;
    Vector3 scale;
    float radius, height;
    Vector3 end;
    float worldRadius;
  } cases[] = {
      {1, {1, 1, 1}, 0.5f, 2, {0, 0.5f, 0}, 0.5f},
      {1, {1, 1, 1}, 0.5f, 0.8f, {0, 0, 0}, 0.5f},    // shorter than its width: a sphere
      {0, {2, 1, 1}, 0.5f, 2, {1.5f, 0, 0}, 0.5f},    // length doubles, radius by the other axes
      {0, {1, 3, 1}, 0.5f, 2, {0, 0, 0}, 1.5f},
      {2, {1, 1, 2}, 0.25f, 2, {0, 0, 1.75f}, 0.25f},
  };
  for (const auto& c : cases) {
    engine::GameObject& go = tw.Create("Capsule");
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetLocalScale(c.scale);
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(c.direction);
    capsule.SetRadius(c.radius);
    capsule.SetHeight(c.height);
    // Each end lies half the scaled height less the scaled radius from the centre, never below
    // zero. In the third row that is 4 / 2 - 0.5 = 1.5; in the fourth the larger cross scale makes
    // the radius 1.5, more than half the height, so both ends meet.
    const CapsuleEnds ends = PhysicsExtensions::ToWorldSpaceCapsule(capsule);
    const Vector3 centre(1, 2, 3);
    EXPECT_NEAR(engine::Distance(ends.point0, centre + c.end), 0, 1e-4f) << c.direction;
    EXPECT_NEAR(engine::Distance(ends.point1, centre - c.end), 0, 1e-4f) << c.direction;
    EXPECT_FLOAT_EQ(ends.radius, c.worldRadius) << c.direction;
  }
}

TEST(CapsuleOverlap, FindsTheCollidersItTouches) {
  engine::testing::TestWorld tw;
  engine::GameObject& box = tw.Create("Box");
  box.AddComponent<engine::BoxCollider>();
  box.transform().SetPosition({0, 1.4f, 0});
  engine::GameObject& probe = tw.Create("Probe");
  auto& capsule = probe.AddComponent<engine::CapsuleCollider>();
  capsule.SetHeight(2);
  capsule.SetRadius(0.5f);
  tw.Step();
  // The capsule finds itself as well as the box, hence two here and one after it moves away. The
  // contact is slight: the capsule's top is at 1 and the box's underside at 0.9.
  EXPECT_EQ(PhysicsExtensions::OverlapCapsule(capsule, ~0, engine::QueryTriggerInteraction::Ignore).size(), 2u);
  probe.transform().SetPosition({5, 0, 0});
  // No step follows the move, so the new position has to be passed to physics before the query.
  engine::Physics::SyncTransforms();
  EXPECT_EQ(PhysicsExtensions::OverlapCapsule(capsule, ~0, engine::QueryTriggerInteraction::Ignore).size(), 1u);
}

}  // namespace
}  // namespace race
