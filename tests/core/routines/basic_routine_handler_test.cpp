/*
 * Checks in which frame, and how often, BasicRoutineHandler runs the callbacks handed to it. Each
 * row of the timing table runs in a world of 0.25 s frames: a Caller component starts the request
 * from its Start, the callbacks append frame-stamped text to the Caller's log, and the log is
 * compared as a whole after eight steps. The tests after the table count callback runs instead,
 * while the handler is deactivated, the owner dies, the registered instance changes or the scene
 * is replaced.
 */
#include "core/routines/basic_routine_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace {

using engine::Time;
using engine::testing::TestWorld;
using Log = std::vector<std::string>;

// Stamps the text with the current frame, so "done" logged in frame 3 becomes "done@3".
std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }
// The stream's default float format drops trailing zeros, so 0.25f in frame 1 gives "f(0.25)@1"
// and 1.0f in frame 4 gives "f(1)@4". The expected strings in the table depend on that format.
std::string At(const std::string& what, float value) {
  std::ostringstream s;
  s << what << "(" << value << ")@" << Time::frameCount();
  return s.str();
}

using Starter = std::function<void(BasicRoutineHandler&, Log&)>;

// Starts the calls in its Start, that is in frame 0.
class Caller : public engine::Component {
 public:
  Starter start;
  // Must be set before the first Step, because Start dereferences it unchecked.
  BasicRoutineHandler* handler = nullptr;
  // Pending callbacks hold a reference to this log, so the component has to stay alive while they
  // can still run.
  Log log;
  void Start() override { start(*handler, log); }
};

// One row: the calls to start, the time scale they run under, and the complete log in order. A
// missing, extra or reordered entry fails the row.
struct TimingCase {
  const char* name;
  float timeScale;
  Starter start;
  Log expected;
};

class RoutineHandlerTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RoutineHandlerTimingTest, Table) {
  TestWorld tw(0.25);  // frame n starts at n * 0.25 s of real time
  Time::SetTimeScale(GetParam().timeScale);
  // Keeps the frame cap above the largest scaled frame in the table, 0.25 s * 8 = 2 s, so the
  // long-frame row really gets its long frame.
  Time::SetMaximumDeltaTime(10);
  auto& handler = tw.Create("Handler").AddComponent<BasicRoutineHandler>();
  auto& caller = tw.Create("Caller").AddComponent<Caller>();
  caller.handler = &handler;
  caller.start = GetParam().start;
  // The latest expected entry is in frame 4; the further steps would expose a callback that runs
  // again after its routine has ended.
  tw.Step(8);
  EXPECT_EQ(caller.log, GetParam().expected);
}

// Polled in frames after the starter has returned, so it can't be a local of the starter, which
// the lambda would then reference after its end.
int g_polls = 0;

