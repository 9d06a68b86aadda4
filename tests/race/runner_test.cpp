// The runner's own rules on a micro-course: its physics step, the jump table,
// the state probes and area forces.
#include <gtest/gtest.h>

#include "micro_course.h"
#include "race/course_objects.h"
#include "race/jump_manager.h"
#include "race/state_manager.h"

namespace race::testing {
namespace {

bool Grounded(Controller& c) { return c.GetState() == PlayerState::OnGround; }

TEST(Runner, HorizontalSpeedClosesAFixedShareOfTheGapEachStep) {
  MicroCourse m;
  m.Floor(-10, 100);
  m.Start();
  // Some sideways speed is given so that there is something to cancel.
  m.body().SetVelocity({0, 0, 3});
  // A world step need not contain a physics step, so this waits for the first one that changes the
  // speed. One physics step later the share would already be about 12.8 %, and the check would
  // miss.
  m.tw.StepUntil([&] { return m.body().velocity().x != 0; }, 5);
  // 3.3 x 0.02 s = 6.6 % of the 9.5 gap after one step; depth motion is cancelled.
  EXPECT_NEAR(m.body().velocity().x, 9.5f * 0.066f, 1e-3f);
  EXPECT_EQ(m.body().velocity().z, 0);
  m.tw.Step(120);
  // Each step leaves 93.4 % of the gap, so the speed nears 9.5 from below without overshooting.
  EXPECT_NEAR(m.body().velocity().x, 9.5f, 0.05f);
  EXPECT_NEAR(m.runner->transform().position().z, 0, 1e-4f);
}

TEST(Runner, JumpTable) {
  MicroCourse m;
  m.Floor(-10, 200);
  m.Start();
  ASSERT_TRUE(m.StepUntil([&] { return Grounded(*m.runner) && m.now() > 0.5f; }));
  // Ground: a jump of jumpPower.
  EXPECT_TRUE(m.runner->Jump());
  m.tw.Step(2);
  EXPECT_GT(m.body().velocity().y, 13);
  // The second press has to wait for this state, as the double jump belongs to the air.
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnAir; }));
  // Air: one double jump of jumpPower x doubleJumpPower.
  EXPECT_TRUE(m.runner->CanJump());
  EXPECT_TRUE(m.runner->Jump());
  EXPECT_TRUE(m.runner->IsDoubleJumped());
  m.tw.Step(2);
  // The double jump starts at 12, and two physics steps of gravity 35 take off 1.4, leaving 10.6.
  // One physics step more or less changes this by 0.7, which the tolerance of 0.8 allows for.
  EXPECT_NEAR(m.body().velocity().y, 12 - 35 * 0.02f * 2, 0.8f);
  // A third press in the same flight does nothing.
  EXPECT_FALSE(m.runner->CanJump());
  EXPECT_FALSE(m.runner->Jump());
  // Landing gives the double jump back.
  ASSERT_TRUE(m.StepUntil([&] { return Grounded(*m.runner); }));
  EXPECT_FALSE(m.runner->IsDoubleJumped());
}

TEST(Runner, NothingIsDoneWhileNotRacing) {
  MicroCourse m;
  m.Floor(-10, 100);
  // Start is not called, so the runner is not racing. An upward impulse of 100 would show in its
  // speed at once if it were let through.
  m.tw.Step();
  EXPECT_FALSE(m.runner->Jump());
  m.runner->AddForce({0, 100, 0}, engine::ForceMode::Impulse);
  m.tw.Step(3);
  EXPECT_EQ(m.body().velocity().y, 0);
}

