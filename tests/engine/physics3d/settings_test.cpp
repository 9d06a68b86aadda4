/*
 * Checks the settings that apply to a whole world or to single colliders: who drives the steps,
 * gravity, step length, surface materials and whether a collider takes part at all. Tests change a
 * setting, run frames or hand steps, and read the effect from positions, speeds or ray hits. The
 * material tests tell a bounce or a slide apart by thresholds set between the two outcomes.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics3d/physics3d_scene.h"

namespace engine::test3d {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { UseOneStepPerFrame(); }
  engine::testing::TestWorld tw;
};

TEST_F(SettingsTest, SteppingByHandWithAutomaticSimulationOff) {
  std::vector<std::string> log;
  MakeTrigger("zone", Vector3(0, 0, 0), Vector3(1)).AddComponent<EventLog>(&log);
  Rigidbody& ball = MakeBall("ball", Vector3(0, 3, 0), 0.25f);
  Physics::SetAutoSimulation(false);
  tw.Step(30);
  EXPECT_EQ(ball.transform().position().y, 3.0f);  // the frame loop no longer steps
  // About 0.94 seconds of falling, enough to carry the ball from 3 into the zone around the
  // origin.
  for (int i = 0; i < 60; ++i) Physics::Simulate(Time::fixedDeltaTime());
  EXPECT_LT(ball.transform().position().y, 1.0f);
  ASSERT_FALSE(log.empty());  // events are delivered by the hand step too
  EXPECT_EQ(log[0], "zone:TriggerEnter:ball");
  Physics::SetAutoSimulation(true);
  ScopedLogCapture capture;
  const float y = ball.transform().position().y;
  // With the frame loop in charge again, a hand step is refused: it logs an error and leaves the
  // ball where it was.
  Physics::Simulate(Time::fixedDeltaTime());
  EXPECT_TRUE(capture.ContainsError("automatic simulation"));
  EXPECT_EQ(ball.transform().position().y, y);
}

TEST_F(SettingsTest, GravityAndTheFixedStepAreTheWorlds) {
  Physics::SetGravity(Vector3(0, 0, 2));
  EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 2));
  Rigidbody& ball = MakeBall("ball", Vector3(0), 0.25f);
  Time::SetFixedDeltaTime(1.0f / 32.0f);  // one step every other frame
  // 64 frames now hold only 32 steps of 1/32, still one second in all, so a gravity of 2 gives a
  // speed of 2.
  tw.Step(64);
  EXPECT_NEAR(ball.velocity().z, 2.0f, 1e-4f);
  EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-6f);
}

TEST_F(SettingsTest, MaterialsCombineByTheStrongerRule) {
  struct Case {
    PhysicMaterial ball;
    PhysicMaterial floor;
    bool bounces;
  };
  PhysicMaterial bouncy;
  bouncy.bounciness = 1;
  PhysicMaterial bouncyMax = bouncy;
  bouncyMax.bounceCombine = PhysicMaterialCombine::Maximum;
  PhysicMaterial bouncyMin = bouncy;
  bouncyMin.bounceCombine = PhysicMaterialCombine::Minimum;
  // When the two rules differ, one of them decides for both: Maximum or Minimum wins over the
  // default. In the third row Minimum wins, but both values are 1, so the ball still bounces.
  const Case cases[] = {
      {PhysicMaterial{}, PhysicMaterial{}, false},
      {bouncyMax, PhysicMaterial{}, true},   // max(1, 0)
      {bouncy, bouncyMin, true},             // min(1, 1)
      {bouncyMin, PhysicMaterial{}, false},  // min(1, 0)
  };
  float x = 0;
  int index = 0;
  for (const Case& c : cases) {
    GameObject& floor = MakeBox("floor", Vector3(x, -0.5f, 0), Vector3(2, 1, 2));
    floor.GetComponent<BoxCollider>()->SetMaterial(c.floor);
    Rigidbody& ball = MakeBall("ball", Vector3(x, 2, 0), 0.25f);
    ball.GetComponent<SphereCollider>()->SetMaterial(c.ball);
    float peak = 0;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
      tw.Step();
      const float y = ball.transform().position().y;
      // The ball rests at its radius, 0.25, so below 0.3 counts as landed. The peak is recorded
      // only from then on; otherwise the drop height of 2 would pass for a bounce.
      if (y < 0.3f) landed = true;
      if (landed) peak = std::max(peak, y);
    }
    EXPECT_EQ(peak > 1.0f, c.bounces) << index;
    x += 10;
    ++index;
  }
  // Multiply wins over Average, giving 0.2 * 0.6 = 0.12; two Averages give 0.4.
  EXPECT_FLOAT_EQ(CombineMaterialValue(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Multiply), 0.12f);
  EXPECT_FLOAT_EQ(CombineMaterialValue(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average), 0.4f);
}

TEST_F(SettingsTest, FrictionHoldsASlidingBox) {
  for (const float friction : {0.0f, 1.0f}) {
    engine::testing::TestWorld world;
    UseOneStepPerFrame();
    PhysicMaterial m;
    m.dynamicFriction = m.staticFriction = friction;
    m.frictionCombine = PhysicMaterialCombine::Minimum;
    MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)).GetComponent<BoxCollider>()->SetMaterial(m);
    GameObject& crate = MakeBox("crate", Vector3(0, 0.5f, 0), Vector3(1));
    crate.GetComponent<BoxCollider>()->SetMaterial(m);
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    // Lets the crate settle on the floor before it is pushed.
    world.Step(10);
    rb.SetVelocity(Vector3(4, 0, 0));
    // With a friction of 1 the crate slows by about 9.81 a second each second, so a speed of 4 is
    // gone after some 0.4 seconds, well within these 64 steps.
    world.Step(64);
    if (friction == 0)
      EXPECT_NEAR(rb.velocity().x, 4.0f, 0.05f);
    else
      EXPECT_LT(std::abs(rb.velocity().x), 0.05f);
  }
}

TEST_F(SettingsTest, ADisabledColliderLeavesTheWorldUntilEnabled) {
  GameObject& wall = MakeBox("wall", Vector3(3, 0, 0), Vector3(1));
  BoxCollider& box = *wall.GetComponent<BoxCollider>();
  EXPECT_TRUE(Physics::Raycast(Vector3(0), Vec3::right));
  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vec3::right));
  // The wall is the only collider, so the count shows that it really left the world rather than
  // being skipped by the ray.
  EXPECT_EQ(PhysicsWorld3D::Current().colliderCount(), 0);
  box.SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(0), Vec3::right));
  box.SetSize(Vector3(1, 1, 7));  // resized at once
  // At 7 units deep the box reaches z = 3.5, so a ray at z = 3 now hits; before, it ended at 0.5.
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 3), Vec3::right));
  Destroy(&wall);
  // Runs a frame so that the requested removal has taken place before the checks.
  tw.Step();
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vec3::right));
  EXPECT_EQ(PhysicsWorld3D::Current().colliderCount(), 0);
}

}  // namespace
}  // namespace engine::test3d
