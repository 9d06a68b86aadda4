// Wall attach rules, the wall-jump steering guard, rigid-body wall flags and
// the swimming helpers, against a table of cast answers.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "fake_probes.h"

namespace character_kit::testing {
namespace {

using engine::Vector3;

// Airborne, steering fully, just touched something.
struct WallRig : RuleRig {
  // Sets up the conditions for attaching to a wall, except the wall itself: in the air, a contact
  // timer of 0 and a steering vector of full length. Each test adds a wall and then spoils what it
  // wants to check.
  WallRig() {
    kit->GettingClimbingValues();  // the climbable tag in force: "Ladder"
    kit->grounded.currentlyGrounded = false;
    kit->noCollisionTimer = 0;
    kit->directionVector = {0, 0, 1};
  }
  // Everything ahead of the body is a wall facing it.
  void WallAhead(std::string tag = {}) {
    // Answers only casts that end more than 0.1 further along z than they start. A cast straight
    // down gets no hit, so by default there is free room below the character.
    probes->When([](const Cast& c) { return c.to.z > c.from.z + 0.1f; }, Surface({0, 0, -1}, std::move(tag)));
  }
};

TEST(WallAttach, ASteepWallAheadWithRoomBelowAttaches) {
  WallRig rig;
  rig.WallAhead();
  rig.kit->CheckIfWallJumpIsPossible();
  EXPECT_TRUE(rig.kit->middleWallJumpable);
  EXPECT_TRUE(rig.kit->currentlyOnWall);
  // The normal is the one of the surface the cast returned, facing back towards the character.
  EXPECT_EQ(rig.kit->wallNormal, Vector3(0, 0, -1));
}

TEST(WallAttach, WithoutClimbingRecordsAnUntaggedWallIsStillAWall) {
  WallRig rig;
  // With no climbing records and no second climbable tag, a wall without a tag must not be taken
  // for a climbable one, which would refuse the attach.
  rig.kit->climbing.clear();
  rig.kit->climbableTag2.clear();
  rig.WallAhead();  // untagged
  rig.kit->CheckIfWallJumpIsPossible();
  EXPECT_TRUE(rig.kit->currentlyOnWall);
}

// Each row starts from the setup that attaches in the first test and breaks one condition, so a
// refusal can be put down to that condition.
TEST(WallAttach, RefusedForClimbablesGroundBelowWeakSteeringAndTheGround) {
  struct Case {
    const char* name;
    std::function<void(WallRig&)> setUp;
  };
  const Case cases[] = {
      {"climbable wall", [](WallRig& r) { r.WallAhead("Ladder"), r.kit->GettingClimbingValues(); }},
      {"ground too close", [](WallRig& r) {
         r.WallAhead();
         // Adds ground under the wall setup: this rule matches casts that go down without moving
         // along z, which the wall rule leaves unanswered.
         r.probes->When([](const Cast& c) { return c.to.y < c.from.y && c.to.z == c.from.z; }, Surface({0, 1, 0}));
       }},
      {"half-hearted steering", [](WallRig& r) {
         r.WallAhead();
         // Same direction as the rig's default but only 0.4 long instead of 1, so only the
         // strength of the steering differs.
         r.kit->directionVector = {0, 0, 0.4f};
       }},
      {"grounded", [](WallRig& r) {
         r.WallAhead();
         r.kit->grounded.currentlyGrounded = true;
       }},
  };
  for (const Case& c : cases) {
    WallRig rig;
    rig.kit->GettingClimbingValues();
    c.setUp(rig);
    rig.kit->CheckIfWallJumpIsPossible();
    EXPECT_FALSE(rig.kit->currentlyOnWall) << c.name;
  }
}

TEST(WallJumpFlight, SteeringStraightBackStaysFinite) {
  WallRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.inMidAirFromWallJump = true;
  k.jumpedOffWallForWallJump = true;
  k.noCollisionTimer = 9;
  // The unsteered direction points straight back: its forward measure is 0.
  k.wallJumpDirection = k.originalWallJumpDirection = {0, 10, -1};
  // Works out originalForwardDir, which PerformWallJump then uses. The assertion after it makes
  // sure that the awkward value 0 is really reached; otherwise the finite result would prove
  // nothing.
  k.DirectionOfWallJump();
  ASSERT_FLOAT_EQ(k.originalForwardDir, 0);
  k.PerformWallJump();
  EXPECT_TRUE(std::isfinite(k.wallJumpDirection.x) && std::isfinite(k.wallJumpDirection.z));
}

TEST(RigidWallContact, StandingOnGroundIsNeverInTheWall) {
  for (bool ground : {true, false}) {
    RuleRig rig;
    RunS2PlayerController& k = *rig.kit;
    k.gameObject().AddComponent<engine::Rigidbody>();
    k.gameObject().AddComponent<engine::CapsuleCollider>();
    k.BodyChoice();
    k.RefreshActiveCopies();
    // A wall cuts through everything level; the ground segment runs straight down from the feet.
    rig.probes->When([](const Cast& c) { return c.to.y == c.from.y; }, Surface({0, 0, -1}));
    // The wall rule is present in both runs and the ground rule in one, so the ground contact
    // alone decides the result.
    if (ground) rig.probes->When([](const Cast& c) { return c.to.y < c.from.y; }, Surface({0, 1, 0}));
    k.CheckForWallRigidbody();
    EXPECT_EQ(k.colliderInWall, !ground) << (ground ? "on ground" : "in the air");
  }
}

TEST(RigidWallContact, WithWallJumpingOnTouchingWallStaysOff) {
  for (bool wallJumps : {true, false}) {
    WallRig rig;
    rig.kit->gameObject().AddComponent<engine::Rigidbody>();
    rig.kit->wallJumping.allowWallJumping = wallJumps;
    rig.WallAhead();
    rig.kit->CheckForWallRigidbody();
    rig.kit->KeepRigidbodyFromStickingToWall();
    // The wall is detected whether or not wall jumping is allowed. Only touchingWall depends on
    // the setting, and it stays false when wall jumping is on.
    EXPECT_TRUE(rig.kit->middleTouchingWall);
    EXPECT_EQ(rig.kit->touchingWall, !wallJumps);
  }
}

TEST(Swimming, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // One turn is added or taken off before clamping: -370 becomes -10 and 370 becomes 10, both
  // inside their range. The others need no wrap: 100 is kept, 5 is raised to 10 and 200 is cut to
  // 160.
  for (const Case& c : {Case{-370, -400, 400, -10}, Case{370, -400, 400, 10}, Case{100, 10, 160, 100},
                        Case{5, 10, 160, 10}, Case{200, 10, 160, 160}})
    EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(Swimming, SideScrollYawTargetsAsListed) {
  EXPECT_FLOAT_EQ(SideScrollSwimYaw(true, 1, false, false), 0.001f);
  // Targets are not reduced to a single turn: 360.001 is the same heading as 0.001, and 449.001
  // below is the same as 89.001. Code that turns towards them has to allow for this.
  EXPECT_FLOAT_EQ(SideScrollSwimYaw(true, -1, true, true), 360.001f);
  EXPECT_FLOAT_EQ(SideScrollSwimYaw(false, -1, true, false), 269.001f);
  EXPECT_FLOAT_EQ(SideScrollSwimYaw(false, -1, true, true), 449.001f);
}

TEST(Swimming, TheSideScrollingSwimmerTurnsTheShortWayRound) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.movement.sideScrolling.lockMovementOnXAxis = true;
  k.movement.sideScrolling.rotateInwards = false;
  k.swimHorizontalValue = 1;  // target yaw 0.001
  // From 300 the way up to 360.001 is about 60 degrees, while the way down to 0.001 is about 300,
  // so the short turn must raise the yaw.
  k.xDeg2 = 300;
  k.inWaterTimer = 10;
  k.Swim4();
  // Towards 360 (the same heading as 0.001), not back down through 180.
  EXPECT_GT(k.xDeg2, 300);
}

TEST(Swimming, AMissingScriptIsReportedOnceOnEachEntryAndNotOnLeaving) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  engine::ScopedLogCapture log;
  k.inWater = true;
  k.SwimScriptEnablingDisabling();
  // A second call during the same stay in the water must add no warning. Leaving adds none either,
  // and the next entry brings the count to 2.
  k.SwimScriptEnablingDisabling();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.ContainsWarning("The script to disable on enter named: </color>\"LedgeClimbController\""));
  k.inWater = false;
  k.SwimScriptEnablingDisabling();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  k.inWater = true;
  k.SwimScriptEnablingDisabling();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(Swimming, TheOutOfWaterFlagFollowsTheWaterContact) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  // The flag is derived from this timer: 0 means contact just now, and 6 is long enough without
  // contact to count as out of the water.
  k.noCollisionWithWaterTimer = 0;
  k.Swim9();
  EXPECT_FALSE(k.notInWaterCollider) << "touching water";
  k.noCollisionWithWaterTimer = 6;
  k.Swim9();
  EXPECT_TRUE(k.notInWaterCollider);
}

}  // namespace
}  // namespace character_kit::testing