TEST(Runner, WallJumpTurnsTheRunnerAround) {
  MicroCourse m;
  m.Floor(-10, 100);
  m.course->Box("Wall", 8, 0, 9, 20);
  m.Start();
  // Run into the wall, jump up along it.
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->transform().position().x > 7.3f; }));
  EXPECT_TRUE(m.runner->Jump());
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::ClimbingUp; }));
  // Climbing uses up the double jump. The jump off the wall below still works, because it depends
  // on the wall state.
  EXPECT_TRUE(m.runner->IsDoubleJumped());
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::ClimbingDown; }));
  EXPECT_GT(m.runner->moveDirection.x, 0);
  EXPECT_TRUE(m.runner->Jump());
  // The direction points at the wall during the whole climb, and the wall jump itself reverses it.
  // Being below 7 afterwards shows that the runner really moves away.
  EXPECT_LT(m.runner->moveDirection.x, 0);
  m.tw.Step(20);
  EXPECT_LT(m.runner->transform().position().x, 7);
}

TEST(Runner, LandingAfterSlidingDownAWallTurnsTheRunner) {
  MicroCourse m;
  m.Floor(-10, 100);
  m.course->Box("Wall", 8, 0, 9, 20);
  m.Start();
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->transform().position().x > 7.3f; }));
  m.runner->Jump();
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::ClimbingDown; }));
  // No second press here: it slides to the floor, and landing alone turns it, or it would run into
  // the same wall again.
  ASSERT_TRUE(m.StepUntil([&] { return Grounded(*m.runner); }));
  EXPECT_LT(m.runner->moveDirection.x, 0);
}

TEST(Runner, WallSlideGravityGrowsWithTimeOnTheWall) {
  MicroCourse m;
  m.Start();
  m.runner->UpdateState(PlayerState::ClimbingDown);
  // The start of the climb is moved one second back instead of waiting. After that second the
  // gravity is three times climbGravity, and off the wall the plain gravity applies again.
  m.runner->climbTime = m.now() - 1;
  EXPECT_NEAR(m.runner->GetGravity(), 3 * m.runner->climbGravity, 1e-3f);
  m.runner->UpdateState(PlayerState::OnAir);
  EXPECT_EQ(m.runner->GetGravity(), m.runner->gravity);
}

TEST(Runner, AreaForceKeepsItsFactorsApart) {
  MicroCourse m;
  m.Floor(-10, 200);
  m.Start();
  ASSERT_TRUE(m.StepUntil([&] { return Grounded(*m.runner) && m.now() > 0.3f; }));
  const float power = m.runner->jumpPower;
  m.runner->ApplyAreaForce(1.5f, 2, false);
  // The second force is ignored, not multiplied in: the factors stay 1.5 and 2.
  m.runner->ApplyAreaForce(3, 3, false);  // applied once until reset
  EXPECT_FLOAT_EQ(m.runner->GetJumpPower(), power * 2);
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 1.5f);
  m.runner->ResetAreaForce();
  EXPECT_FLOAT_EQ(m.runner->GetJumpPower(), power);
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 1);
  // A factor of 0 stops the runner and comes back without a NaN.
  m.runner->ApplyAreaForce(0, 0, false);
  EXPECT_EQ(m.runner->GetSpeedMultiplier(), 0);
  m.runner->ResetAreaForce();
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 1);
  EXPECT_FLOAT_EQ(m.runner->GetJumpPower(), power);
  // A speed change under an area force undoes the area force first.
  m.runner->ApplyAreaForce(2, 2, false);
  m.runner->UpdateSpeedMultiplier(1.25f);
  EXPECT_FALSE(m.runner->IsAreaForceApplyed());
  // 1.25 and not 2.5: the area's factor of 2 is gone before the new one is set.
  EXPECT_FLOAT_EQ(m.runner->GetSpeedMultiplier(), 1.25f);
}

