/*
 * Checks the frame clock: how many physics steps BeginFrame returns for a frame time, and how
 * scaled and real time advance. Time left over from one call is carried into the next, so each
 * table row is a sequence of frames on one TimeState.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/time.h"

namespace engine {
namespace {

struct StepCase {
  double frame;
  float fixed;
  std::vector<int> stepsPerFrame;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsPerFrame) {
  TimeState t;
  t.fixedDeltaTime = GetParam().fixed;
  std::vector<int> got;
  for (size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) got.push_back(t.BeginFrame(GetParam().frame));
  EXPECT_EQ(got, GetParam().stepsPerFrame);
}

// With 0.05 s frames and 0.02 s steps, the first frame runs 2 steps and keeps 0.01, so the second
// has 0.06 and runs 3. The hitch gives 16 steps of 1/48, a third of a second.
INSTANTIATE_TEST_SUITE_P(Table, FixedStepTest,
                         ::testing::Values(StepCase{1.0 / 64, 1.0f / 64, {1, 1, 1, 1}},
                                           StepCase{1.0 / 64, 1.0f / 32, {0, 1, 0, 1}},
                                           StepCase{1.0 / 32, 1.0f / 64, {2, 2, 2}},
                                           StepCase{0.05, 0.02f, {2, 3, 2, 3}},
                                           // A 2 s hitch is cut to the maximum frame time.
                                           StepCase{2.0, 1.0f / 48, {16, 16}},
                                           // A zero physics step is raised to its floor; the cap ends the loop.
                                           StepCase{1.0 / 60, 0.0f, {64, 64}}));

TEST(TimeStateTest, ScaleZeroStopsScaledTimeAndPhysicsButNotRealTime) {
  TimeState t;
  t.BeginFrame(0.1);
  t.timeScale = 0;
  const double before = t.time;
  int steps = 0;
  for (int i = 0; i < 10; ++i) steps += t.BeginFrame(0.1);
  EXPECT_EQ(t.time, before);
  EXPECT_EQ(steps, 0);
  EXPECT_NEAR(t.realtime, 1.1, 1e-9);
  // Eleven calls give a count of ten, because the first frame is number 0.
  EXPECT_EQ(t.frameCount, 10);
}

TEST(TimeStateTest, NonFiniteOrNegativeFrameTimeIsIgnored) {
  TimeState t;
  t.BeginFrame(-1);
  // NaN fails every ordered comparison, so a test for negative values alone would let it through.
  t.BeginFrame(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(t.time, 0);
  EXPECT_EQ(t.realtime, 0);
}

}  // namespace
}  // namespace engine
