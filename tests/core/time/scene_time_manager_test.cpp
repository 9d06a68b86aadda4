/*
 * Tests the scene clock, the brake that slows the time scale and eases it back to 1, and the
 * timers driven by the clock. Stepping the world advances the clock in whole milliseconds, while
 * the brake runs on unscaled time and sets the physics step in proportion to the time scale. Most
 * tests use frames of 1/64 s, so that fractions of a second are exact and expected values can be
 * worked out per frame.
 */
#include "core/time/scene_time_manager.h"

#include <gtest/gtest.h>

#include "core/time/uni_time.h"
#include "engine/testing/test_world.h"

namespace {

using engine::Time;
using engine::testing::TestWorld;

SceneTimeManager& MakeManager(TestWorld& tw) { return tw.Create("Clock").AddComponent<SceneTimeManager>(); }

TEST(SceneTimeManagerTest, ClockAdvancesInWholeMillisecondsWhileNotPaused) {
  TestWorld tw(1.0 / 64.0);  // 15.625 ms a frame: 15 counted
  auto& clock = MakeManager(tw);
  EXPECT_EQ(clock.CurrentTime(), 10);
  tw.Step(4);
  // The lost 0.625 ms isn't carried over: 62.5 ms pass in four frames, but only 60 are counted,
  // giving 70.
  EXPECT_EQ(clock.CurrentTime(), 10 + 4 * 15);
  // GameTime keeps the fractions that the millisecond clock drops.
  EXPECT_FLOAT_EQ(clock.GameTime(), 4.0f / 64.0f);
  clock.SetPause(true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  tw.Step(4);
  EXPECT_EQ(clock.CurrentTime(), 70);
  clock.SetPause(false);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A clock on 1/64 s frames with the physics stepping 0.02 s, one frame in.
class SceneTimeBrakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the manager is created, so that 0.02 is the base step which the brake scales and
    // later restores.
    Time::SetFixedDeltaTime(0.02f);
    clock = &MakeManager(tw);
    tw.Step();
  }
  TestWorld tw{1.0 / 64.0};
  SceneTimeManager* clock = nullptr;
};

TEST_F(SceneTimeBrakeTest, BrakeEasesBackToOneOverUnscaledTimeWithThePhysicsStep) {
  clock->OrderTimeBrake(0.2f, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  // The physics step shrinks with the time scale: 0.02 * 0.2 = 0.004.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
  for (int frame = 1; frame <= 64; ++frame) {
    tw.Step();
    // 64 frames make the full second. Halfway, at frame 32, the scale is 0.2 + 0.8 * 0.5 = 0.6;
    // the last frame must land on 1.
    const float expected = frame < 64 ? 0.2f + 0.8f * frame / 64.0f : 1.0f;
    EXPECT_NEAR(Time::timeScale(), expected, 1e-4f) << frame;
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f * Time::timeScale(), 1e-6f);
  }
  EXPECT_FALSE(clock->brake().lerping());
}

TEST_F(SceneTimeBrakeTest, BrakeWaitsOutAPauseInsteadOfUnpausing) {
  clock->OrderTimeBrake(0.5f, 1);
  tw.Step(8);
  // Eight frames are an eighth of the period, so the power is about 0.5 + 0.5 / 8 = 0.5625, well
  // short of the end.
  const float before = clock->brake().Power();
  UniTime::UniTime::Pause("menu", true, false);
  for (int i = 0; i < 32; ++i) {
    tw.Step();
    // If the brake went on writing its own scale, it would lift the pause, so each paused frame is
    // checked.
    ASSERT_EQ(Time::timeScale(), 0.0f) << i;
  }
  // The easing stood still during the pause and resumes from the same point; 56 frames remain,
  // which the 80 below cover.
  EXPECT_FLOAT_EQ(clock->brake().Power(), before);
  UniTime::UniTime::Pause("menu", false, false);
  tw.Step(80);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SceneTimeBrakeTest, BrakeFromZeroEasesAndNeverStallsPhysics) {
  clock->OrderTimeBrake(0, 0.5f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The time scale may be 0, but the physics step must stay positive.
  EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
  // 16 frames are 0.25 s, half of the period, so the scale is halfway from 0 to 1. Scaled time
  // would not have moved at all.
  tw.Step(16);
  EXPECT_NEAR(Time::timeScale(), 0.5f, 1e-4f);
  tw.Step(20);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(SceneTimeManagerTest, BrakeWithoutAPeriodEndsAtOnce) {
  TestWorld tw;
  auto& clock = MakeManager(tw);
  // A negative period leaves nothing to ease over: the scale drops to 0.3 at once and is back at 1
  // within two steps.
  clock.OrderTimeBrake(0.3f, -2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  tw.Step(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(SceneTimeManagerTest, DestructionRestoresTheBaseValues) {
  TestWorld tw;
  Time::SetFixedDeltaTime(0.02f);
  auto& clock = MakeManager(tw);
  clock.OrderTimeBrake(0.5f, 10);
  // The brake has most of its 10 s left, so only the destruction can bring the values back.
  engine::DestroyImmediate(&clock.gameObject());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(SceneTimeManagerTest, DuplicateLeavesTheBrakeAndThePhysicsStepAlone) {
  TestWorld tw(1.0 / 64.0);
  Time::SetFixedDeltaTime(0.01f);  // not the clock's construction default
  auto& clock = MakeManager(tw);
  clock.OrderTimeBrake(0.5f, 10);
  auto& duplicate = tw.Create("Clock2");
  duplicate.AddComponent<SceneTimeManager>();
  engine::Ref<engine::GameObject> handle(&duplicate);
  tw.Step();
  ASSERT_EQ(handle, nullptr);
  EXPECT_EQ(SceneTimeManager::GetInstance(), &clock);
  // One frame of a 10 s brake adds under 0.001, so the tolerance allows for easing but not for a
  // reset to 1.
  EXPECT_NEAR(Time::timeScale(), 0.5f, 0.01f);
  EXPECT_NEAR(Time::fixedDeltaTime(), 0.01f * Time::timeScale(), 1e-6f);
}

// The clock moves 15 ms a frame at 1/64 s frames, from 10.
class TimerTest : public ::testing::Test {
 protected:
  TestWorld tw{1.0 / 64.0};
  // Declared after tw because its initializer creates the clock in that world.
  SceneTimeManager& clock = MakeManager(tw);
};

TEST_F(TimerTest, ActivityTimer) {
  // With false the timer starts out expired, whatever its period.
  ActivityTimer expired = clock.CreateActivityTimer(1, false);
  EXPECT_FALSE(expired.IsActive());
  EXPECT_EQ(expired.GetProgressPercent(), 0);

  ActivityTimer timer = clock.CreateActivityTimer(0.3f, true);  // 300 ms
  EXPECT_TRUE(timer.IsActive());
  EXPECT_EQ(timer.TimeOfActivity(), 300);
  tw.Step(10);  // 150 ms
  // 150 of 300 ms have passed, which is 50 percent.
  EXPECT_EQ(timer.GetProgressPercent(), 50);
  EXPECT_EQ(timer.MiliSecondsOfLife(), 150);
  // At exactly 300 ms the timer is already over, since 300 is not less than 300, and its progress
  // falls back to 0.
  tw.Step(10);  // 300 ms: the test is strict
  EXPECT_FALSE(timer.IsActive());
  EXPECT_EQ(timer.GetProgressPercent(), 0);
  timer.Restart();
  EXPECT_TRUE(timer.IsActive());
  timer.Deactivate();
  EXPECT_FALSE(timer.IsActive());
  // A negative period means no expiry. It also revives the deactivated timer, which is still
  // active after 100 frames, or 1500 ms.
  timer.SetNewLifePeriod(-1);
  tw.Step(100);
  EXPECT_TRUE(timer.IsActive());
}

TEST_F(TimerTest, FrequencyTimer) {
  FrequencyTimer fast = clock.CreateFrequencyTimer(0.005f);
  EXPECT_TRUE(fast.EnoughTimeLeft());  // the clock starts at 10, the previous tick at 0

  FrequencyTimer ten = clock.CreateFrequencyTimer(0.010f);
  EXPECT_FALSE(ten.CheckEnoughTimeLeft());  // 10 - 0 is not more than 10
  tw.Step(2);  // clock 25
  // Only asks and leaves the tick alone. The next call takes the tick at 25, so the one after it
  // finds no time passed.
  EXPECT_TRUE(ten.CheckEnoughTimeLeft());
  EXPECT_TRUE(ten.EnoughTimeLeft());
  EXPECT_FALSE(ten.EnoughTimeLeft());
  EXPECT_EQ(ten.GetFrequencyOffset(), 0);
  tw.Step();  // clock 40: 15 ms since the tick
  // 40 - 25 = 15 ms against a period of 10 ms gives 150 percent.
  EXPECT_EQ(ten.GetFrequencyProgress(), 150);
  // Adds one full period to the time since the tick: 15 + 10 = 25 ms, or 250 percent.
  ten.ForceTime();
  EXPECT_EQ(ten.GetFrequencyProgress(), 250);

  // 0.4 ms becomes a period of 0 whole milliseconds. The progress is then a fixed 100, as there is
  // no period to divide by.
  FrequencyTimer zero = clock.CreateFrequencyTimer(0.0004f);  // under a millisecond
  EXPECT_EQ(zero.GetFrequencyProgress(), 100);
  EXPECT_TRUE(zero.EnoughTimeLeft());
}

}  // namespace
