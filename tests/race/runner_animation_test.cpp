// The runners' animator: which state and clip each parameter selects, how a
// run mixes by speed, and the root-motion vault that takes a runner out of
// play, carries it over a hurdle and hands it back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/figures/humanoid.h"
#include "content/figures/runner_clips.h"
#include "content/scenes/race/runner_templates.h"
#include "engine/anim/animator.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/testing/test_world.h"
#include "race/root_motion_manager.h"
#include "tests/race/micro_course.h"

namespace race::testing {
namespace {

// Tests the animator without a course. Nothing steps the world here: the tests call Update
// themselves, so they choose exactly how much time passes between setting a parameter and reading
// the state.
class RunnerAnimatorTable : public ::testing::Test {
 protected:
  // Each call builds a new model and animator, so flags and triggers set in one case cannot leak
  // into the next.
  engine::Animator& Make() {
    engine::GameObject& go = tw.Create("Model");
    figures::AddBody(go, nullptr, 0);
    engine::Animator& a = go.AddComponent<engine::Animator>(content::RunnerAnimator());
    a.SetSkeleton(figures::HumanoidSkeleton());
    return a;
  }
  // The state playing, or the one being faded to.
  static std::string State(const engine::Animator& a) {
    // During a fade the current state is still the one being left, so the next state is read
    // instead. The info can only be asked whether it matches a name, which is why the states of
    // the layer are tried in turn.
    const engine::AnimatorStateInfo info =
        a.IsInTransition(0) ? a.GetNextAnimatorStateInfo(0) : a.GetCurrentAnimatorStateInfo(0);
    for (const auto& s : a.runtimeAnimatorController()->layer(0).states())
      if (info.IsName(s.name)) return s.name;
    return "?";
  }
  engine::testing::TestWorld tw{1.0 / 60.0};
};

TEST_F(RunnerAnimatorTable, EachParameterLeadsToItsState) {
  struct Case {
    const char* from;
    std::function<void(engine::Animator&)> set;
    const char* to;
  };
  auto flag = [](const char* name, bool on = true) { return [=](engine::Animator& a) { a.SetBool(name, on); }; };
  auto trigger = [](const char* name) { return [=](engine::Animator& a) { a.SetTrigger(name); }; };
  // The setters are stored here and run once the start state is playing. The trigger "Motion"
  // serves twice: from Run it enters the motion, and from Motion it ends it. "Finish" does nothing
  // from Idle, so that row expects no change.
  const Case cases[] = {
      {"Idle", trigger("Start"), "Run"},
      {"Idle", trigger("Finish"), "Idle"},
      {"Run", flag("OnGround", false), "Fall"},
      {"Run", flag("isFlipPlatform"), "Flip Platform"},
      {"Run", flag("OnLadder"), "Ladder"},
      {"Run", flag("OnRope"), "Rope"},
      {"Run", flag("OnPole"), "Pole"},
      {"Run", flag("OnZipline"), "Zipline"},
      {"Run", flag("OnSwing"), "Swing Loop"},
      {"Run", flag("OnAirBoots"), "Air Boots"},
      {"Run", trigger("Finish"), "Finish"},
      {"Run", trigger("Motion"), "Motion"},
      {"Fall", flag("OnGround"), "Landing"},
      {"Fall", flag("OnWall"), "Wall Cling"},
      {"Wall Cling", flag("OnGround"), "Landing"},
      {"Ladder", flag("OnLadder", false), "Fall"},
      {"Slide", flag("isSliding", false), "Run"},
      {"Finish", trigger("Start"), "Run"},
      {"Motion", trigger("Motion"), "Motion End"},
  };
  for (const Case& c : cases) {
    engine::Animator& a = Make();
    const std::string from = c.from;
    // The flags must fit the start state, or the animator would leave it before the tested
    // parameter is set. Run with OnGround off, for example, goes to Fall by itself.
    a.SetBool("OnGround", from == "Run" || from == "Idle" || from == "Finish" || from == "Slide");
    a.SetBool("OnWall", from == "Wall Cling");
    a.SetBool("OnLadder", from == "Ladder");
    a.SetBool("isSliding", from == "Slide");
    a.Play(c.from, 0, 0);
    // An update of no time makes Play take effect without moving the state on.
    a.Update(0);
    ASSERT_EQ(State(a), c.from);
    c.set(a);
    // The first state it goes to (or stays in, for a parameter that changes nothing).
    std::string reached = c.from;
    // Stops at the first change, since a state such as Landing may lead on to another. A row that
    // expects no change runs all 30 updates, half a second, and must still be where it began.
    for (int i = 0; i < 30 && reached == c.from; ++i) {
      a.Update(1.0f / 60.0f);
      reached = State(a);
    }
    EXPECT_EQ(reached, c.to) << "from " << c.from;
    a.gameObject().SetActive(false);
  }
}

TEST_F(RunnerAnimatorTable, TheRunMixesItsCyclesBySpeed) {
  engine::Animator& a = Make();
  a.Play("Run", 0, 0);
  const figures::RunnerClips& k = figures::Runner();
  // The state's length is the weighted mean of its clips' lengths, so it reveals the mix. Jog is
  // pure up to 0.6 and run is pure at 1.0, so 0.8 lies halfway and gives half of each. Above the
  // top speed the dash plays alone.
  struct Case {
    float speed, length;
  } cases[] = {{0.3f, k.jog->length},
               {0.6f, k.jog->length},
               {0.8f, 0.5f * (k.jog->length + k.run->length)},
               {1.0f, k.run->length},
               {2.0f, 0.5f * (k.sprint->length + k.dash->length)},
               {5.0f, k.dash->length}};
  for (const Case& c : cases) {
    a.SetFloat("SpeedMultiplier", c.speed);
    a.Update(1.0f / 60.0f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).length, c.length, 1e-4f) << c.speed;
  }
}

TEST_F(RunnerAnimatorTable, TheSwingHoldsThePoseItsPositionSets) {
  engine::Animator& a = Make();
  a.SetBool("OnSwing", true);
  a.Play("Swing Loop", 0, 0.75f);
  a.Update(0);
  const float thigh = engine::EulerAngles(a.pose().rotations[figures::kLeftUpperLeg]).x;
  // Half a second passes, yet neither the position nor the thigh may move: the state does not play
  // by itself but keeps the place it was given.
  for (int i = 0; i < 30; ++i) a.Update(1.0f / 60.0f);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-6f);
  EXPECT_NEAR(engine::EulerAngles(a.pose().rotations[figures::kLeftUpperLeg]).x, thigh, 1e-3f);
}

