/*
 * Runs small state machines in a test world and checks states, hooks, events, curves and root
 * motion after an exact number of frames. Each test builds a controller with its states and
 * transitions, attaches it to one or more animators, then steps the world or calls Update(0) to
 * evaluate without advancing time. Helper behaviours write to a shared log, which makes the order
 * of hooks visible, and helper components collect events, curve values and movement. The fixture
 * clears the log and gives every test a fresh world.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/log/log.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Frames are 1/64 s, so clip times below add up exactly.
constexpr float kFrame = 1.0f / 64.0f;

// Behaviours are created through the controller's states, so they report to one global list
// instead of to the test. That also records the order across different states and animators.
std::vector<std::string> g_log;

AnimationClipPtr Clip(std::string name, float length, bool loop) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// Records hook calls as "Enter A", "Exit A", "Update A".
class Recorder : public StateMachineBehaviour {
 public:
  explicit Recorder(std::string state) : state_(std::move(state)) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
    // The info handed to the enter hook must already describe the state being entered, not the one
    // being left.
    EXPECT_TRUE(info.IsName(state_));
    g_log.push_back("Enter " + state_);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_log.push_back("Exit " + state_); }

 private:
  std::string state_;
};

// Forces an evaluation when its state is entered, then switches the animator off,
// with the re-entry guard the panels' hide hook uses.
class ForceUpdateThenDisable : public StateMachineBehaviour {
 public:
  // The count goes up before the guard is checked, so a nested entry would show as 2 in the test.
  // The guard itself keeps such an entry from forcing updates without end.
  void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
    ++enters;
    if (forcing) return;
    forcing = true;
    animator.Update(0);
    forcing = false;
    animator.SetEnabled(false);
  }
  int enters = 0;
  bool forcing = false;
};

// Jumps on to another state from inside its own enter hook.
class PlayOnEnter : public StateMachineBehaviour {
 public:
  // Play only queues the jump, and Update(0) carries it out while this hook is still running. A's
  // exit and B's enter are therefore logged before the last line here.
  void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
    g_log.push_back("Enter A");
    animator.Play("B", 0, 0);
    animator.Update(0);
    g_log.push_back("A hook done in " + std::string(animator.GetCurrentAnimatorStateInfo(0).IsName("B") ? "B" : "?"));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_log.push_back("Exit A"); }
};

// Answers animation events and exposes an animatable field.
class Receiver : public Component {
 public:
  // Turns the message and its argument into one line of text, such as "Step s:left". The variant
  // holds one type at a time, so at most one suffix is added. Floats are cut to four characters,
  // so 2.5 becomes "2.50". Returning false means the message was not handled.
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    std::string text(name);
    if (auto* s = std::get_if<std::string>(&arg)) text += " s:" + *s;
    if (auto* f = std::get_if<float>(&arg)) text += " f:" + std::to_string(*f).substr(0, 4);
    if (auto* i = std::get_if<int>(&arg)) text += " i:" + std::to_string(*i);
    if (auto* o = std::get_if<Object*>(&arg)) text += std::string(" o:") + (*o ? "set" : "null");
    if (name == "Unknown") return false;
    received.push_back(text);
    return true;
  }
  // Hands out the address of the live field, so a curve writes straight into it. Any other name
  // gives null.
  float* AnimatableFloat(std::string_view name) override { return name == "volume" ? &volume : nullptr; }
  std::vector<std::string> received;
  // Starts outside the 0 to 1 range of the curves used here, so a curve that never wrote would be
  // noticed.
  float volume = -1;
};

class MoveCatcher : public Component, public AnimatorMoveHandler {
 public:
  // Adds up the movement of each call, so the total can be compared with the distance the clip
  // should cover.
  void OnAnimatorMove() override {
    if (auto* a = GetComponent<Animator>()) total += a->deltaPosition();
  }
  Vector3 total{0};
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The log is global and would otherwise carry entries over from the test before.
  void SetUp() override { g_log.clear(); }
  testing::TestWorld tw;
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Jump");
  AnimatorState& idle = c->AddState("Idle", Clip("idle", 1, true));
  AnimatorState& jump = c->AddState("Jump", Clip("jump", 0.5f, false));
  idle.AddTransition(jump).AddCondition(AnimatorConditionMode::If, 0, "Jump");
  jump.AddTransition(idle).SetExitTime(1);
  auto& a = tw.Create("Runner").AddComponent<Animator>(c);
  auto& other = tw.Create("Other runner").AddComponent<Animator>(c);

  a.SetTrigger("Jump");
  tw.Step();
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_TRUE(other.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a shared controller, separate state";
  EXPECT_FALSE(a.GetBool("Jump")) << "the transition used the trigger up";
  // 32 frames of 1/64 s cover the whole clip, and exit time 1 then leads back to Idle without a
  // condition.
  tw.Step(32);  // the 0.5 s jump ends
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Long enough for several more jumps, had the trigger stayed set.
  tw.Step(100);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "one trigger, one jump";

  // A trigger nothing uses waits; ResetTrigger takes it back.
  a.SetTrigger("Jump");
  a.ResetTrigger("Jump");
  tw.Step(5);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Both clips repeat, so their exit points come round once per loop. A lasts 1 s, which makes its
// normalized time equal to seconds: 47 frames give 0.734, just short of 0.75, and the 48th lands
// on it exactly. B therefore begins at 0 with no time left over.
TEST_F(AnimatorTest, ExitTimeTransitionStartsWhenTheExitPointPasses) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Ready");
  AnimatorState& a = c->AddState("A", Clip("a", 1, true));
  AnimatorState& b = c->AddState("B", Clip("b", 2, true));
  AnimatorState& d = c->AddState("D", Clip("d", 1, true));
  a.AddTransition(b).SetExitTime(0.75f);
  b.AddTransition(d).SetExitTime(0.5f).AddCondition(AnimatorConditionMode::If, 0, "Ready");
  auto& anim = tw.Create("Box").AddComponent<Animator>(c);

  tw.Step(47);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 47 * kFrame);
  tw.Step();  // 0.75 s
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  tw.Step(64);  // B reaches its exit point (0.5 of its 2 s) while Ready is off: it stays
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("B"));
  // Turning Ready on is not enough by itself, because B has already passed its exit point in this
  // loop. The condition has to hold when the point is passed.
  anim.SetBool("Ready", true);
  tw.Step(127);  // the exit point comes round again at 1.5 loops (3 s into B)
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("B"));
  // This is frame 192 of B, exactly 3 s in. The 191 frames before it end just short of that.
  tw.Step();
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("D"));
}

TEST_F(AnimatorTest, ForcedUpdateFromAnEnterHookIsSafeAndEntersOnce) {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("deactive");
  AnimatorState& shown = c->AddState("Shown", Clip("shown", 1, true));
  auto hideClip = std::make_shared<AnimationClip>("hide", 0.5f, false);
  // An event at time 0 is the one a nested evaluation could easily send twice, since the state is
  // still at its start when the hook forces an update.
  hideClip->AddEvent(0, "HideStarted");
  AnimatorState& hide = c->AddState("Hide", hideClip);
  shown.AddTransition(hide).AddCondition(AnimatorConditionMode::If, 0, "deactive");
  hide.AddBehaviour<ForceUpdateThenDisable>();
  shown.AddBehaviour<Recorder>("Shown");
  auto& go = tw.Create("Panel");
  auto& receiver = go.AddComponent<Receiver>();
  auto& a = go.AddComponent<Animator>(c);
  tw.Step();
  ASSERT_EQ(g_log, std::vector<std::string>({"Enter Shown"}));

  a.SetTrigger("deactive");
  tw.Step();
  auto* hook = a.GetBehaviour<ForceUpdateThenDisable>();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->enters, 1) << "the forced evaluation does not enter the state again";
  EXPECT_FALSE(a.enabled());
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hide"));
  // Hide has no Recorder, so its entry shows only in the hook's counter.
  EXPECT_EQ(g_log, std::vector<std::string>({"Enter Shown", "Exit Shown"}));
  EXPECT_EQ(receiver.received, std::vector<std::string>({"HideStarted"})) << "the start event came once";

  tw.Step(10);
  // Hide was entered and moved on by one frame within the same step: (1/64) / 0.5 = 1/32. The ten
  // frames after that add nothing.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, kFrame / 0.5f) << "disabled: not evaluated";
  a.SetEnabled(true);
  tw.Step();
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Shown")) << "re-enabled from the default state";
}

// The jump to B happens while A is still being entered. The animator has to finish A's exit and
// B's entry inside the nested call, and must not carry on with A when the outer call resumes.
TEST_F(AnimatorTest, PlayFromAnEnterHookKeepsHooksInOrder) {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Go");
  AnimatorState& start = c->AddState("Start");
  AnimatorState& a = c->AddState("A", Clip("a", 1, false));
  AnimatorState& b = c->AddState("B", Clip("b", 1, false));
  start.AddTransition(a).AddCondition(AnimatorConditionMode::If, 0, "Go");
  a.AddBehaviour<PlayOnEnter>();
  b.AddBehaviour<Recorder>("B");
  auto& anim = tw.Create("X").AddComponent<Animator>(c);
  anim.SetTrigger("Go");
  tw.Step();
  EXPECT_EQ(g_log, std::vector<std::string>({"Enter A", "Exit A", "Enter B", "A hook done in B"}));
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(0).IsName("B"));
  tw.Step(3);
  EXPECT_EQ(g_log.size(), 4u) << "no hook repeats in later frames";
}

TEST_F(AnimatorTest, EventsCallHandlersByNameWithTheirArgumentInEveryLoop) {
  auto& go = tw.Create("Walker");
  auto& other = tw.Create("Prop");
  auto clip = std::make_shared<AnimationClip>("walk", 1.0f, true);
  // The events are added out of order on purpose, because the test expects them sorted by time.
  clip->AddEvent(0.75f, "Count", 7).AddEvent(0.25f, "Step", std::string("left")).AddEvent(0.5f, "Pitch", 2.5f);
  // This event sits exactly on the end of the 1 s clip. It has to fire in the loop that ends there
  // and not be lost in the wrap.
  clip->AddEvent(1.0f, "Hold", other);
  clip->SetCurve("", "", "volume", AnimationCurve::Linear(0, 0, 1, 1));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Walk", clip);
  auto& receiver = go.AddComponent<Receiver>();
  go.AddComponent<Animator>(c);

  // Half of the 64 frames in a loop, so the ramp from 0 to 1 stands at 0.5.
  tw.Step(32);
  EXPECT_FLOAT_EQ(receiver.volume, 0.5f) << "the curve writes the named field";
  tw.Step(32);
  const std::vector<std::string> loop = {"Step s:left", "Pitch f:2.50", "Count i:7", "Hold o:set"};
  EXPECT_EQ(receiver.received, loop) << "events in time order, whatever order they were added in";
  tw.Step(64);
  EXPECT_EQ(receiver.received.size(), 8u) << "a looping clip calls them again each loop";

  // The clip keeps its event after the object is destroyed. The next loop must still send Hold,
  // but with a null pointer in place of the old address.
  DestroyImmediate(&other);
  receiver.received.clear();
  tw.Step(64);
  EXPECT_EQ(receiver.received.back(), "Hold o:null") << "a dead object argument arrives as null";
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
  auto clip = std::make_shared<AnimationClip>("pop", 0.5f, false);
  clip->AddEvent(0.25f, "Unknown");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Pop", clip);
  tw.Create("Popup").AddComponent<Animator>(c);
  ScopedLogCapture log;
  // The event lies 16 frames in, so 20 frames pass it. The object has no component that could
  // handle it.
  tw.Step(20);
  EXPECT_TRUE(log.ContainsError("\"Unknown\""));
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextEvaluation) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", Clip("idle", 1, true));
  c->AddState("Loop", Clip("loop", 2, true));
  auto& a = tw.Create("Anim").AddComponent<Animator>(c);
  // Play only records the request. The current state stays Idle until the next evaluation, here
  // forced by Update(0), which adds no time and so leaves the start offset of 0.25 untouched.
  a.Play("Loop", 0, 0.25f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a.Update(0);
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Loop"));
  EXPECT_TRUE(info.IsName("Base Layer.Loop"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(info.length, 2);

  tw.Step(32);
  // Playing the state that is already current restarts it. The 32 frames had moved it on to 0.5,
  // and the request for 0 must win.
  a.Play(a.GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0);  // restart whatever plays
  a.Update(0);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Loop"));
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

  ScopedLogCapture log;
  // Unknown state and parameter names are reported as warnings that quote the name.
  a.Play("Missing");
  EXPECT_TRUE(log.ContainsWarning("\"Missing\""));
  a.SetFloat("nope", 1);
  EXPECT_TRUE(log.ContainsWarning("\"nope\""));
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTime) {
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("speed", 1);
  AnimatorState& s = c->AddState("Hit", Clip("hit", 1, false));
  s.speedParameter = "speed";
  auto& a = tw.Create("Block").AddComponent<Animator>(c);
  a.SetFloat("speed", 2);
  // 16 frames are 0.25 s, doubled by the parameter to 0.5 of the 1 s clip.
  tw.Step(16);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).speedMultiplier, 2);
  // The two speeds multiply to -2, so 8 frames move the time by -0.25, from 0.5 back to 0.25.
  a.SetSpeed(-1);
  tw.Step(8);
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "a negative speed plays backwards";
}

// One clip holds volume at 0 and the other at 1, so the blended value is the fade weight itself.
// The 0.5 s fade lasts 32 frames: after 16 both the progress and the volume are 0.5, and after 32
// the next state has become the current one.
TEST_F(AnimatorTest, CrossFadeBlendsCurvesAndReportsTheTransition) {
  auto from = std::make_shared<AnimationClip>("from", 1.0f, true);
  from->SetCurve("", "", "volume", AnimationCurve::Constant(0, 1, 0));
  auto to = std::make_shared<AnimationClip>("to", 1.0f, true);
  to->SetCurve("", "", "volume", AnimationCurve::Constant(0, 1, 1));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("From", from);
  c->AddState("To", to);
  auto& go = tw.Create("Mixer");
  auto& r = go.AddComponent<Receiver>();
  auto& a = go.AddComponent<Animator>(c);
  tw.Step();
  a.CrossFadeInFixedTime("To", 0.5f);
  tw.Step(16);
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("To"));
  EXPECT_NEAR(a.GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
  EXPECT_NEAR(r.volume, 0.5f, 1e-5f);
  tw.Step(16);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("To"));
  EXPECT_FLOAT_EQ(r.volume, 1);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrGoesToItsHandler) {
  auto clip = std::make_shared<AnimationClip>("run", 1.0f, true);
  clip->rootMotion.positionZ = AnimationCurve::Linear(0, 0, 1, 2);  // 2 units forward per loop
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Run", clip);

  auto& runner = tw.Create("Runner");
  runner.transform().SetEulerAngles({0, 90, 0});  // facing +x
  auto& a = runner.AddComponent<Animator>(c);
  a.SetApplyRootMotion(true);
  // 1.5 loops at 2 units each make 3 units. When the clip wraps, its curve drops from 2 back to 0,
  // and the movement must go on forward instead of jumping back.
  tw.Step(96);  // one and a half loops, through the loop wrap
  EXPECT_NEAR(runner.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(runner.transform().position().z, 0.0f, 1e-3f);

  auto& model = tw.Create("Model");
  // With a move handler on the same object, the animator only reports its delta. Half a loop gives
  // 1 unit in the catcher while the transform stays put.
  auto& catcher = model.AddComponent<MoveCatcher>();
  auto& b = model.AddComponent<Animator>(c);
  b.SetApplyRootMotion(true);
  tw.Step(32);
  EXPECT_NEAR(catcher.total.z, 1.0f, 1e-3f);
  EXPECT_EQ(model.transform().position(), Vector3(0)) << "the handler owns the motion";
}

TEST_F(AnimatorTest, DisablingResetsStateUnlessKept) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Victory");
  AnimatorState& idle = c->AddState("Idle");
  AnimatorState& win = c->AddState("Win");
  idle.AddTransition(win).AddCondition(AnimatorConditionMode::If, 0, "Victory");
  auto& a = tw.Create("Tile").AddComponent<Animator>(c);
  a.SetBool("Victory", true);
  tw.Step();
  ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Win"));
  // The reset shows without another frame: state and parameters are back at their defaults as soon
  // as the animator is enabled again.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(a.GetBool("Victory"));

  a.SetKeepAnimatorStateOnDisable(true);
  // Set again because the reset above turned the parameter off.
  a.SetBool("Victory", true);
  tw.Step();
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Win"));
}

// Logs which animator's state updates, to see the order the system runs them in.
class NameOnUpdate : public StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override { g_log.push_back(a.gameObject().name()); }
};

TEST_F(AnimatorTest, SystemRunsEnabledAnimatorsInCreationOrderAndHonoursUpdateMode) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Loop", Clip("loop", 1, true)).AddBehaviour<NameOnUpdate>();
  auto& first = tw.Create("first").AddComponent<Animator>(c);
  auto& second = tw.Create("second").AddComponent<Animator>(c);
  first.SetEnabled(false);
  first.SetEnabled(true);  // re-registered after `second`, still runs first
  tw.Step();
  EXPECT_EQ(g_log, std::vector<std::string>({"first", "second"}));
  EXPECT_EQ(tw.world().GetSubsystem<AnimationSystem>().animatorCount(), 2);

  second.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  Time::SetTimeScale(0);
  const float before = first.GetCurrentAnimatorStateInfo(0).normalizedTime;
  tw.Step(4);
  EXPECT_FLOAT_EQ(first.GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "scaled time stands still";
  // One frame ran before the time scale went to 0 and four after it. An animator on unscaled time
  // counts all five.
  EXPECT_FLOAT_EQ(second.GetCurrentAnimatorStateInfo(0).normalizedTime, 5 * kFrame);
}

}  // namespace
}  // namespace engine