INSTANTIATE_TEST_SUITE_P(
    Runner, RoutineHandlerTimingTest,
    ::testing::Values(
        TimingCase{"WaitUntilFalseAtOnceStillWaitsAFrame", 1,
                   [](BasicRoutineHandler& h, Log& log) {
                     // The wait lasts while the condition is true. The first poll comes one frame
                     // after the call, so a condition that is false from the start still completes
                     // in frame 1, not frame 0.
                     h.WaitUntil([&] { log.push_back(At("test")); return false; },
                                 [&] { log.push_back(At("done")); });
                   },
                   {"test@1", "done@1"}},
        TimingCase{"WaitUntilCompletesInTheFirstFalseFrame", 1,
                   [](BasicRoutineHandler& h, Log& log) {
                     // Starts from zero again when the test is repeated in the same process.
                     g_polls = 0;
                     // The polls compare 1, 2 and 3 with 3, so the third is the first false one,
                     // and the completion follows it in that same frame 3.
                     h.WaitUntil([&] { log.push_back(At("test")); return ++g_polls < 3; },
                                 [&] { log.push_back(At("done")); });
                   },
                   {"test@1", "test@2", "test@3", "done@3"}},
        TimingCase{"UpdateForSecondsSteadyFrames", 1,
                   [](BasicRoutineHandler& h, Log& log) {
                     // The argument is the time elapsed since the call, 0.25 more in each frame.
                     // It reaches the span of 1 in frame 4, where the last update and the
                     // completion both run, in that order.
                     h.UpdateForSeconds(1, [&](float t) { log.push_back(At("f", t)); },
                                        [&] { log.push_back(At("g")); });
                   },
                   {"f(0.25)@1", "f(0.5)@2", "f(0.75)@3", "f(1)@4", "g@4"}},
        TimingCase{"UpdateForSecondsLongFrameClampsTheOnlyCall", 8,
                   [](BasicRoutineHandler& h, Log& log) {
                     // One frame lasts 0.25 * 8 = 2 s of scaled time, past the span of 1, so the
                     // single update receives 1 instead of 2.
                     h.UpdateForSeconds(1, [&](float t) { log.push_back(At("f", t)); },
                                        [&] { log.push_back(At("g")); });
                   },
                   {"f(1)@1", "g@1"}},
        TimingCase{"UpdateForSecondsZeroSpan", 1,
                   [](BasicRoutineHandler& h, Log& log) {
                     // Even an empty span gets one update before the completion, and it waits for
                     // the next frame as the others do.
                     h.UpdateForSeconds(0, [&](float t) { log.push_back(At("f", t)); },
                                        [&] { log.push_back(At("g")); });
                   },
                   {"f(0)@1", "g@1"}},
        TimingCase{"UpdateForSecondsNegativeSpanPassesTheSpan", 1,
                   [](BasicRoutineHandler& h, Log& log) {
                     // After one frame the elapsed 0.25 is already past -1, so the clamp hands
                     // over -1 itself and the routine completes.
                     h.UpdateForSeconds(-1, [&](float t) { log.push_back(At("f", t)); },
                                        [&] { log.push_back(At("g")); });
                   },
                   {"f(-1)@1", "g@1"}},
        TimingCase{"UpdateForSecondsAtTimeScaleZeroNeverCompletes", 0,
                   [](BasicRoutineHandler& h, Log& log) {
                     // Updates with 0 are tolerated and left out of the log. Scaled time stands
                     // still, so the elapsed time can't reach 0.5 and the completion stays out
                     // too.
                     h.UpdateForSeconds(0.5f, [&](float t) { if (t != 0) log.push_back(At("f", t)); },
                                        [&] { log.push_back(At("g")); });
                   },
                   {}},
        TimingCase{"WaitForSeconds", 1,
                   [](BasicRoutineHandler& h, Log& log) { h.WaitForSeconds(0.5f, [&] { log.push_back(At("done")); }); },
                   {"done@2"}},
        TimingCase{"WaitForSecondsNeverRunsAtTimeScaleZero", 0,
                   [](BasicRoutineHandler& h, Log& log) { h.WaitForSeconds(0.5f, [&] { log.push_back(At("done")); }); },
                   {}},
        TimingCase{"WaitForEndOfFrameRunsInTheSameFrame", 1,
                   [](BasicRoutineHandler& h, Log& log) { h.WaitForEndOfFrame([&] { log.push_back(At("done")); }); },
                   {"done@0"}},
        TimingCase{"WaitForFixedUpdateRunsAfterTheNextPhysicsStep", 1,
                   [](BasicRoutineHandler& h, Log& log) { h.WaitForFixedUpdate([&] { log.push_back(At("done")); }); },
                   {"done@1"}},
        TimingCase{"MissingCompletionsAreSkipped", 1,
                   [](BasicRoutineHandler& h, Log& log) {
                     // The completions given as {} are empty, and both routines have to end
                     // without invoking them. Only the update is left to log, once, in frame 1.
                     h.WaitForSeconds(0.25f, {});
                     h.UpdateForSeconds(0.25f, [&](float t) { log.push_back(At("f", t)); }, {});
                   },
                   {"f(0.25)@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineHandlerTest, DeactivatedHandlerNeverRunsItsCallbacksAgain) {
  TestWorld tw;
  auto& object = tw.Create("Handler");
  auto& handler = object.AddComponent<BasicRoutineHandler>();
  int runs = 0;
  handler.WaitForSeconds(0.1f, [&] { ++runs; });
  handler.UpdateForSeconds(0.1f, [&](float) { ++runs; }, [&] { ++runs; });
  // Happens before any step, so neither routine has had a chance to run a callback.
  object.SetActive(false);
  tw.StepSeconds(0.5);
  object.SetActive(true);
  // Both periods of 0.5 s are longer than the 0.1 s delays. A routine that was merely suspended
  // would finish here, so this shows that deactivation ended it.
  tw.StepSeconds(0.5);
  EXPECT_EQ(runs, 0);
}

TEST(RoutineHandlerTest, CallbackOfADeadOwnerIsNotCalled) {
  TestWorld tw;
  auto& handler = tw.Create("Handler").AddComponent<BasicRoutineHandler>();
  auto& owner = tw.Create("Owner").AddComponent<engine::Component>();
  int runs = 0;
  handler.WaitForSeconds(0.1f, [&] { ++runs; }, &owner);
  // The completion adds 100, so a wrong total tells which callback ran: an extra update adds 1, a
  // completion adds 100.
  handler.UpdateForSeconds(1, [&](float) { ++runs; }, [&] { runs += 100; }, &owner);
  tw.Step();  // one per-frame call while the owner lives
  // Destroys at once, so the owner is already dead when the next step begins, while the handler
  // itself lives on.
  engine::DestroyImmediate(&owner.gameObject());
  // Two seconds pass both the 0.1 s delay and the 1 s span, so each routine would have called back
  // by now.
  tw.StepSeconds(2);
  EXPECT_EQ(runs, 1);
}

TEST(RoutineHandlerTest, InstanceRegistrationAndCallsWithoutOne) {
  TestWorld tw;
  int runs = 0;
  EXPECT_EQ(BasicRoutineHandler::Instance(), nullptr);
  // The request is dropped, not queued for a later handler: the count is still exactly 1 after
  // First has registered and run its own request.
  BasicRoutineHandler::Instance().WaitForSeconds(0, [&] { ++runs; });  // no handler: nothing

  auto& first = tw.Create("First").AddComponent<BasicRoutineHandler>();
  auto& secondObject = tw.Create("Second");
  secondObject.AddComponent<BasicRoutineHandler>();
  // A Ref reads as null once its object is destroyed, whereas the plain reference would dangle
  // after the step.
  engine::Ref<engine::GameObject> second(&secondObject);
  EXPECT_EQ(BasicRoutineHandler::Instance().get(), &first);
  tw.Step();
  EXPECT_EQ(second, nullptr);

  BasicRoutineHandler::Instance().WaitForSeconds(0, [&] { ++runs; });
  tw.Step();
  EXPECT_EQ(runs, 1);

  // Cleared when leaving the race, then used in the same frame.
  BasicRoutineHandler::SetInstance(nullptr);
  // With the instance cleared, calls through it do nothing even though First is still alive in the
  // world.
  BasicRoutineHandler::Instance().WaitUntil([] { return true; }, [&] { ++runs; });
  BasicRoutineHandler::Instance().UpdateForSeconds(1, [&](float) { ++runs; }, {});
  tw.Step(3);
  EXPECT_EQ(runs, 1);

  // A dead handler reads as none too.
  BasicRoutineHandler::SetInstance(&first);
  // Destroy takes effect during the following step, hence the step before the check.
  engine::Destroy(&first.gameObject());
  tw.Step();
  EXPECT_FALSE(BasicRoutineHandler::Instance());
}

TEST(RoutineHandlerTest, SceneLoadEndsPendingRoutinesWithoutCallbacks) {
  TestWorld tw;
  tw.AddScene("Race", [] { engine::GameObject::Create("Runner").AddComponent<BasicRoutineHandler>(); });
  tw.AddScene("Hub", [] {});
  tw.LoadScene("Race");
  int runs = 0;
  // Still pending when "Hub" replaces the scene that holds the handler; the full second stepped
  // afterwards would have covered the 0.5 s delay.
  BasicRoutineHandler::Instance().WaitForSeconds(0.5f, [&] { ++runs; });
  tw.LoadScene("Hub");
  tw.StepSeconds(1);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(BasicRoutineHandler::Instance());
}

}  // namespace
