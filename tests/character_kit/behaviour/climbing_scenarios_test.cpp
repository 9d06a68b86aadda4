// Climbing in the demo scene with scripted keys: grab, climb, pull-up, drop-off, jump-off.

#include <gtest/gtest.h>

#include "demo_rig.h"

namespace character_kit::testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

TEST(DemoClimbing, GrabsTheLadderClimbsAndPullsUpOntoTheLedge) {
  DemoRig rig;
  rig.PlaceAt(demo::spot::ladderFoot + Vector3(0, 0, -2));
  rig.Key(KeyCode::W, true);
  ASSERT_TRUE(rig.tw.StepUntil([&] { return rig.kit->currentlyClimbingWall; }, 200)) << "no grab";
  EXPECT_GT(rig.kit->climbableTag2.size(), 0u);
  bool pulled = false;
  const bool onTop = rig.tw.StepUntil([&] {
    pulled = pulled || rig.kit->pullingUp;
    return rig.Where().y > 3.9f && !rig.kit->currentlyClimbingWall && !rig.kit->pullingUp;
  }, 800);
  EXPECT_TRUE(pulled);
  EXPECT_TRUE(onTop);
  rig.Key(KeyCode::W, false);
  rig.tw.Step(20);
  EXPECT_GT(rig.Where().z, 14.6f) << "stands on top, past the ladder's face";
  EXPECT_NEAR(rig.Where().y, 4, 0.15);
}

// Holds W against the hanging ladder until it grabs on.
bool GrabHangingLadder(DemoRig& rig) {
  rig.tw.Step(2);
  rig.kit->transform().SetPosition(demo::spot::hangingLadder + Vector3(0, 3.6f, 0.05f));
  rig.Key(KeyCode::W, true);
  const bool grabbed = rig.tw.StepUntil([&] { return rig.kit->currentlyClimbingWall; }, 100);
  rig.Key(KeyCode::W, false);
  rig.tw.Step(5);
  return grabbed;
}

TEST(DemoClimbing, DropsOffTheBottomOfTheHangingLadder) {
  DemoRig rig;
  ASSERT_TRUE(GrabHangingLadder(rig));
  ASSERT_TRUE(rig.kit->currentlyClimbingWall);
  const float heldAt = rig.Where().y;
  EXPECT_GT(heldAt, 2.5f) << "the height hold keeps it up";
  rig.Key(KeyCode::S, true);
  ASSERT_TRUE(rig.tw.StepUntil([&] { return !rig.kit->currentlyClimbingWall; }, 300));
  const float letGoAt = rig.Where().z;
  EXPECT_TRUE(rig.kit->reachedBottomPoint);
  EXPECT_FALSE(rig.kit->inMidAirFromJump);
  rig.Key(KeyCode::S, false);
  rig.tw.Step(80);
  EXPECT_NEAR(rig.Where().y, 0, 0.1) << "fell to the ground";
  EXPECT_LT(rig.Where().z, letGoAt - 0.02f) << "pushed off the ladder";
}

TEST(DemoClimbing, AJumpLetsGoAndBlocksARegrabForFifteenSteps) {
  DemoRig rig;
  ASSERT_TRUE(GrabHangingLadder(rig));
  rig.Key(KeyCode::W, true);
  rig.Key(KeyCode::Space, true);
  rig.Key(KeyCode::Space, false, 1);
  rig.tw.Step(2);
  EXPECT_FALSE(rig.kit->currentlyClimbingWall);
  EXPECT_TRUE(rig.kit->inMidAirFromJump);
  // Two steps since the jump; the grab needs 0.3 on the release timer, 15 steps.
  int regrabbedAt = 0;
  for (int step = 3; step <= 40 && !regrabbedAt; ++step) {
    rig.tw.Step();
    if (rig.kit->currentlyClimbingWall) regrabbedAt = step;
  }
  EXPECT_GE(regrabbedAt, 15) << "regrabbed during the push-off window";
}

}  // namespace
}  // namespace character_kit::testing

namespace character_kit::testing {
namespace {

TEST(DemoClimbing, WalkingOffTheTopOverTheLadderTurnsRoundAndGrabsOn) {
  DemoRig rig;
  rig.PlaceAt({0, 4.05f, 16.5f}, 180);
  ASSERT_NEAR(rig.Where().y, 4, 0.1);
  rig.Key(KeyCode::S, true);  // towards the camera: over the ladder's top
  int steps = 0;
  const bool attached = rig.tw.StepUntil([&] {
    ++steps;
    return rig.kit->currentlyClimbingWall;
  }, 200);
  ASSERT_TRUE(attached);
  rig.Key(KeyCode::S, false);
  // Facing the ladder (+z) on its face, below the top.
  EXPECT_GT(rig.kit->transform().forward().z, 0.9f);
  EXPECT_LT(rig.Where().y, 4);
  EXPECT_LT(rig.Where().z, 14.6f);
}

}  // namespace
}  // namespace character_kit::testing

