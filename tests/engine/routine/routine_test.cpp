/*
 * Checks when engine routines resume, relative to the Update phases and the frame count, and how
 * they end. The parameterised part runs a Host component whose routine and phase callbacks write
 * to one log, then compares the end of that log with the expected order. The later tests start
 * routines directly on a component, then step a TestWorld and look at local variables the routine
 * changed. A routine started before the first step already runs to its first wait, and frame 0 can
 * then resume it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

using WaitMaker = std::function<Routine(std::vector<std::string>&)>;

// Starts a routine from Start (frame 0) and logs phases around it.
class Host : public Component {
 public:
  // The log is handed to the routine by reference, so phase entries and resume marks land in one
  // sequence and their order can be compared.
  explicit Host(WaitMaker make) : make_(std::move(make)) {}
  std::vector<std::string> log;
  void Start() override { StartCoroutine(make_(log)); }
  void Update() override { log.push_back("U" + std::to_string(Time::frameCount())); }
  void LateUpdate() override { log.push_back("L" + std::to_string(Time::frameCount())); }
  void FixedUpdate() override { log.push_back("F" + std::to_string(Time::frameCount())); }

 private:
  // Held for the component's lifetime because a coroutine lambda reaches its captures through the
  // closure object, which must outlive the suspended routine.
  WaitMaker make_;
};

// Reads the frame count when called, so a mark made right after a co_await carries the frame of
// the resume.
std::string Mark() { return "R" + std::to_string(Time::frameCount()); }

struct WaitCase {
  // Becomes part of the gtest name, so it has to be unique in the suite and made of letters,
  // digits or underscores.
  const char* name;
  WaitMaker make;
  std::vector<std::string> expected;  // the log up to and including the resume mark
};

class RoutineTimingTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineTimingTest, ResumesInTheRightFrameAndPhase) {
  // 1/64 is exact in binary, so frame times add up without rounding and 32 frames make exactly 0.5
  // s.
  testing::TestWorld tw(1.0 / 64.0);
  // Matches the frame time, so one frame's worth of time is one fixed step.
  Time::SetFixedDeltaTime(1.0f / 64.0f);
  auto& host = tw.Create("Host").AddComponent<Host>(GetParam().make);
  // Frames 0 to 39, enough for the slowest case, which resumes in frame 32.
  tw.Step(40);
  std::vector<std::string> upToResume;
  for (const auto& entry : host.log) {
    upToResume.push_back(entry);
    // Stops at the first resume mark. The entry "child2" starts with 'c', so the ChildRoutine case
    // reads on to "R2".
    if (entry[0] == 'R' && entry != "R0start") break;
  }
  // Compare only the tail that matters: the entries from the routine's first mark on.
  const auto& expected = GetParam().expected;
  // Must be fatal: with a shorter log the subtraction below would point before the beginning of
  // the vector.
  ASSERT_GE(upToResume.size(), expected.size());
  // For HalfSecond the collected log ends in U32, R32 and two entries are expected, so just those
  // two are compared. If the routine never resumed, the tail would be plain phase entries and the
  // comparison would fail.
  std::vector<std::string> tail(upToResume.end() - static_cast<long>(expected.size()), upToResume.end());
  EXPECT_EQ(tail, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTimingTest,
    ::testing::Values(
        WaitCase{"NextFrame",
                 [](std::vector<std::string>& log) -> Routine {
                   // Resumes after Update of the following frame, hence U1 before R1.
                   co_await NextFrame{};
                   log.push_back(Mark());
                 },
                 {"L0", "F1", "U1", "R1"}},
        WaitCase{"HalfSecond",
                 [](std::vector<std::string>& log) -> Routine {
                   // 0.5 s divided by 1/64 s is 32 frames, counted from the start in frame 0.
                   co_await WaitForSeconds(0.5f);
                   log.push_back(Mark());
                 },
                 {"U32", "R32"}},
        WaitCase{"ZeroSecondsStillWaitsAFrame",
                 [](std::vector<std::string>& log) -> Routine {
                   // A zero wait still suspends; it does not continue within frame 0.
                   co_await WaitForSeconds(0.0f);
                   log.push_back(Mark());
                 },
                 {"U1", "R1"}},
        WaitCase{"EndOfFrame",
                 [](std::vector<std::string>& log) -> Routine {
                   // Resumes in the frame it was started in, once LateUpdate has run.
                   co_await WaitForEndOfFrame{};
                   log.push_back(Mark());
                 },
                 {"U0", "L0", "R0"}},
        WaitCase{"FixedStep",
                 [](std::vector<std::string>& log) -> Routine {
                   // Resumes between FixedUpdate and Update: F1 stands directly before R1, with no
                   // U1 between them.
                   co_await WaitForFixedUpdate{};
                   log.push_back(Mark());
                 },
                 {"L0", "F1", "R1"}},
        WaitCase{"WaitUntilFrame3",
                 [](std::vector<std::string>& log) -> Routine {
                   // The condition first holds in frame 3 and is seen after that frame's Update.
                   co_await WaitUntil([] { return Time::frameCount() >= 3; });
                   log.push_back(Mark());
                 },
                 {"U3", "R3"}},
        WaitCase{"ChildRoutine",
                 [](std::vector<std::string>& log) -> Routine {
                   // The child closure lives in the parent's coroutine frame, so it stays valid
                   // while both are suspended.
                   auto child = [](std::vector<std::string>& l) -> Routine {
                     co_await NextFrame{};
                     co_await NextFrame{};
                     l.push_back("child" + std::to_string(Time::frameCount()));
                   };
                   // The parent goes on in the very frame the child finishes. Two NextFrame waits
                   // from frame 0 end in frame 2, giving child2 and then R2 with no phase between.
                   co_await child(log);
                   log.push_back(Mark());
                 },
                 {"U2", "child2", "R2"}}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST(RoutineTest, RunsSynchronouslyToTheFirstWait) {
  testing::TestWorld tw;
  int stage = 0;
  struct C : Component {};
  auto& c = tw.Create().AddComponent<C>();
  // Named rather than written inline, because the routine reads stage through this closure after
  // it resumes; a temporary would be gone by then.
  auto r = [&]() -> Routine {
    stage = 1;
    co_await NextFrame{};
    stage = 2;
  };
  c.StartCoroutine(r());
  EXPECT_EQ(stage, 1);
  tw.Step();
  EXPECT_EQ(stage, 2);
}

TEST(RoutineTest, WaitsInScaledTimeNeverEndAtTimeScaleZero) {
  testing::TestWorld tw;
  bool done = false, realDone = false;
  struct C : Component {};
  auto& c = tw.Create().AddComponent<C>();
  // The flag is a parameter, not a capture: this closure is a temporary that dies at the end of
  // the statement, while parameters are kept in the coroutine frame.
  c.StartCoroutine([](bool& d) -> Routine {
    co_await WaitForSeconds(0.25f);
    d = true;
  }(done));
  c.StartCoroutine([](bool& d) -> Routine {
    co_await WaitForSecondsRealtime(0.25f);
    d = true;
  }(realDone));
  Time::SetTimeScale(0);
  // 100 frames are about 1.56 s of real time, well past 0.25 s, while scaled time does not advance
  // at all.
  tw.Step(100);
  EXPECT_FALSE(done);
  EXPECT_TRUE(realDone);
}

TEST(RoutineTest, StopCoroutineAndResumeOrderIsStartOrder) {
  testing::TestWorld tw;
  std::vector<int> order;
  struct C : Component {};
  auto& c = tw.Create().AddComponent<C>();
  auto loop = [](std::vector<int>& o, int id) -> Routine {
    for (;;) {
      co_await NextFrame{};
      o.push_back(id);
    }
  };
  c.StartCoroutine(loop(order, 1));
  Coroutine second = c.StartCoroutine(loop(order, 2));
  c.StartCoroutine(loop(order, 3));
  tw.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  c.StopCoroutine(second);
  // The handle reports the stop at once, without a step in between.
  EXPECT_FALSE(second.running());
  order.clear();
  tw.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  testing::TestWorld tw;
  int ticks = 0;
  struct C : Component {};
  auto& c = tw.Create().AddComponent<C>();
  c.StartCoroutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame{};
    }
  }(ticks));
  // Destruction is deferred, so the routine still gets its resume in frame 0.
  Destroy(&c.gameObject());
  // Frames 1 and 2 are there to catch a survivor, which would bring ticks to 4.
  tw.Step(3);
  EXPECT_EQ(ticks, 2);  // the start, and frame 0's resume; it dies at the end of frame 0
  EXPECT_EQ(tw.world().routines().size(), 0u);
}

TEST(RoutineTest, InvokeByNameRunsAfterScaledSecondsAndCancels) {
  testing::TestWorld tw;
  int a = 0, b = 0;
  struct C : Component {};
  auto& c = tw.Create().AddComponent<C>();
  c.Invoke("A", 0.5f, [&] { ++a; });
  c.Invoke("B", 0.5f, [&] { ++b; });
  EXPECT_TRUE(c.IsInvoking("B"));
  c.CancelInvoke("B");
  EXPECT_FALSE(c.IsInvoking("B"));
  tw.Step(32);  // frames 0..31, up to 31/64 s
  EXPECT_EQ(a, 0);
  // Frame 32 is where the scaled time reaches 32/64 = 0.5 s, so A fires here and not a frame
  // earlier.
  tw.Step(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A condition that owns shared state releases it exactly once (the sanitizer
// build checks it); such conditions are named before they are awaited.
TEST(RoutineTest, NamedConditionReleasesItsCapturesOnce) {
  testing::TestWorld tw;
  struct C : Component {};
  auto& c = tw.Create().AddComponent<C>();
  auto flag = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = flag;
  bool done = false;
  // The pointer is passed by value, so the coroutine frame owns a share of the flag as long as the
  // routine lives.
  c.StartCoroutine([](std::shared_ptr<bool> f, bool& d) -> Routine {
    auto set = [f] { return *f; };
    auto unset = [f] { return !*f; };
    co_await WaitUntil(set);
    co_await WaitWhile(unset);
    d = true;
  }(flag, done));
  // The flag is still false, so the routine stays at its first wait.
  tw.Step(2);
  *flag = true;
  // With the flag true, WaitUntil ends, and WaitWhile has nothing to hold it because its condition
  // is already false.
  tw.Step(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(tw.world().routines().size(), 0u);
  // The routine's parameter, both lambdas and any copies inside the waits must have let go,
  // leaving the local pointer as sole owner. A double release would make this count too low.
  EXPECT_EQ(flag.use_count(), 1);
  flag.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
