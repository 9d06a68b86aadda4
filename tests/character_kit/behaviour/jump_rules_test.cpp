// The jump combo, its press buffer and the double jump, frame by frame.

#include <gtest/gtest.h>

#include "fake_probes.h"

namespace character_kit::testing {
namespace {

// Runs the per-frame jump section once, as the frame would.
struct JumpRig : RuleRig {
  // Frame runs only RefreshActiveCopies and JumpHandling, so the flags that permit a jump are set
  // here by hand.
  JumpRig() {
    kit->jumpPossible = true;
    kit->jumpEnabled = true;
    kit->canCrouchToAction = true;
  }
  // Without a press the input list is emptied, so a press lasts exactly one call.
  void Frame(bool grounded, bool press = false) {
    Input(press ? std::vector<std::string>{"Jump"} : std::vector<std::string>{});
    kit->grounded.currentlyGrounded = grounded;
    kit->RefreshActiveCopies();
    kit->JumpHandling();
  }
  // Presses jump on the ground and returns the take-off speed, then flies one frame and lands.
  float JumpAndLand() {
    // Clears any speed left over from an earlier flight, so the value returned comes from this
    // jump alone.
    kit->moveDirection.y = 0;
    Frame(true, true);
    const float speed = kit->moveDirection.y;
    Frame(false);  // take-off
    Frame(true);   // landing
    return speed;
  }
};

TEST(JumpBuffer, APressInTheAirJumpsOnLandingWithinTenFrames) {
  for (int late : {10, 11}) {
    JumpRig rig;
    rig.kit->jumping.allowDoubleJump = false;  // a press in the air would be spent on it
    rig.Frame(false, true);
    // The press itself is frame 0. For late = 10 this loop flies 9 more frames and the landing is
    // the 10th, which still jumps; for 11 the press has expired.
    for (int i = 1; i < late; ++i) rig.Frame(false);
    rig.Frame(true);
    EXPECT_EQ(rig.kit->inMidAirFromJump, late <= 10) << "landed " << late << " frames after the press";
  }
}

TEST(JumpCombo, QuickJumpsClimbTheListAndWrap) {
  JumpRig rig;
  std::vector<float> speeds;
  for (int i = 0; i < 4; ++i) {
    speeds.push_back(rig.JumpAndLand());
    // A short rest, well inside the time limit, so the combo goes on to the next entry; the fourth
    // jump wraps from 12 back to 6.
    for (int g = 0; g < 20; ++g) rig.Frame(true);
  }
  EXPECT_EQ(speeds, (std::vector<float>{6, 8, 12, 6}));
}

TEST(JumpCombo, FiftyOneGroundFramesRestartTheCombo) {
  struct Case {
    int groundFrames;
    float secondJump;
  };
  // The two counts lie on either side of the limit: after 45 frames the second jump still gets the
  // second entry, 8, and after 52 it starts again at 6.
  for (const Case& c : {Case{45, 8}, Case{52, 6}}) {
    JumpRig rig;
    EXPECT_EQ(rig.JumpAndLand(), 6);
    for (int g = 0; g < c.groundFrames; ++g) rig.Frame(true);
    EXPECT_EQ(rig.JumpAndLand(), c.secondJump) << c.groundFrames << " ground frames";
  }
}

TEST(JumpCombo, NoTimeLimitAlwaysUsesTheFirstEntry) {
  JumpRig rig;
  rig.kit->jumping.timeLimitBetweenJumps = 0;
  EXPECT_EQ(rig.JumpAndLand(), 6);
  EXPECT_EQ(rig.JumpAndLand(), 6);
}

TEST(JumpCombo, AnEmptyListStartsNoJumpEvenWhenCalledDirectly) {
  JumpRig rig;
  rig.kit->jumping.numberAndHeightOfJumps.clear();
  // Jump is called without Frame here, so the emptied list has to be refreshed by hand first.
  rig.kit->RefreshActiveCopies();
  rig.kit->moveDirection.y = 0;
  rig.kit->Jump();  // climbing off and jumping out of water call it unguarded
  EXPECT_FALSE(rig.kit->inMidAirFromJump);
  EXPECT_EQ(rig.kit->moveDirection.y, 0);
  rig.Frame(true, true);
  EXPECT_FALSE(rig.kit->jumpPerformed);
}

TEST(JumpCombo, AListShortenedMidComboStaysInside) {
  JumpRig rig;
  rig.JumpAndLand();
  rig.JumpAndLand();
  // Two jumps have moved the combo on to the third entry, which no longer exists; the next jump
  // must use the one entry left and not read past the end.
  rig.kit->jumping.numberAndHeightOfJumps = {5};
  EXPECT_EQ(rig.JumpAndLand(), 5);
}

TEST(DoubleJump, RefusedJustAboveSolidGroundWhileFallingButNotAboveATrigger) {
  struct Case {
    bool trigger;
    bool expected;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    JumpRig rig;
    ProbeHit below = Surface({0, 1, 0});
    below.isTrigger = c.trigger;
    rig.probes->When([](const Cast&) { return true; }, below);
    rig.kit->moveDirection.y = -3;
    rig.Frame(false, true);
    EXPECT_EQ(rig.kit->moveDirection.y == rig.kit->jumping.doubleJumpHeight, c.expected)
        << (c.trigger ? "trigger below" : "ground below");
  }
}

TEST(DoubleJump, OncePerFlight) {
  JumpRig rig;
  rig.kit->moveDirection.y = 2;
  rig.Frame(false, true);
  EXPECT_EQ(rig.kit->moveDirection.y, 7);
  // A speed other than 7 makes a second double jump visible, since it would overwrite the 1.
  rig.kit->moveDirection.y = 1;
  rig.Frame(false, true);
  EXPECT_EQ(rig.kit->moveDirection.y, 1);
}

}  // namespace
}  // namespace character_kit::testing
