// Slope and valley rules against a table of cast answers.

#include <gtest/gtest.h>

#include "fake_probes.h"

namespace character_kit::testing {
namespace {

using engine::Vector3;

// A V whose two faces meet under the feet along one axis: the face on the
// positive side of `axis` leans one way, the other the other way.
struct ValleyCase {
  const char* name;
  bool alongZ;       // the faces are split along z (they face ±z)
  float degrees;     // both faces
  float otherFace;   // the second face's steepness
  bool midJump;
  bool before;       // the value before the test
  bool expected;
};

class ValleyTest : public ::testing::TestWithParam<ValleyCase> {};

TEST_P(ValleyTest, PairsDecideByOppositeZSigns) {
  const ValleyCase& c = GetParam();
  RuleRig rig;
  // Casts at or beyond the middle land on the first face, the rest on the second.
  rig.probes->When(
      [&](const Cast& k) { return (c.alongZ ? k.from.z : k.from.x) >= 0; },
      Surface(c.alongZ ? Tilted(c.degrees, 0, -1) : Tilted(c.degrees, -1, 0)));
  rig.probes->When([](const Cast&) { return true; },
                   Surface(c.alongZ ? Tilted(c.otherFace, 0, 1) : Tilted(c.otherFace, 1, 0)));
  rig.kit->inMidAirFromJump = c.midJump;
  rig.kit->inBetweenSlidableSurfaces = c.before;
  rig.kit->CheckIfInBetweenSlopes();
  EXPECT_EQ(rig.kit->inBetweenSlidableSurfaces, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Valleys, ValleyTest,
    ::testing::Values(ValleyCase{"FacesFacingZ", true, 40, 40, false, false, true},
                      ValleyCase{"FacesFacingXAreNotAValley", false, 40, 40, false, true, false},
                      ValleyCase{"OneFaceWalkable", true, 40, 20, false, true, false},
                      ValleyCase{"NoPairMidJumpKeepsTheValue", false, 40, 40, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlopeAngles, FirstSteeperNeighbourWinsNotTheSteepest) {
  RuleRig rig;
  const Vector3 feet = rig.kit->pos;
  // The +f/10 neighbour is 20°, the -f/10 one 35°, everything else 10°.
  rig.probes->When([&](const Cast& k) { return !k.line && std::abs(k.from.z - feet.z - 0.1f) < 1e-4f && k.from.x == feet.x; },
                   Surface(Tilted(20, 0, -1)));
  rig.probes->When([&](const Cast& k) { return !k.line && std::abs(k.from.z - feet.z + 0.1f) < 1e-4f && k.from.x == feet.x; },
                   Surface(Tilted(35, 0, -1)));
  rig.probes->When([](const Cast&) { return true; }, Surface(Tilted(10, 0, -1)));
  rig.kit->GettingGroundAndSlopeAngles();
  EXPECT_NEAR(rig.kit->raycastSlopeAngle, 20, 0.01);
  EXPECT_TRUE(rig.kit->slidePossible);
  EXPECT_TRUE(rig.kit->angHit);
}

TEST(SlopeAngles, FlatGroundIsGroundedLevelAndUphill) {
  RuleRig rig;
  ProbeHit floor = Surface({0, 1, 0});
  rig.probes->When([](const Cast&) { return true; }, floor);
  rig.kit->DetermineGroundedState();
  rig.kit->GettingGroundAndSlopeAngles();
  EXPECT_TRUE(rig.kit->grounded.currentlyGrounded);
  EXPECT_FLOAT_EQ(rig.kit->raycastSlopeAngle, 0);
  EXPECT_TRUE(rig.kit->slidePossible);
  EXPECT_TRUE(rig.kit->uphill);  // equal heights count as uphill
  EXPECT_FALSE(rig.kit->inBetweenSlidableSurfaces);
  rig.kit->SlopeSliding();
  EXPECT_FALSE(rig.kit->sliding);
  EXPECT_TRUE(rig.kit->jumpPossible);
}

TEST(SlopeAngles, AWallInsideTheColliderIsNeverGround) {
  RuleRig rig;
  rig.probes->When([](const Cast&) { return true; }, Surface({0, 1, 0}));
  rig.kit->colliderInWall = true;
  rig.kit->DetermineGroundedState();
  EXPECT_FALSE(rig.kit->grounded.currentlyGrounded);
}

struct SlideCase {
  const char* name;
  bool uphill;
  bool expectedJumpPossible;
};
class SteepSlopeTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SteepSlopeTest, SlidesAndAllowsJumpsOnlyFacingDownhill) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.raycastSlopeAngle = 35;
  k.collisionSlopeAngle = 35;
  k.slidePossible = true;
  k.noCollisionTimer = 0;
  k.slidingVector = Tilted(35, 0, -1);
  k.uphill = GetParam().uphill;
  k.SlopeSliding();
  EXPECT_TRUE(k.sliding);
  EXPECT_EQ(k.jumpPossible, GetParam().expectedJumpPossible);
  // The slide accelerates while it points down: by -slideMovement.y * dt * gravity each step.
  const float before = k.slideSpeed;
  const float down = -k.slideMovement.y;
  k.SlopeSliding();
  EXPECT_GT(down, 0);
  EXPECT_GT(k.slideSpeed, before);
}

INSTANTIATE_TEST_SUITE_P(Facing, SteepSlopeTest,
                         ::testing::Values(SlideCase{"Uphill", true, false}, SlideCase{"Downhill", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bouncing, PressesByTheGapAboveGroundNotTheGroundsWorldHeight) {
  // On a slope far below height 0, the press must not turn into a launch.
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.transform().SetPosition({0, -40, 0});
  k.RefreshActiveCopies();
  ProbeHit ground = Surface(Tilted(10, 0, -1));
  ground.point = {0, -40, 0};
  rig.probes->When([](const Cast&) { return true; }, ground);
  k.grounded.currentlyGrounded = true;
  k.raycastSlopeAngle = 10;
  k.moveDirection.y = -1;
  k.PreventBouncing();
  EXPECT_LE(k.moveDirection.y, -1);
}

}  // namespace
}  // namespace character_kit::testing