namespace character_kit::testing {
namespace {

TEST(DemoClimbing, ClimbsSidewaysRoundTheBlocksCornerUnderItsOwnRecord) {
  DemoRig rig;
  // Before the block's south face (x -9..-7, z 15..17), facing it.
  rig.PlaceAt({-8, 0, 14.4f}, 0);
  rig.Key(KeyCode::W, true);
  ASSERT_TRUE(rig.tw.StepUntil([&] { return rig.kit->currentlyClimbingWall; }, 100)) << "no grab";
  EXPECT_EQ(rig.kit->climbableTag2, "Wall");
  EXPECT_TRUE(rig.kit->climbHorizontally2);
  rig.tw.Step(10);  // up off the ground
  rig.Key(KeyCode::W, false);
  rig.Key(KeyCode::D, true);
  const bool turned = rig.tw.StepUntil([&] { return rig.kit->transform().forward().x < -0.7f; }, 600);
  EXPECT_TRUE(turned) << "did not turn to face the east face";
  EXPECT_TRUE(rig.kit->currentlyClimbingWall);
  EXPECT_GT(rig.Where().x, -7.2f) << "round the corner";
}

}  // namespace
}  // namespace character_kit::testing

namespace character_kit::testing {
namespace {

// The beam over the hanging ladder pushed forward until it overhangs the climber:
// the pull-up's target lies on top of it, but the body cannot rise past its underside.
void OverhangTheBeam() {
  engine::Transform& beam = engine::GameObject::Find("Beam")->transform();
  beam.SetPosition({6, 6.25f, 14.8f});
  beam.SetLocalScale({3, 0.5f, 1});
}

// Climbs the hanging ladder with W held until the pull-up starts; the frames it took, or 0.
int ClimbIntoThePullUp(DemoRig& rig) {
  if (!GrabHangingLadder(rig)) return 0;
  rig.Key(KeyCode::W, true);
  int frames = 0;
  return rig.tw.StepUntil([&] {
    ++frames;
    return rig.kit->pullingUp;
  }, 600) ? frames : 0;
}

TEST(DemoClimbing, APullUpBlockedOverheadGivesUpAndKeepsClimbing) {
  DemoRig rig;
  OverhangTheBeam();
  ASSERT_GT(ClimbIntoThePullUp(rig), 0) << "no pull-up at the ladder's top";
  const float startedAt = rig.Where().y;
  ASSERT_TRUE(rig.tw.StepUntil([&] { return !rig.kit->pullingUp; }, 60)) << "the pull-up never ends";
  EXPECT_TRUE(rig.kit->currentlyClimbingWall) << "let go of the ladder";
  // W still held: it hangs at the top, neither falling nor starting the same pull-up again.
  float lowest = rig.Where().y;
  bool restarted = false;
  for (int f = 0; f < 120; ++f) {
    rig.tw.Step();
    lowest = std::min(lowest, rig.Where().y);
    restarted = restarted || rig.kit->pullingUp;
  }
  EXPECT_FALSE(restarted);
  EXPECT_TRUE(rig.kit->currentlyClimbingWall);
  EXPECT_GT(lowest, startedAt - 0.3f) << "fell from the top";
  // Letting go of W and pressing it again tries once more, and gives up once more.
  rig.Key(KeyCode::W, false);
  rig.Key(KeyCode::W, true, 3);
  EXPECT_TRUE(rig.tw.StepUntil([&] { return rig.kit->pullingUp; }, 30));
  EXPECT_TRUE(rig.tw.StepUntil([&] { return !rig.kit->pullingUp; }, 60));
  EXPECT_TRUE(rig.kit->currentlyClimbingWall);
}

TEST(DemoClimbing, DownDuringAPullUpCallsItOffAndClimbsDown) {
  DemoRig rig;
  OverhangTheBeam();
  ASSERT_GT(ClimbIntoThePullUp(rig), 0);
  const float startedAt = rig.Where().y;
  rig.Key(KeyCode::W, false);
  rig.Key(KeyCode::S, true);
  rig.tw.Step(2);
  EXPECT_FALSE(rig.kit->pullingUp);
  EXPECT_TRUE(rig.kit->currentlyClimbingWall);
  rig.tw.Step(30);
  EXPECT_TRUE(rig.kit->currentlyClimbingWall) << "climbs down, holding on";
  EXPECT_LT(rig.Where().y, startedAt - 0.5f);
  EXPECT_GT(rig.Where().y, 1.5f) << "fell instead of climbing";
}

TEST(DemoClimbing, APullUpWithRoomOverheadEndsOnTheBeam) {
  DemoRig rig;
  ASSERT_GT(ClimbIntoThePullUp(rig), 0);
  ASSERT_TRUE(rig.tw.StepUntil([&] { return !rig.kit->pullingUp; }, 100));
  rig.Key(KeyCode::W, false);
  rig.tw.Step(20);
  EXPECT_FALSE(rig.kit->currentlyClimbingWall);
  EXPECT_NEAR(rig.Where().y, 6.5f, 0.15) << "stands on the beam";
}

}  // namespace
}  // namespace character_kit::testing