// A runner reaching a vault mark stops racing while the clip carries its model over the hurdle,
// then races on from where the model landed, past the end mark.
TEST(RootMotionVault, ARunnerIsCarriedOverTheHurdleAndRacesOn) {
  MicroCourse m;
  m.Floor(-5, 60);
  // Both marks carry the same tag, so the tag alone does not tell the start from the end.
  m.course->Trigger("VaultStart", 10, 0, 10.3f, 2).SetTag("RootMotion");
  m.course->Trigger("VaultEnd", 15, 0, 15.3f, 2).SetTag("RootMotion");
  m.runner->zOffset = 2.7f;  // drawn off the course's plane, as the computer runners are
  m.Start(0, 1.05f);
  ASSERT_TRUE(m.StepUntil([&] { return !m.runner->isGamePlaying; }, 120)) << "the first mark starts the vault";
  const float stoppedAt = m.runner->transform().position().x;
  EXPECT_LT(stoppedAt, 10.3f);
  auto* motion = m.runner->ModelObject()->GetComponent<RootMotionManager>();
  ASSERT_NE(motion, nullptr);
  EXPECT_TRUE(motion->applyRootMotion);
  m.tw.Step(20);
  EXPECT_NEAR(m.runner->transform().position().x, stoppedAt, 1e-3f) << "the runner object waits";
  EXPECT_GT(m.runner->ModelObject()->transform().position().x, stoppedAt + 1) << "the model moves by itself";
  // -1 means the end state has not been seen yet. Only the first frame in it is recorded, and if
  // it never comes, the check against 13 fails as well.
  float endedAt = -1;
  for (int i = 0; i < 180 && !m.runner->isGamePlaying; ++i) {
    m.tw.Step();
    if (endedAt < 0 && m.runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0).IsName("Motion End"))
      endedAt = m.runner->ModelObject()->transform().position().x;
  }
  ASSERT_TRUE(m.runner->isGamePlaying) << "the vault ends and hands back";
  EXPECT_GT(endedAt, 13) << "the end mark ends the vault";
  EXPECT_FALSE(motion->applyRootMotion);
  EXPECT_FALSE(m.runner->inRootMotion);
  // The mark ends at 15.3 and the runner is about 0.5 from centre to front, so beyond 15.8 its
  // body is clear of the mark when it races again.
  EXPECT_GT(m.runner->transform().position().x, 15.8f) << "it lands past the end mark";
  // The model is drawn at a depth of 2.7. Taking over its whole position would put the runner
  // beside the course, so only the place along the course may carry over.
  EXPECT_NEAR(m.runner->transform().position().z, 0, 1e-4f) << "on the course's plane, whatever its model's offset";
  m.tw.Step(30);
  EXPECT_GT(m.body().velocity().x, 0.8f * m.runner->moveSpeed) << "it runs on at speed";
  EXPECT_TRUE(m.runner->isGamePlaying) << "landing beyond the end mark starts no second vault";
  // A trigger left set would start another motion as soon as the runner is back in Run.
  EXPECT_FALSE(m.runner->GetCurrentAnim()->GetBool("Motion"));
}

}  // namespace
}  // namespace race::testing
