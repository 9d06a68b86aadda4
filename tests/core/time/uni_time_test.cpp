/*
 * Drives the pause service through short scripts of pause and release calls and checks what the
 * rest of a game would see: the paused flag, the current pause name, the onPause events and the
 * engine's time scale. The first suite runs a table of named steps, and the separate tests after
 * it cover the default name, the delta time used while paused, scene loads and a duplicate
 * service. Pauses are requested through static calls, so each test builds its own TestWorld before
 * making the first one.
 */
#include "core/time/uni_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace {

using engine::Time;
using engine::testing::TestWorld;
using UniTime::UniTime;

// One call to Pause with the state expected straight after it. Rows are written as name, pause,
// stack, pausedAfter, currentAfter, raised.
struct PauseStep {
  std::string name;
  bool pause;
  bool stack;
  bool pausedAfter;
  std::string currentAfter;      // "" with pausedAfter false: none
  std::vector<bool> raised;      // onPause values raised by this step
};

struct PauseCase {
  const char* title;
  std::vector<PauseStep> steps;
};

class PauseStackTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseStackTest, Table) {
  TestWorld tw;
  std::vector<bool> raised;
  const auto id = UniTime::onPause.AddListener([&](bool v) { raised.push_back(v); });
  for (const PauseStep& step : GetParam().steps) {
    // Emptied before each call, so that the comparison below sees only the events of this step.
    raised.clear();
    UniTime::Pause(step.name, step.pause, step.stack);
    SCOPED_TRACE(step.name + (step.pause ? " on" : " off"));
    EXPECT_EQ(UniTime::Paused(), step.pausedAfter);
    if (step.pausedAfter) {
      EXPECT_TRUE(UniTime::IsTheCurrentPauseName(step.currentAfter));
    }
    EXPECT_EQ(raised, step.raised);
    EXPECT_EQ(Time::timeScale(), step.pausedAfter ? 0.0f : 1.0f);
  }
  // The listener captures the local vector by reference, so leaving it registered would let a
  // later pause write to a vector that is gone. The checks above are EXPECT, not ASSERT, so a
  // failed step still reaches this line.
  UniTime::onPause.RemoveListener(id);
}

// In the first case A and then B are paused. Releasing A leaves B current and raises true again,
// and only releasing B raises false. Titles become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Stack, PauseStackTest,
    ::testing::Values(
        PauseCase{"ReleasingAnOlderPauseKeepsThePauseAndRaisesTrueAgain",
                  {{"A", true, false, true, "A", {true}},
                   {"B", true, false, true, "B", {true}},
                   {"A", false, false, true, "B", {true}},
                   {"B", false, false, false, "", {false}}}},
        PauseCase{"SameNameWithoutStackingLeavesOneEntry",
                  {{"A", true, false, true, "A", {true}},
                   {"A", true, false, true, "A", {true}},
                   {"A", false, false, false, "", {false}}}},
        PauseCase{"SameNameStackedNeedsTwoReleases",
                  {{"A", true, true, true, "A", {true}},
                   {"A", true, true, true, "A", {true}},
                   {"A", false, false, true, "A", {true}},
                   {"A", false, false, false, "", {false}}}},
        PauseCase{"ReleasingAnUnknownNameRaisesNothing",
                  {{"A", true, false, true, "A", {true}},
                   {"X", false, false, true, "A", {}},
                   {"A", false, false, false, "", {false}},
                   {"X", false, false, false, "", {}}}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(UniTimeTest, DefaultNameAndTheNameLists) {
  TestWorld tw;
  UniTime::SetPaused(true);
  EXPECT_TRUE(UniTime::IsTheCurrentPauseName(UniTime::mc_oDefaultPauseName));
  // One matching entry in the list is enough; the next check shows that a list without the current
  // name fails.
  EXPECT_TRUE(UniTime::ContainsTheCurrentPauseName({"menu", ""}));
  EXPECT_FALSE(UniTime::ContainsTheCurrentPauseName({"menu"}));
  UniTime::Pause(false, false);
  EXPECT_FALSE(UniTime::Paused());
  EXPECT_FALSE(UniTime::IsTheCurrentPauseName(""));
}

TEST(UniTimeTest, DeltaWhilePausedIsRealTimeCappedAtATenth) {
  TestWorld tw(1.0 / 64.0);
  UniTime::Pause("menu", true, false);
  tw.Step();
  EXPECT_FLOAT_EQ(UniTime::DeltaTime(), 1.0f / 64.0f);
  // Half a second is five times the cap, so the paused delta must come out as 0.1.
  tw.clock().SetStep(0.5);  // a stall
  tw.Step();
  EXPECT_FLOAT_EQ(UniTime::DeltaTime(), 0.1f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  UniTime::Pause("menu", false, false);
  tw.clock().SetStep(1.0 / 64.0);
  tw.Step();
  EXPECT_FLOAT_EQ(UniTime::DeltaTime(), 1.0f / 64.0f);  // the engine's own delta again
}

TEST(UniTimeTest, BuildsItselfOnceAndASceneLoadWhilePausedRestoresTimeScaleOne) {
  TestWorld tw;
  tw.AddScene("Game", [] {});
  tw.AddScene("Next", [] {});
  tw.LoadScene("Game");
  UniTime::Pause("menu", true, false);
  UniTime* service = UniTime::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->name(), "UniTime");
  EXPECT_EQ(UniTime::Instance(), service);
  // The old pointer is not used after this load. A new service could get the same address, so
  // comparing the two would prove nothing.
  tw.LoadScene("Next");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(UniTime::Paused());  // a fresh service, unpaused
  EXPECT_NE(UniTime::Instance(), nullptr);
}

TEST(UniTimeTest, DuplicateWarnsRemovesItselfAndLeavesThePauseAlone) {
  TestWorld tw;
  UniTime::Pause("menu", true, false);
  // Capture has to start before AddComponent, because the warning is expected before any frame has
  // run.
  engine::ScopedLogCapture log;
  auto& extra = tw.Create("Extra");
  extra.AddComponent<UniTime>();
  EXPECT_TRUE(log.ContainsWarning("A singleton can only be instantiated once!"));
  tw.Step();
  EXPECT_TRUE(UniTime::Paused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