TEST(Runner, UnderAnAreaForceNoAirJumpAndTheNextJumpWaits) {
  MicroCourse m;
  m.Floor(-10, 300);
  m.Start();
  ASSERT_TRUE(m.StepUntil([&] { return Grounded(*m.runner) && m.now() > 0.3f; }));
  // Factors of 1 leave speed and power alone, so only being under an area force can make a
  // difference. It is applied again before each press, so that each is judged under one.
  m.runner->ApplyAreaForce(1, 1, false);
  ASSERT_TRUE(m.runner->Jump());
  const float jumpedAt = m.now();
  ASSERT_TRUE(m.StepUntil([&] { return m.runner->GetState() == PlayerState::OnAir; }));
  m.runner->ApplyAreaForce(1, 1, false);
  EXPECT_FALSE(m.runner->Jump());
  ASSERT_TRUE(m.StepUntil([&] { return Grounded(*m.runner) && m.now() - jumpedAt > 0.9f; }));
  m.runner->ApplyAreaForce(1, 1, false);
  EXPECT_FALSE(m.runner->Jump());  // 1.1 s have not passed yet
  // At least 0.9 s have passed since the jump, and 0.25 s more passes the 1.1 s wait.
  m.tw.StepSeconds(0.25);
  m.runner->ApplyAreaForce(1, 1, false);
  EXPECT_TRUE(m.runner->Jump());
}

TEST(Runner, AgainstAnObstacleTheJumpGoesStraightUp) {
  MicroCourse m;
  m.Floor(-10, 100);
  m.course->Box("Step", 5, 0, 6, 1.5f);
  m.Start();
  m.tw.Step(90);
  // The step's face is at 5 and the runner stops half its width before it, at 4.5, still on the
  // ground.
  EXPECT_NEAR(m.runner->transform().position().x, 4.5f, 0.05f);
  ASSERT_TRUE(Grounded(*m.runner));
  m.runner->Jump();
  m.tw.Step();
  // The forward speed must stay near 0, far from the 9.5 of a free run.
  EXPECT_NEAR(m.body().velocity().x, 0, 1.0f);
}

// State probes: what the runner is, given the ground under it and the wall ahead.
TEST(Runner, StateProbeTable) {
  MicroCourse m;
  m.Floor(-10, 100);
  m.course->Box("Wall", 8, 0, 9, 30);
  // High above the floor and about 0.05 from the wall, so the probes find a wall ahead and no
  // ground below.
  m.Start(7.45f, 6);
  m.tw.Step();
  const struct {
    // Rising climbs up and falling slides down. The wall pose needs a faster fall: not yet at
    // -0.2, but at -0.4. With no vertical speed the runner counts as in the air, even beside the
    // wall.
    float vy;
    PlayerState state;
    bool onWallPose;
  } cases[] = {{3, PlayerState::ClimbingUp, false},
               {-0.2f, PlayerState::ClimbingDown, false},
               {-0.4f, PlayerState::ClimbingDown, true},
               {0, PlayerState::OnAir, false}};
  for (const auto& c : cases) {
    // Each case starts from OnAir, so a state left by the case before cannot pass for this one's.
    // The probe is called directly, so no physics step changes the speed first.
    m.runner->UpdateState(PlayerState::OnAir);
    m.body().SetVelocity({0, c.vy, 0});
    m.runner->stateManager->UpdatePlayerState();
    EXPECT_EQ(m.runner->GetState(), c.state) << c.vy;
    if (c.state != PlayerState::OnAir) {
      EXPECT_EQ(m.runner->GetAnimBool("OnWall"), c.onWallPose) << c.vy;
    }
  }
}

TEST(Runner, RampAheadIsNoWall) {
  MicroCourse m;
  m.Floor(-10, 100);
  m.course->Slope("Ramp", 8, 0, 16, 4).AddComponent<Ramp>();
  m.Start(7.2f, 3);
  m.runner->UpdateState(PlayerState::OnAir);
  // Rising beside a wall would mean ClimbingUp. With a ramp ahead, the same rise must leave the
  // runner in the air.
  m.body().SetVelocity({0, 2, 0});
  m.runner->stateManager->UpdatePlayerState();
  EXPECT_EQ(m.runner->GetState(), PlayerState::OnAir);
}

}  // namespace
}  // namespace race::testing
