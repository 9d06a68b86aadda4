// The kit's figure animator: the kit's parameters against the state and the clip
// each selects, and the figure the demo's character is made of.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/character_kit/kit_figure.h"
#include "demo_rig.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace character_kit::testing {
namespace {

struct Param {
  const char* name;
  float value;
};

// One row of the table: parameters to set, an optional state to enter, and the state and clip that
// must result. Parameters a row leaves out keep the controller's defaults, because each row gets a
// new animator.
struct Case {
  const char* what;
  const char* playedBy;  // the state the kit cross-fades to, or "" to start from "Movement"
  std::vector<Param> floats;
  std::vector<std::pair<const char*, bool>> bools;
  const char* state;  // where the animator is after a moment
  const char* clip;   // the clip with the most weight there
};

// The clip the state's own motion or blend tree gives most weight for the animator's parameters.
std::string DominantClip(const engine::Animator& a, const engine::AnimatorState& s) {
  // A state without a blend tree has at most one motion, and one with neither gives an empty name,
  // which matches no clip in the table.
  if (!s.blendTree) return s.motion ? s.motion->name : "";
  // The weights are worked out afresh from the animator's present parameter value, not read from
  // what is playing. The answer is therefore about the state passed in, even if the animator is in
  // another one.
  const engine::BlendTree::Mix mix = s.blendTree->Weights(a.GetFloat(s.blendTree->parameter));
  if (mix.count == 0) return "";
  // The second child wins only if it exists and weighs strictly more. Weights of 0.3 and 0.7 pick
  // child[1]; an even split, or a mix of one, picks child[0].
  const int best = mix.count == 2 && mix.weight[1] > mix.weight[0] ? mix.child[1] : mix.child[0];
  return s.blendTree->children[static_cast<size_t>(best)].motion->name;
}

TEST(KitAnimator, TheKitsParametersSelectTheirStateAndClip) {
  const Case cases[] = {
      {"standing", "", {{"speed", 0}}, {{"grounded", true}}, "Movement", "Kit Idle"},
      {"walking", "", {{"speed", 6}}, {{"grounded", true}}, "Movement", "Kit Walk"},
      {"running", "", {{"speed", 12}}, {{"grounded", true}}, "Movement", "Kit Run"},
      {"crouched", "", {{"speed", 0}}, {{"crouch", true}, {"grounded", true}}, "Crouching", "Kit Crouch"},
      {"crouch walking", "", {{"speed", 3}}, {{"crouch", true}, {"grounded", true}}, "Crouching", "Kit Crouch Walk"},
      {"first jump", "Jump", {{"jumpNumber", 1}}, {}, "Jump", "Kit Jump 1"},
      {"second jump", "Jump", {{"jumpNumber", 2}}, {}, "Jump", "Kit Jump 2"},
      {"third jump", "Jump", {{"jumpNumber", 3}}, {}, "Jump", "Kit Jump 3"},
      {"double jump", "DoubleJump", {}, {}, "DoubleJump", "Kit Flip"},
      {"falling", "Falling", {}, {{"grounded", false}}, "Falling", "Kit Fall"},
      {"climbing, left arm", "Climbing", {{"climbState", 1}, {"armToClimbWith", 1}, {"climbSpeedVertical", 1}}, {},
       "Climbing", "Kit Climb Left Arm"},
      {"climbing, right arm", "Climbing", {{"climbState", 1}, {"armToClimbWith", 2}, {"climbSpeedVertical", 1}}, {},
       "Climbing", "Kit Climb Right Arm"},
      {"climbing along, right", "Climbing", {{"climbState", 2}, {"climbSpeedHorizontal", 1}}, {},
       "Climbing Sideways", "Kit Climb Right"},
      {"climbing along, left", "Climbing", {{"climbState", 2}, {"climbSpeedHorizontal", -1}}, {},
       "Climbing Sideways", "Kit Climb Left"},
      {"pulling up", "Climbing", {{"climbState", 0}}, {}, "Pull Up", "Kit Pull Up"},
      {"turning back onto a ladder", "", {}, {{"turnBack", true}}, "Turn Back", "Kit Turn Back"},
      {"on a wall", "WallJump", {{"wallState", 1}}, {}, "WallJump", "Kit Wall Slide"},
      {"jumping off a wall", "WallJump", {{"wallState", 3}}, {}, "WallJump", "Kit Wall Jump"},
      {"floating", "Swimming", {{"swimState", 0}}, {}, "Swimming", "Kit Swim Idle"},
      {"swimming", "Swimming", {{"swimState", 1}}, {}, "Swimming", "Kit Swim Stroke"},
      {"first attack", "Attack", {{"attackState", 0}, {"attackNumber", 1}}, {{"grounded", true}}, "Attack",
       "Kit Attack 1"},
      {"second attack", "Attack", {{"attackState", 0}, {"attackNumber", 2}}, {{"grounded", true}}, "Attack",
       "Kit Attack 2"},
      {"third attack", "Attack", {{"attackState", 0}, {"attackNumber", 3}}, {{"grounded", true}}, "Attack",
       "Kit Attack 3"},
      {"air attack", "Attack", {{"attackState", 1}, {"attackNumber", 1}}, {{"grounded", false}}, "Air Attack",
       "Kit Air Attack"},
  };
  // The controller is shared by all rows and only read here. The world, object and animator are
  // made anew for each row, so no parameter or state carries over to the next.
  const auto controller = demo::KitAnimator();
  for (const Case& c : cases) {
    engine::testing::TestWorld tw(1.0 / 60.0);
    engine::GameObject& go = engine::GameObject::Create("Figure");
    engine::Animator& a = go.AddComponent<engine::Animator>(controller);
    tw.Step(2);
    // Parameters go in before the cross-fade, so the state is entered with its final values. The
    // rows for climbing along and pulling up rely on this: they enter "Climbing", and climbState
    // alone must lead on to "Climbing Sideways" or "Pull Up".
    for (const Param& p : c.floats) a.SetFloat(p.name, p.value);
    for (const auto& [name, on] : c.bools) a.SetBool(name, on);
    // An empty name is false here, and such rows must reach their state from "Movement" through
    // parameters and transitions alone.
    if (*c.playedBy) a.CrossFade(c.playedBy, 0);
    const engine::AnimatorState* state = controller->layer(0).FindState(c.state);
    // The state is dereferenced below, so a name missing from layer 0 has to end the test here.
    ASSERT_NE(state, nullptr) << c.state;
    // Within a short cross-fade of the parameters' change.
    EXPECT_TRUE(tw.StepUntil([&] { return a.GetCurrentAnimatorStateInfo(0).IsName(c.state); }, 20)) << c.what;
    // Checks the clip as well as the state, since one state serves several rows: "Movement" must
    // give idle, walk or run depending on speed.
    EXPECT_EQ(DominantClip(a, *state), c.clip) << c.what;
  }
}

TEST(KitAnimator, TheClimbingClipStandsStillWithoutClimbSpeedAndRunsBackwardsGoingDown) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  engine::GameObject& go = engine::GameObject::Create("Figure");
  engine::Animator& a = go.AddComponent<engine::Animator>(demo::KitAnimator());
  tw.Step(2);
  a.SetFloat("climbState", 1);
  a.SetFloat("armToClimbWith", 1);
  a.CrossFade("Climbing", 0);
  // Returns how far the clip moves in ten frames at the given climb speed, with a negative result
  // for backwards. The single step before the first reading lets the new speed take effect, so the
  // baseline does not include a frame at the old one.
  auto timeAfter = [&](float climbSpeed) {
    a.SetFloat("climbSpeedVertical", climbSpeed);
    tw.Step();
    const float before = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
    tw.Step(10);
    return a.GetCurrentAnimatorStateInfo(0).normalizedTime - before;
  };
  // The order matters: each call runs eleven frames, so the forward run builds up the clip time
  // that the last, backward run then takes off again.
  EXPECT_GT(timeAfter(1), 0.05f);
  EXPECT_NEAR(timeAfter(0), 0, 1e-4f);
  EXPECT_LT(timeAfter(-1), -0.05f);
}

TEST(KitAnimator, TheDemoCharacterIsAFigureWhoseBonesMoveWhenItWalks) {
  DemoRig rig;
  auto* skin = rig.kit->gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr) << "no figure";
  rig.PlaceAt(demo::spot::openGround);
  ASSERT_NE(rig.kit->animator, nullptr);
  // Held by value, so the later comparison is against the standing pose and not against matrices
  // that have since been updated.
  const std::vector<engine::Matrix4x4> standing = rig.kit->animator->boneMatrices();
  rig.Key(engine::KeyCode::W, true);
  rig.tw.Step(40);
  // Standing and walking share the state "Movement", so the state name cannot show that the figure
  // walks; only the changed bone matrices can.
  EXPECT_TRUE(rig.kit->animator->GetCurrentAnimatorStateInfo(0).IsName("Movement"));
  EXPECT_NE(rig.kit->animator->boneMatrices(), standing) << "the legs did not move";
}

}  // namespace
}  // namespace character_kit::testing
