/*
 * Checks the timed helpers that run on a component: Tween, which calls back once per frame with an
 * interpolated value, and Invoke, which runs an action after a wait. TestWorld advances time in
 * fixed steps, so calls can be matched to exact frame numbers. Both helpers stop for good when
 * their owner is deactivated. The closing tests cover EnableAudio and AddListenerSafe, which need
 * no world.
 */
#include "core/extensions/routine_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace {

using engine::Time;
using engine::testing::TestWorld;

using Call = std::pair<int, float>;  // (frame, value)

class TweenHost : public engine::Component {
 public:
  float time = 1, start = 0, end = 10, delay = 0;
  std::vector<Call> calls;
  // The fields are read here and not at construction, so a test can set them between AddComponent
  // and the first Step.
  void Start() override {
    Extensions::Tween(*this, time, start, end, [this](float v) { calls.emplace_back(Time::frameCount(), v); }, delay);
  }
};

// One row of the table: the tween's settings and the exact frames and values it must produce. A
// span of zero or less gives a single call with the end value.
struct TweenCase {
  const char* name;
  float time, delay;
  std::vector<Call> expected;
};

class TweenTest : public ::testing::TestWithParam<TweenCase> {};

TEST_P(TweenTest, CallsPerFrame) {
  // Quarter-second steps are exact in binary, so values compare without tolerance: from 0 to 10 in
  // one second is 2.5 per frame.
  TestWorld tw(0.25);
  auto& host = tw.Create("Host").AddComponent<TweenHost>();
  host.time = GetParam().time;
  host.delay = GetParam().delay;
  tw.Step(10);
  EXPECT_EQ(host.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenTest,
    ::testing::Values(
        // Start in the starting frame, the end once more in the first frame past the span.
        TweenCase{"OneSecond", 1, 0, {{0, 0}, {1, 2.5f}, {2, 5}, {3, 7.5f}, {4, 10}, {5, 10}}},
        TweenCase{"WithDelay", 0.5f, 0.5f, {{2, 0}, {3, 5}, {4, 10}, {5, 10}}},
        TweenCase{"ZeroLength", 0, 0, {{0, 10}}},
        TweenCase{"NegativeLength", -1, 0, {{0, 10}}},
        TweenCase{"ZeroLengthAfterDelay", 0, 0.25f, {{1, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TweenTest, IntegerEndsAndNoCallsAfterDeactivation) {
  TestWorld tw(0.25);
  auto& host = tw.Create("Host");
  auto& c = host.AddComponent<engine::Component>();
  tw.Step();  // started between frames 0 and 1
  std::vector<float> values;
  // From 0 to 4 in one second is 1 per frame. Two steps yield three values because the 0 is
  // delivered by the Tween call itself.
  Extensions::Tween(c, 1.0f, 0, 4, [&](float v) { values.push_back(v); });
  tw.Step(2);
  host.SetActive(false);
  tw.Step(5);
  // Reactivation must not resume the tween, so the list stays at three values.
  host.SetActive(true);
  tw.Step(5);
  EXPECT_EQ(values, (std::vector<float>{0, 1, 2}));
}

class Counter : public CustomYieldInstruction {
 public:
  int polls = 0;
  // True for polls 1 and 2 and false at the third, which falls in frame 2 when polling begins in
  // frame 0.
  bool keepWaiting() override { return ++polls < 3; }
};

TEST(InvokeTest, DelaysWaitsAndCustomWaits) {
  TestWorld tw(0.25);
  auto& c = tw.Create("Host").AddComponent<engine::Component>();
  std::vector<std::string> log;
  Extensions::Invoke(c, 0.5f, [&] { log.push_back("seconds@" + std::to_string(Time::frameCount())); });
  Extensions::Invoke(c, engine::NextFrame{}, [&] { log.push_back("next@" + std::to_string(Time::frameCount())); });
  // The test keeps its own share of the counter to confirm later that polling stopped after the
  // third time.
  auto counter = std::make_shared<Counter>();
  Extensions::Invoke(c, counter, [&] { log.push_back("custom@" + std::to_string(Time::frameCount())); });
  tw.Step(6);
  // Started before frame 0: the custom wait is polled from frame 0 on and done at its third poll.
  EXPECT_EQ(log, (std::vector<std::string>{"next@0", "seconds@2", "custom@2"}));  // same frame: start order
  EXPECT_EQ(counter->polls, 3);
}

TEST(InvokeTest, ActionNeverRunsOnceTheOwnerIsDeactivatedAndAMissingActionIsRefused) {
  TestWorld tw;
  auto& host = tw.Create("Host");
  auto& c = host.AddComponent<engine::Component>();
  int runs = 0;
  Extensions::Invoke(c, 0.1f, [&] { ++runs; });
  host.SetActive(false);
  tw.StepSeconds(0.5);
  host.SetActive(true);
  tw.StepSeconds(0.5);
  EXPECT_EQ(runs, 0);

  engine::ScopedLogCapture log;
  // Calling an empty std::function would throw when the wait ends, so it is refused at the start
  // with an error.
  Extensions::Invoke(c, 0.1f, std::function<void()>());
  EXPECT_TRUE(log.ContainsError("no action given"));
}

TEST(InvokeTest, WaitsNeverEndAtTimeScaleZero) {
  TestWorld tw;
  auto& c = tw.Create("Host").AddComponent<engine::Component>();
  int runs = 0;
  // Scaled time stands still, so two seconds of steps leave the wait pending. It is not lost: 0.2
  // seconds at scale 1 finish it.
  Time::SetTimeScale(0);
  Extensions::Invoke(c, 0.1f, [&] { ++runs; });
  tw.StepSeconds(2);
  EXPECT_EQ(runs, 0);
  Time::SetTimeScale(1);
  tw.StepSeconds(0.2);
  EXPECT_EQ(runs, 1);
}

struct FakeMixer {
  std::vector<std::pair<std::string, float>> writes;
  // The name arrives as a view and is copied, since the view need not outlive the call.
  void SetFloat(std::string_view name, float value) { writes.emplace_back(std::string(name), value); }
};

TEST(EnableAudioTest, WritesZeroOrMinusEightyDecibels) {
  FakeMixer mixer;
  Extensions::EnableAudio(mixer, "Music", true);
  Extensions::EnableAudio(&mixer, "Sfx", false);
  // A null mixer is skipped, leaving two writes.
  Extensions::EnableAudio(static_cast<FakeMixer*>(nullptr), "Sfx", false);
  EXPECT_EQ(mixer.writes, (std::vector<std::pair<std::string, float>>{{"Music", 0.0f}, {"Sfx", -80.0f}}));
}

TEST(AddListenerSafeTest, SkipsAMissingListener) {
  core::Event<int> event;
  Extensions::AddListenerSafe(event, std::function<void(int)>());
  EXPECT_EQ(event.listenerCount(), 0u);
  Extensions::AddListenerSafe(event, [](int) {});
  EXPECT_EQ(event.listenerCount(), 1u);
}

}  // namespace
