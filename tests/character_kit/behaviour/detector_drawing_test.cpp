// Which lines each detector family draws, in which colours, where.

#include <gtest/gtest.h>

#include <map>

#include "fake_probes.h"

namespace character_kit::testing {
namespace {

using engine::Color;
using engine::Vector3;

// Records each line in the order it is drawn, which the tests below rely on when they index into
// the list. The sink captures this rig's address, so the rig must stay where it was built; a
// copy's controller would still write to the first rig's list.
struct DrawRig : RuleRig {
  std::vector<DetectorLine> lines;
  DrawRig() {
    kit->detectorLineSink = [this](const DetectorLine& l) { lines.push_back(l); };
  }
  int Count(const Color& c) const {
    int n = 0;
    // Each comparison adds 0 or 1, and colours must match exactly, so a line in a slightly
    // different shade is left out of the count.
    for (const auto& l : lines) n += l.color == c;
    return n;
  }
};

// The three counts are exact, and a zero matters as much as the rest: it shows that a family draws
// nothing in that colour.
struct FamilyCase {
  const char* name;
  std::function<void(RunS2PlayerController&)> draw;
  int yellow, cyan, red;
};

class DetectorFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(DetectorFamilyTest, DrawsItsLinesInItsColours) {
  DrawRig rig;
  GetParam().draw(*rig.kit);
  EXPECT_EQ(rig.Count(Color::yellow()), GetParam().yellow);
  EXPECT_EQ(rig.Count(Color::cyan()), GetParam().cyan);
  EXPECT_EQ(rig.Count(Color::red()), GetParam().red);
}

// The rows with a flag switch on a single one and leave the others at their defaults, so a flag
// that was on by default would add its lines and break the counts. The last row checks those
// defaults directly, expecting no lines with nothing switched on.
INSTANTIATE_TEST_SUITE_P(
    Families, DetectorFamilyTest,
    ::testing::Values(
        FamilyCase{"Ground",
                   [](RunS2PlayerController& k) {
                     k.grounded.showGroundDetectionRays = true;
                     k.DetermineGroundedState();
                   },
                   17, 0, 0},
        FamilyCase{"WallJump", [](RunS2PlayerController& k) { k.DrawWallJumpDetectors(); }, 21, 1, 0},
        FamilyCase{"ClimbingSurface",
                   [](RunS2PlayerController& k) {
                     k.climbing[0].showClimbingDetectors = true;
                     k.DrawClimbingDetectors();
                   },
                   0, 0, 6},
        FamilyCase{"EdgeOfObject",
                   [](RunS2PlayerController& k) {
                     k.climbing[0].showEdgeOfObjectDetctors = true;
                     k.DrawClimbingDetectors();
                   },
                   0, 16, 0},
        FamilyCase{"WalkingOff",
                   [](RunS2PlayerController& k) {
                     k.climbing[0].walkingOffOfClimbableSurface.showWalkingOffLedgeRays = true;
                     k.DrawClimbingDetectors();
                   },
                   3, 0, 15},
        FamilyCase{"PullUp",
                   [](RunS2PlayerController& k) {
                     k.climbing[0].showPullUpDetector = true;
                     k.DrawClimbingDetectors();
                   },
                   0, 0, 1},
        FamilyCase{"NothingWithEveryFlagOff", [](RunS2PlayerController& k) { k.DrawClimbingDetectors(); }, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectorDrawing, DefaultClimbingSurfaceLinesSitAboveTheBodyAndReachHalfAUnit) {
  DrawRig rig;
  rig.kit->climbing[0].showClimbingDetectors = true;
  rig.kit->DrawClimbingDetectors();
  // Stops the test before the loop indexes the list, which would run past its end if fewer lines
  // were drawn.
  ASSERT_EQ(rig.lines.size(), 6u);
  // Heights as parts of 0.82 above a base of 0.2, in even steps of 0.1875. The first line starts
  // at 0.2 + 0.82 * 0.1875 = 0.35375 and the last at 0.2 + 0.82 * 1.125 = 1.1225.
  const float ks[] = {0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(rig.lines[i].from.y, 0.2f + 0.82f * ks[i], 1e-5);
    EXPECT_NEAR(engine::Distance(rig.lines[i].from, rig.lines[i].to), 0.5f, 1e-5);
  }
}

TEST(DetectorDrawing, WallJumpFansReachHalfAUnitAndEndAThirdToTheSides) {
  DrawRig rig;
  rig.kit->DrawWallJumpDetectors();
  // Three fans of seven lines and one more make 22, so the fans begin at indices 0, 7 and 14. A
  // change in the drawing order would break the checks below even with the total unchanged.
  ASSERT_EQ(rig.lines.size(), 22u);
  EXPECT_NEAR(rig.lines[0].to.z - rig.lines[0].from.z, 0.5f, 1e-5);
  EXPECT_NEAR(rig.lines[7].to.x - rig.lines[7].from.x, -1 / 3.0f, 1e-5);  // left fan
  EXPECT_NEAR(rig.lines[14].to.x - rig.lines[14].from.x, 1 / 3.0f, 1e-5);  // right fan
}

TEST(DetectorDrawing, EachClimbingEntryDrawsOnlyItsOwnFamiliesAndTheLastOneStays) {
  DrawRig rig;
  Climbing a, b;
  a.showClimbingDetectors = true;
  b.showPullUpDetector = true;
  b.pullUpLocationForward = 2;
  // The order matters: the entries are worked through in turn and the last one's values remain in
  // the fields ending in 3. Six red lines from the first entry and one from the second make the 7
  // expected; with the two swapped the count would stay 7, but the flags checked below would be
  // reversed.
  rig.kit->climbing = {a, b};
  rig.kit->DrawClimbingDetectors();
  EXPECT_EQ(rig.Count(Color::red()), 7);
  EXPECT_FALSE(rig.kit->showClimbingDetectors3);
  EXPECT_TRUE(rig.kit->showPullUpDetector3);
  EXPECT_NEAR(rig.kit->pullUpLocationForward3.z, 2, 1e-5);
}

}  // namespace
}  // namespace character_kit::testing
