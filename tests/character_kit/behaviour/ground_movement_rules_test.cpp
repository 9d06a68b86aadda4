// Input shaping, the speed targets and the turn, step by step without a body.

#include <gtest/gtest.h>

#include "fake_probes.h"

namespace character_kit::testing {
namespace {

using engine::Vector3;

// Replaces the whole snapshot, so whatever the last call held is released. The run button is set
// as held but not as newly pressed.
void Axes(float h, float v, bool run = false) {
  engine::InputSnapshot s;
  s.axes["Horizontal"] = s.axesRaw["Horizontal"] = h;
  s.axes["Vertical"] = s.axesRaw["Vertical"] = v;
  if (run) s.buttonsHeld.insert("Fire3");
  engine::InputState::SetCurrent(s);
}

// Runs the speed rules until they settle and returns the speed.
float SettledSpeed(RunS2PlayerController& k, int steps = 200) {
  for (int i = 0; i < steps; ++i) {
    k.GettingRotationDirection();
    k.RotatePlayer();
    k.SettingPlayerSpeed();
  }
  return k.moveSpeed;
}

TEST(InputShaping, HalfAStickIsAQuarterAndDiagonalsStayAtOne) {
  RuleRig rig;
  Axes(0.5f, 0);
  rig.kit->GettingRotationDirection();
  // The stick's size is squared, 0.5 * 0.5 = 0.25, which gives finer control near the centre. A
  // full diagonal would have a length of about 1.41 and is held to 1.
  EXPECT_NEAR(engine::Magnitude(rig.kit->directionVector), 0.25f, 1e-6);
  Axes(1, 1);
  rig.kit->GettingRotationDirection();
  EXPECT_NEAR(engine::Magnitude(rig.kit->directionVector), 1, 1e-6);
}

struct SpeedCase {
  const char* name;
  float h, v;
  bool crouch, run;
  float expected;
};
class SpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedTest, SettlesAtTheTarget) {
  const SpeedCase& c = GetParam();
  RuleRig rig;
  rig.kit->movement.running.useRunningButton = true;
  rig.kit->crouching = c.crouch;
  Axes(c.h, c.v, c.run);
  EXPECT_NEAR(SettledSpeed(*rig.kit), c.expected, 0.01);
}

// A diagonal settles halfway between its two directions: (6 + 4) / 2 = 5 forwards and (5 + 4) / 2
// = 4.5 backwards. Crouching and running multiply together, 6 * 0.4 * 1.3 = 3.12. The run button
// is enabled in all rows but held in the last alone.
INSTANTIATE_TEST_SUITE_P(Targets, SpeedTest,
                         ::testing::Values(SpeedCase{"Forward", 0, 1, false, false, 6},
                                           SpeedCase{"Back", 0, -1, false, false, 5},
                                           SpeedCase{"Side", 1, 0, false, false, 4},
                                           SpeedCase{"DiagonalForward", 1, 1, false, false, 5},
                                           SpeedCase{"DiagonalBack", 1, -1, false, false, 4.5f},
                                           SpeedCase{"CrouchedRunning", 0, 1, true, true, 6 * 0.4f * 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Acceleration, TheRampReadsHalfThenFullAndReleaseStopsWithinTenSteps) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  Axes(0, 1);
  k.GettingRotationDirection();
  k.RotatePlayer();
  EXPECT_FLOAT_EQ(k.accelerationRate, 0.5f);
  k.RotatePlayer();
  EXPECT_FLOAT_EQ(k.accelerationRate, 1);
  SettledSpeed(k);
  k.grounded.currentlyGrounded = true;
  k.noCollisionTimer = 0;
  Axes(0, 0);
  int steps = 0;
  // The limit of 50 turns a speed that never reaches zero into a failed check instead of an
  // endless loop.
  while (k.moveSpeed > 0 && steps < 50) {
    k.GettingRotationDirection();
    k.RotatePlayer();
    k.SettingPlayerSpeed();
    // No contacts arrive on this bare object, so the time since the last one is reset by hand to
    // keep the character on the ground while it slows down.
    k.noCollisionTimer = 0;
    k.GettingMovementDirection();
    ++steps;
  }
  EXPECT_LE(steps, 11);
}

TEST(Turning, ACameraParentedToTheBodyKeepsItFromTurning) {
  for (bool parented : {false, true}) {
    RuleRig rig;
    RunS2PlayerController& k = *rig.kit;
    engine::GameObject& cam = rig.world.Create("Camera");
    if (parented) cam.transform().SetParent(&k.transform(), false);
    k.playerCamera = &cam.transform();
    k.rotationSpeed2 = 8;
    Axes(1, 0);  // to the right: yaw 90
    for (int i = 0; i < 10; ++i) {
      k.GettingRotationDirection();
      k.RotatePlayer();
    }
    // Ten steps need not complete the turn, so any yaw past 45 of the 90 asked for shows that the
    // body is turning.
    const float yaw = k.transform().eulerAngles().y;
    if (parented) EXPECT_NEAR(yaw, 0, 1e-3);
    else EXPECT_GT(yaw, 45);
    EXPECT_NEAR(k.bodyRotation, 90, 1e-3) << "movement still follows the input";
  }
}

TEST(Gravity, HeldJumpOnTheGroundAddsNoneAndTheFallIsCapped) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.grounded.currentlyGrounded = true;
  // A held jump skips gravity on the ground, so the -1 stays exactly as it was. Once released, a
  // fall already past the cap is brought back from -95 to -90.
  k.jumpPressed = true;
  k.moveDirection.y = -1;
  k.ApplyGravity();
  EXPECT_FLOAT_EQ(k.moveDirection.y, -1);
  k.jumpPressed = false;
  k.moveDirection.y = -95;
  k.ApplyGravity();
  EXPECT_FLOAT_EQ(k.moveDirection.y, -90);
}

TEST(PullUp, ATargetAtTheBodyGivesNoMotionNotANumberError) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.pullingUp = k.movingToPullUpLocation = true;
  // With the target at the body the way to it has zero length, and dividing by that length would
  // give 0 / 0, which is not a number and would spread to the position.
  k.hitPoint = k.transform().position();
  k.PullingUpClimbableObject();
  EXPECT_TRUE(std::isfinite(k.movementVector.x) && std::isfinite(k.movementVector.y));
}

}  // namespace
}  // namespace character_kit::testing
