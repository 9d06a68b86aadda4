// Climbable edges, the drop-off, the pull-up start and the ladder turn-back,
// against a table of cast answers. The body stands at the origin facing +z
// with the default climbing record: the bottom row starts 0.3375 up, the top
// row 1.275 up, each with lines at x = 0 and ±1/3.

#include <gtest/gtest.h>

#include "fake_probes.h"

namespace character_kit::testing {
namespace {

using engine::Vector3;

constexpr float kBottomRow = 0.3375f, kTopRow = 1.275f;

bool Row(const Cast& c, float height) { return std::abs(c.from.y - height) < 1e-4f && c.to.z > c.from.z; }
bool At(const Cast& c, float x) { return std::abs(c.from.x - x) < 1e-4f; }

struct EdgeRig : RuleRig {
  EdgeRig() { kit->GettingClimbingValues(); }
  void Vertical(float value) {
    engine::InputSnapshot s;
    s.axes["Vertical"] = value;
    s.axesRaw["Vertical"] = value;
    engine::InputState::SetCurrent(s);
  }
  ProbeHit ladder = Surface({0, 0, -1}, "Ladder");
  ProbeHit crate = Surface({0, 0, -1}, "Crate");
};

TEST(ClimbableEdges, AClearBottomRowDropsAClimberHoldingDown) {
  for (bool dropOffAtBottom : {true, false}) {
    EdgeRig rig;
    RunS2PlayerController& k = *rig.kit;
    rig.probes->When([](const Cast& c) { return c.from.y > 0.5f; }, rig.ladder);  // everything above the bottom row
    k.climbing[0].dropOffAtBottom = dropOffAtBottom;
    k.GettingClimbingValues();
    k.currentlyClimbingWall = k.wallIsClimbable = true;
    k.lastRot2 = k.transform().rotation();
    rig.Vertical(-1);
    k.CheckClimbableEdges();
    EXPECT_TRUE(k.reachedBottomPoint);
    EXPECT_EQ(k.currentlyClimbingWall, !dropOffAtBottom);
    if (dropOffAtBottom) {
      EXPECT_FLOAT_EQ(k.jumpedOffClimbableObjectTimer, 0);
      EXPECT_NEAR(k.jumpedOffClimbableObjectDirection.z, -0.5f, 1e-5);  // -F x the push-off distance
      EXPECT_FALSE(k.inMidAirFromJump);
    }
  }
}

TEST(ClimbableEdges, AMixedBottomRowIsNotAnEdge) {
  EdgeRig rig;
  rig.probes->When([](const Cast& c) { return Row(c, kBottomRow) && At(c, 0); }, rig.crate);  // a crate in the middle
  rig.probes->When([](const Cast& c) { return c.from.y > 0.5f; }, rig.ladder);
  rig.kit->reachedBottomPoint = true;
  rig.kit->CheckClimbableEdges();
  EXPECT_FALSE(rig.kit->reachedBottomPoint);
}

struct TopCase {
  const char* name;
  bool centre, left, right;  // which top-row lines see the surface
  bool headBlocked;
  bool reachedTop, aboveTop;
};
class TopEdgeTest : public ::testing::TestWithParam<TopCase> {};

TEST_P(TopEdgeTest, TopRowAndHeadLineDecide) {
  const TopCase& c = GetParam();
  EdgeRig rig;
  const float third = 1 / 3.0f;
  auto line = [&](float x, bool sees) {
    auto test = [x](const Cast& k) { return Row(k, kTopRow) && At(k, x); };
    if (sees) rig.probes->When(test, rig.ladder);
    else rig.probes->WhenClear(test);
  };
  line(0, c.centre);
  line(-third, c.left);
  line(third, c.right);
  // The head line runs straight up from the collider centre.
  auto head = [](const Cast& k) { return k.to.y > k.from.y && k.to.z == k.from.z; };
  if (c.headBlocked) rig.probes->When(head, rig.crate);
  else rig.probes->WhenClear(head);
  rig.probes->When([](const Cast& k) { return !Row(k, kTopRow); }, rig.ladder);
  rig.kit->CheckClimbableEdges();
  EXPECT_EQ(rig.kit->reachedTopPoint, c.reachedTop);
  EXPECT_EQ(rig.kit->aboveTop, c.aboveTop);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TopEdgeTest,
    ::testing::Values(TopCase{"AllSee", true, true, true, false, false, false},
                      TopCase{"CentreAndRightClear", false, true, false, false, true, false},
                      TopCase{"CeilingOverHead", true, true, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClimbableEdges, PullUpStartsOnlyAboveTheTopWithGroundAhead) {
  for (bool groundAhead : {true, false}) {
    EdgeRig rig;
    RunS2PlayerController& k = *rig.kit;
    // The surface ends below the top row; the pull-up line comes down in front from 2.5 up.
    rig.probes->When([&](const Cast& c) { return groundAhead && c.from.y > 2.4f; }, Surface({0, 1, 0}, "Ledge"));
    rig.probes->When([](const Cast& c) { return c.from.y < 1.2f && c.to.z > c.from.z; }, rig.ladder);
    k.currentlyClimbingWall = k.wallIsClimbable = true;
    k.lastRot2 = k.transform().rotation();
    rig.Vertical(1);
    k.CheckClimbableEdges();
    EXPECT_TRUE(k.aboveTop);
    EXPECT_EQ(k.pullingUp, groundAhead);
    // While pulling up the pass casts nothing and changes nothing.
    if (groundAhead) {
      rig.probes->log.clear();
      k.reachedTopPoint = false;
      k.CheckClimbableEdges();
      EXPECT_TRUE(rig.probes->log.empty());
      EXPECT_FALSE(k.reachedTopPoint);
    }
  }
}

TEST(ClimbableEdges, ASideWithNothingClimbableAboveIsAnEdgeWithoutSideProbes) {
  EdgeRig rig;
  // A crate before the top row's middle, the rest clear: not above the top, nothing climbable up there.
  rig.probes->When([](const Cast& c) { return Row(c, kTopRow) && At(c, 0); }, rig.crate);
  rig.kit->CheckClimbableEdges();
  EXPECT_FALSE(rig.kit->aboveTop);
  EXPECT_TRUE(rig.kit->reachedRightPoint);
  EXPECT_TRUE(rig.kit->reachedLeftPoint);
  // 3 bottom + 3 top lines, then per side only the two upper diagonals of its gate.
  EXPECT_EQ(rig.probes->log.size(), 10u);
}

TEST(ClimbingRelease, TheNextSurfaceMeasuresItsOwnWallDistance) {
  EdgeRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.currentlyClimbingWall = true;
  k.firstDistFromWallWhenStuck = 0.6f;  // measured on a deep ladder
  k.jumpedOffClimbableObjectTimer = 0;
  k.PushOffWall();                      // any release ends the climb
  EXPECT_FALSE(k.currentlyClimbingWall);
  EXPECT_FLOAT_EQ(k.firstDistFromWallWhenStuck, 0);
}

// ---- ladder turn-back ----

struct TurnRig : EdgeRig {
  TurnRig() {
    kit->turnBack = true;
    kit->turnBackMiddle = true;
    kit->backRotation = engine::Euler(0, 180, 0);
    kit->turnBackPoint = {50, 0, 50};  // out of reach: only the timer completes the turn
    kit->playerPosY = 0;
    kit->climbing[0].snapToCenterOfObject = false;
    kit->GettingClimbingValues();
  }
};

TEST(LadderTurnBack, ATurnWithoutSnappingCompletesOnItsTwentySixthStep) {
  TurnRig rig;
  int steps = 0;
  while (!rig.kit->currentlyClimbingWall && steps < 60) {
    rig.kit->TurnToGrabLadder();
    ++steps;
  }
  EXPECT_EQ(steps, 26);  // 25 turning steps reach 0.5, the next one completes
  EXPECT_FALSE(rig.kit->turnBack);
  EXPECT_FLOAT_EQ(rig.kit->turnBackTimer, 0);
  EXPECT_TRUE(engine::RotationsEqual(rig.kit->transform().rotation(), rig.kit->backRotation));
}

TEST(LadderTurnBack, ACancelledTurnLeavesNoTimeForTheNextOne) {
  TurnRig rig;
  for (int s = 0; s < 20; ++s) rig.kit->TurnToGrabLadder();
  EXPECT_GT(rig.kit->turnBackTimer, 0.3f);
  rig.kit->climbing[0].walkingOffOfClimbableSurface.allowGrabbingOnAfterWalkingOffLedge = false;
  rig.kit->GettingClimbingValues();
  rig.kit->TurnToGrabLadder();
  EXPECT_FALSE(rig.kit->turnBack);
  EXPECT_FLOAT_EQ(rig.kit->turnBackTimer, 0);
}

TEST(LadderTurnBack, FloorWithinReachBelowTheStepAheadPreventsTheTurn) {
  EdgeRig rig;
  rig.kit->turnBack = false;
  engine::InputSnapshot s;
  s.axesRaw["Vertical"] = s.axes["Vertical"] = 1;
  engine::InputState::SetCurrent(s);
  // Everything clear except the floor just ahead of the feet.
  rig.probes->When([](const Cast& c) { return c.from.z > 0.2f && c.from.z < 0.4f && c.to.y < -1; }, Surface({0, 1, 0}));
  rig.kit->TurnToGrabLadder();
  EXPECT_FALSE(rig.kit->turnBack);
}

TEST(LadderTurnBack, AFaceNoSteeperThanFortyFiveDegreesIsNotAccepted) {
  EdgeRig rig;
  engine::InputSnapshot s;
  s.axesRaw["Vertical"] = s.axes["Vertical"] = 1;
  engine::InputState::SetCurrent(s);
  // Every line that slants back and down finds the tagged surface, but lying flat.
  rig.probes->When([](const Cast& c) { return c.line && c.to.z < c.from.z && c.to.y < c.from.y; },
                   Surface({0, 1, 0}, "Ladder"));
  rig.kit->TurnToGrabLadder();
  EXPECT_FALSE(rig.kit->fifthTest);
  EXPECT_FALSE(rig.kit->turnBack);
}

}  // namespace
}  // namespace character_kit::testing
