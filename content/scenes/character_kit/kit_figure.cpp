/*
 * Gives the player a visible humanoid body, a set of keyframed clips and the state machine that
 * picks between them. Clips are built once from bone angles and shared; KitAnimator places them in
 * states, some directly and some through blend trees driven by a float parameter. AddKitFigure
 * attaches the skin and hands the controller to an Animator on the same object. From then on the
 * parameters and state names are the contract with the controlling code: several states have no
 * transition leading in, so they must be played by name. Renaming a state or parameter here breaks
 * that link.
 */
#include "content/scenes/character_kit/kit_figure.h"

#include <initializer_list>
#include <utility>

#include "content/figures/clip_builder.h"
#include "content/figures/humanoid.h"
#include "content/figures/humanoid_motions.h"
#include "engine/anim/animator.h"
#include "engine/anim/blend_tree.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace character_kit::demo {

using figures::ClipBuilder;
using namespace figures;  // the bone names

namespace {

using Mode = engine::AnimatorConditionMode;

// Key times are fractions of the clip and angles are degrees, as in the other clips here. At time
// 0 the upper arm's angle has the opposite sign to the leg's on its side, which gives the
// counter-swing of a natural walk.
engine::AnimationClipPtr Walk() {
  ClipBuilder c("Kit Walk", 1.0f, true);
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -25}, {0.5f, 20}});
  c.Gait(kLeftLowerLeg, kRightLowerLeg, {{0, 5}, {0.2f, 10}, {0.65f, 55}, {0.85f, 20}});
  c.Gait(kLeftFoot, kRightFoot, {{0, -8}, {0.5f, 15}});
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, 18, 0, kArmOut}, {0.5f, -18, 0, kArmOut}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -15}});
  c.Bone(kSpine, {{0, 3}});
  // Two dips and two rises in one cycle, one for each footfall.
  c.Hips({{0, 0, -0.02f}, {0.25f, 0, 0.015f}, {0.5f, 0, -0.02f}, {0.75f, 0, 0.015f}});
  return c.Build();
}

// Low on bent knees; `step` > 0 walks.
engine::AnimationClipPtr Crouch(const char* name, float step) {
  // One recipe serves both crouches. With step 0 the thighs drift between -75 and -60 degrees;
  // with step 1 they swing from -90 to -45, and the arms from -10 to -40.
  ClipBuilder c(name, 1.0f, true);
  c.Hips({{0, 0, -0.42f}, {0.25f, 0, -0.4f}, {0.5f, 0, -0.42f}, {0.75f, 0, -0.4f}});
  c.Bone(kSpine, {{0, 28}});
  // Takes back most of the 28 degree spine lean, so the face still looks ahead.
  c.Bone(kHead, {{0, -20}});
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -75 - 15 * step}, {0.5f, -60 + 15 * step}});
  c.Gait(kLeftLowerLeg, kRightLowerLeg, {{0, 115}, {0.5f, 105 + 10 * step}});
  c.Pair(kLeftFoot, kRightFoot, {{0, -35}});
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, -25 + 15 * step, 0, -12}, {0.5f, -25 - 15 * step, 0, -12}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -50}});
  return c.Build();
}

// The combo's jumps grow: a hop, a split leap, and a twisting leap with the arms high.
engine::AnimationClipPtr Jump(int number) {
  // Numbers other than 1 and 2 fall through to the third jump.
  if (number == 1) {
    ClipBuilder c("Kit Jump 1", 0.45f, false);
    c.Hips({{0, 0, -0.1f}, {0.3f, 0, 0.04f}, {1, 0, 0.05f}});
    c.Bone(kSpine, {{0, 18}, {0.3f, -4}, {1, 6}});
    c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -40}, {0.3f, 10}, {1, -45}});
    c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 70}, {0.3f, 8}, {1, 70}});
    c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 40, 0, kArmOut}, {0.3f, -120, 0, -15}, {1, -60, 0, -25}});
    c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -20}});
    return c.Build();
  }
  if (number == 2) {
    ClipBuilder c("Kit Jump 2", 0.55f, false);
    c.Hips({{0, 0, -0.1f}, {0.4f, 0, 0.08f}, {1, 0, 0.05f}});
    // The legs are keyed one by one, not as a pair, because the split needs them apart: -80
    // against 45 degrees at 0.4.
    c.Bone(kLeftUpperLeg, {{0, -40}, {0.4f, -80}, {1, -40}});
    c.Bone(kLeftLowerLeg, {{0, 60}, {0.4f, 5}, {1, 60}});
    c.Bone(kRightUpperLeg, {{0, -30}, {0.4f, 45}, {1, -20}});
    c.Bone(kRightLowerLeg, {{0, 60}, {0.4f, 20}, {1, 50}});
    c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 30, 0, -20}, {0.4f, -40, 0, -80}, {1, -80, 0, -40}});
    c.Bone(kSpine, {{0, 12}, {0.4f, -6}, {1, 8}});
    return c.Build();
  }
  ClipBuilder c("Kit Jump 3", 0.8f, false);
  // A full turn that ends on 360, the heading it began with, so the body does not finish facing
  // elsewhere. The fast part, 320 degrees, lies between 0.15 and 0.7, about 0.44 s of the 0.8 s
  // clip.
  c.Bone(kHips, {{0, 0, 0}, {0.15f, 0, 20}, {0.7f, 0, 340}, {1, 0, 360}});
  c.Hips({{0, 0, -0.12f}, {0.3f, 0, 0.06f}, {1, 0, 0.04f}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 30, 0, kArmOut}, {0.25f, -170, 0, -10}, {0.8f, -165, 0, -15}, {1, -90, 0, -30}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -20}, {0.25f, -5}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -40}, {0.25f, 5}, {0.8f, -10}, {1, -40}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 70}, {0.25f, 10}, {0.8f, 30}, {1, 60}});
  return c.Build();
}

// Up a ladder hand over hand; `left` says which arm reaches first.
engine::AnimationClipPtr Climb(bool left) {
  ClipBuilder c(left ? "Kit Climb Left Arm" : "Kit Climb Right Arm", 0.8f, true);
  const int a = left ? kLeftUpperArm : kRightUpperArm, b = left ? kRightUpperArm : kLeftUpperArm;
  const int la = left ? kLeftLowerArm : kRightLowerArm, lb = left ? kRightLowerArm : kLeftLowerArm;
  // Each arm works with the opposite leg: when the left arm leads, so does the right leg. Swapping
  // both sides together is what mirrors the clip.
  const int ta = left ? kRightUpperLeg : kLeftUpperLeg, tb = left ? kLeftUpperLeg : kRightUpperLeg;
  const int ka = left ? kRightLowerLeg : kLeftLowerLeg, kb = left ? kLeftLowerLeg : kRightLowerLeg;
  c.Gait(a, b, {{0, -175, 0, 0}, {0.5f, -110, 0, 0}});
  c.Gait(la, lb, {{0, -10}, {0.5f, -85}});
  c.Gait(ta, tb, {{0, -70}, {0.5f, -15}});
  c.Gait(ka, kb, {{0, 100}, {0.5f, 25}});
  c.Bone(kHead, {{0, -12}});
  c.Hips({{0, 0, 0, -0.06f}});
  return c.Build();
}

// Along a wall: `side` -1 left, +1 right, 0 holding on.
engine::AnimationClipPtr ClimbSideways(const char* name, float side) {
  ClipBuilder c(name, 0.8f, true);
  const float s = side;
  // With side 0 both keys are equal, so the limbs hold still. With side 1 the left arm goes from
  // -40 to -10 while the right goes from 10 to 40; side -1 runs the same swing in reverse order.
  c.Bone(kLeftUpperArm, {{0, -150, 0, -25 - 15 * s}, {0.5f, -150, 0, -25 + 15 * s}});
  c.Bone(kRightUpperArm, {{0, -150, 0, 25 - 15 * s}, {0.5f, -150, 0, 25 + 15 * s}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -30}});
  c.Bone(kLeftUpperLeg, {{0, -35, 0, -10 - 10 * s}, {0.5f, -35, 0, -10 + 10 * s}});
  c.Bone(kRightUpperLeg, {{0, -35, 0, 10 - 10 * s}, {0.5f, -35, 0, 10 + 10 * s}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 60}});
  c.Bone(kHead, {{0, -10, 15 * s}});
  c.Hips({{0, 0, 0, -0.06f}});
  return c.Build();
}

engine::AnimationClipPtr PullUp() {
  // Arms from overhead to pressing down on the top, a knee coming up onto it.
  ClipBuilder c("Kit Pull Up", 1.0f, false);
  // Ends with the arms nearly at rest, since the Pull Up state fades into Movement when this clip
  // is over.
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -170, 0, -10}, {0.5f, -60, 0, -20}, {1, 10, 0, kArmOut}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -10}, {0.5f, -90}, {1, -15}});
  c.Bone(kLeftUpperLeg, {{0, -10}, {0.6f, -95}, {1, -10}});
  c.Bone(kLeftLowerLeg, {{0, 20}, {0.6f, 120}, {1, 10}});
  c.Bone(kRightUpperLeg, {{0, 5}, {0.7f, -40}, {1, 0}});
  c.Bone(kSpine, {{0, 0}, {0.5f, 35}, {1, 5}});
  c.Bone(kHead, {{0, -15}, {0.5f, 10}, {1, 0}});
  return c.Build();
}

engine::AnimationClipPtr TurnBack() {
  // Crouched at the edge, reaching down and round for the ladder's top.
  ClipBuilder c("Kit Turn Back", 0.5f, false);
  // Finishes in its lowest pose instead of standing up again, because the Turn Back state leads on
  // to Climbing.
  c.Hips({{0, 0, -0.1f}, {1, 0, -0.35f}});
  c.Bone(kSpine, {{0, 10}, {1, 40}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -30}, {1, -80}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 40}, {1, 110}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 0, 0, kArmOut}, {1, -70, 0, -20}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -20}, {1, -10}});
  return c.Build();
}

// The swimmer lies along its up axis (the kit pitches the body), so "overhead" is ahead.
engine::AnimationClipPtr SwimIdle() {
  ClipBuilder c("Kit Swim Idle", 2.0f, true);
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -100, 0, -60}, {0.5f, -100, 0, -35}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -30}, {0.5f, -50}});
  // The legs alternate here, unlike the stroke, whose legs kick together.
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -20}, {0.5f, 10}});
  c.Gait(kLeftLowerLeg, kRightLowerLeg, {{0, 40}, {0.5f, 15}});
  c.Bone(kHead, {{0, -30}});
  return c.Build();
}

engine::AnimationClipPtr SwimStroke() {
  // A breaststroke: arms ahead, out round to the chest; a frog kick behind.
  ClipBuilder c("Kit Swim Stroke", 1.0f, true);
  c.Pair(kLeftUpperArm, kRightUpperArm,
         {{0, -175, 0, -5}, {0.35f, -110, 0, -80}, {0.6f, -40, 0, -30}, {0.8f, -150, 0, -10}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -5}, {0.35f, -20}, {0.6f, -120}, {0.8f, -40}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, 0, 0, 0}, {0.5f, -40, 0, -25}, {0.7f, -5, 0, -35}, {0.9f, 0, 0, 0}});
  // The knees fold to 110 degrees at 0.5 and snap out to 20 by 0.7, which makes the kick.
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 5}, {0.5f, 110}, {0.7f, 20}, {0.9f, 5}});
  c.Bone(kHead, {{0, -35}, {0.6f, -50}});
  return c.Build();
}

engine::AnimationClipPtr Punch(bool right) {
  ClipBuilder c(right ? "Kit Attack 1" : "Kit Attack 2", 0.35f, false);
  const int arm = right ? kRightUpperArm : kLeftUpperArm, fore = right ? kRightLowerArm : kLeftLowerArm;
  const int other = right ? kLeftUpperArm : kRightUpperArm, otherFore = right ? kLeftLowerArm : kRightLowerArm;
  // The chest turns with the punching side, so the sign flips with the arm.
  const float twist = right ? -30.0f : 30.0f;
  // The blow lands at 0.4 of 0.35 s, about 0.14 s in, when the forearm is also nearly straight;
  // the rest of the clip draws it back.
  c.Bone(arm, {{0, 10, 0, 0}, {0.4f, -90, 0, 0}, {1, 10, 0, 0}});
  c.Bone(fore, {{0, -110}, {0.4f, -5}, {1, -90}});
  c.Bone(other, {{0, -40}, {1, -20}});
  c.Bone(otherFore, {{0, -110}});
  c.Bone(kChest, {{0, 0, 0}, {0.4f, 0, twist}, {1, 0, 0}});
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -15}, {0.5f, 10}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 20}});
  c.Hips({{0, 0, -0.06f}});
  return c.Build();
}

engine::AnimationClipPtr Kick() {
  ClipBuilder c("Kit Attack 3", 0.5f, false);
  c.Bone(kRightUpperLeg, {{0, 0}, {0.4f, -100}, {1, 0}});
  c.Bone(kRightLowerLeg, {{0, 60}, {0.4f, 5}, {1, 20}});
  c.Bone(kLeftLowerLeg, {{0, 20}});
  // The trunk leans back as the leg comes up to balance the kick, both peaking at 0.4.
  c.Bone(kSpine, {{0, 0}, {0.4f, -15}, {1, 0}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -30, 0, -30}, {0.4f, -10, 0, -60}, {1, -20, 0, -20}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -80}});
  return c.Build();
}

engine::AnimationClipPtr AirAttack() {
  // A spinning kick in the air.
  ClipBuilder c("Kit Air Attack", 0.5f, false);
  // The spin is complete at 0.8, that is after 0.4 s, and the heading is then held to the end.
  c.Bone(kHips, {{0, 0, 0}, {0.8f, 0, 360}, {1, 0, 360}});
  c.Bone(kRightUpperLeg, {{0, -30, 0, 10}, {0.3f, -90, 0, 40}, {1, -30}});
  c.Bone(kRightLowerLeg, {{0, 60}, {0.3f, 5}, {1, 50}});
  c.Bone(kLeftUpperLeg, {{0, -50}});
  c.Bone(kLeftLowerLeg, {{0, 90}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -40, 0, -60}, {0.5f, -20, 0, -80}, {1, -40, 0, -40}});
  return c.Build();
}

// Builds a blend along one parameter, where each clip is at full strength at its own threshold.
// Children are added in the order given, and the calls below list them with rising thresholds.
engine::BlendTreePtr Tree(const char* parameter,
                          std::initializer_list<std::pair<float, engine::AnimationClipPtr>> children) {
  auto tree = std::make_shared<engine::BlendTree>(parameter);
  for (const auto& [threshold, clip] : children) tree->Add(threshold, clip);
  return tree;
}

// The kit plays "Attack" for every attack; one in the air is the air attack.
class AirOrGroundAttack final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) override {
    // Runs on entering Attack and moves straight on to the air clip from its start, in the same
    // layer. Air Attack does not carry this behaviour, so the redirect cannot repeat itself.
    if (animator.GetFloat("attackState") == 1) animator.Play("Air Attack", layer, 0);
  }
};

}  // namespace

// The local static is filled on the first call and shared after that, so further figures reuse the
// same clips. Callers get a const reference and cannot swap a clip for everyone else.
const KitClips& Clips() {
  static const KitClips clips = [] {
    KitClips k;
    k.idle = IdleClip("Kit Idle", 0);
    k.walk = Walk();
    k.run = StrideClip("Kit Run", 0.6f, 1, {.spineLean = 12});
    k.crouchIdle = Crouch("Kit Crouch", 0);
    k.crouchWalk = Crouch("Kit Crouch Walk", 1);
    k.jump1 = Jump(1);
    k.jump2 = Jump(2);
    k.jump3 = Jump(3);
    k.flip = FlipClip("Kit Flip", {});
    k.fall = FallClip("Kit Fall", 0);
    k.climbLeftArm = Climb(true);
    k.climbRightArm = Climb(false);
    k.climbLeft = ClimbSideways("Kit Climb Left", -1);
    k.climbHold = ClimbSideways("Kit Climb Hold", 0);
    k.climbRight = ClimbSideways("Kit Climb Right", 1);
    k.pullUp = PullUp();
    k.turnBack = TurnBack();
    k.wallSlide = WallClingClip("Kit Wall Slide", {});
    k.wallJump = WallJumpClip("Kit Wall Jump", false);
    k.swimIdle = SwimIdle();
    k.swimStroke = SwimStroke();
    k.attack1 = Punch(true);
    k.attack2 = Punch(false);
    k.attack3 = Kick();
    k.airAttack = AirAttack();
    return k;
  }();
  return clips;
}

// Makes a new controller on each call, though all of them point at the same clips. Parameters come
// first, then states, then the transitions that refer to both.
std::shared_ptr<engine::AnimatorController> KitAnimator() {
  const KitClips& k = Clips();
  auto c = std::make_shared<engine::AnimatorController>("KitCharacter");
  for (const char* f : {"jumpNumber", "attackState", "attackNumber", "speed", "wallState", "armToClimbWith",
                        "climbSpeedVertical", "climbSpeedHorizontal", "climbState", "swimState"})
    c->AddFloat(f);
  for (const char* b : {"crouch", "grounded", "turnBack"}) c->AddBool(b);
  engine::AnimatorControllerLayer& layer = c->layer(0);

  engine::AnimatorState& movement = layer.AddState("Movement");
  // A speed of 8.5 lies halfway between walk and run. Changing the movement speeds without these
  // thresholds would make the feet slide.
  movement.blendTree = Tree("speed", {{0, k.idle}, {6, k.walk}, {11, k.run}});
  engine::AnimatorState& crouching = layer.AddState("Crouching");
  crouching.blendTree = Tree("speed", {{0, k.crouchIdle}, {2.5f, k.crouchWalk}});
  engine::AnimatorState& jump = layer.AddState("Jump");
  jump.blendTree = Tree("jumpNumber", {{1, k.jump1}, {2, k.jump2}, {3, k.jump3}});
  engine::AnimatorState& flip = layer.AddState("DoubleJump", k.flip);
  engine::AnimatorState& falling = layer.AddState("Falling", k.fall);
  engine::AnimatorState& wall = layer.AddState("WallJump");
  // Each clip covers two neighbouring values, so 1 and 2 both show the slide, and 3 and 4 both
  // show the jump off.
  wall.blendTree = Tree("wallState", {{1, k.wallSlide}, {2, k.wallSlide}, {3, k.wallJump}, {4, k.wallJump}});
  engine::AnimatorState& attack = layer.AddState("Attack");
  attack.blendTree = Tree("attackNumber", {{1, k.attack1}, {2, k.attack2}, {3, k.attack3}});
  attack.AddBehaviour<AirOrGroundAttack>();
  engine::AnimatorState& airAttack = layer.AddState("Air Attack", k.airAttack);
  // Climbing a ladder hand over hand, led by the arm the kit chose; still while
  // the climb speed is 0 and backwards climbing down.
  engine::AnimatorState& climbing = layer.AddState("Climbing");
  climbing.blendTree = Tree("armToClimbWith", {{1, k.climbLeftArm}, {2, k.climbRightArm}});
  climbing.speedParameter = "climbSpeedVertical";
  engine::AnimatorState& sideways = layer.AddState("Climbing Sideways");
  sideways.blendTree = Tree("climbSpeedHorizontal", {{-1, k.climbLeft}, {0, k.climbHold}, {1, k.climbRight}});
  engine::AnimatorState& pullUp = layer.AddState("Pull Up", k.pullUp);
  engine::AnimatorState& turnBack = layer.AddState("Turn Back", k.turnBack);
  engine::AnimatorState& swimming = layer.AddState("Swimming");
  swimming.blendTree = Tree("swimState", {{0, k.swimIdle}, {1, k.swimStroke}});

  // The 0 is a filler: a condition on a bool tests the flag and has no threshold.
  movement.AddTransition(crouching).AddCondition(Mode::If, 0, "crouch").SetDuration(0.15f);
  crouching.AddTransition(movement).AddCondition(Mode::IfNot, 0, "crouch").SetDuration(0.15f);
  // Exit time 1 lets the leap play out before the fall pose. A landing during the jump therefore
  // passes through Falling on its way to Movement, unless code plays another state first.
  for (engine::AnimatorState* s : {&jump, &flip}) s->AddTransition(falling).SetExitTime(1).SetDuration(0.15f);
  falling.AddTransition(movement).AddCondition(Mode::If, 0, "grounded").SetDuration(0.1f);
  // Both exits wait for the end of the clip, and grounded then picks exactly one of them, so an
  // attack is not cut short by landing.
  for (engine::AnimatorState* s : {&attack, &airAttack}) {
    s->AddTransition(movement).AddCondition(Mode::If, 0, "grounded").SetExitTime(1).SetDuration(0.15f);
    s->AddTransition(falling).AddCondition(Mode::IfNot, 0, "grounded").SetExitTime(1).SetDuration(0.15f);
  }
  // The kit sets "climbState" 0 for a pull-up and |H| + 1 along a wall.
  climbing.AddTransition(pullUp).AddCondition(Mode::Less, 0.5f, "climbState").SetDuration(0.1f);
  // Full sideways input gives 2 and goes sideways; no input gives 1 and stays on the ladder clip.
  // An input of 0.5 gives exactly 1.5, which meets neither this test nor the one leading back, so
  // the state is kept.
  climbing.AddTransition(sideways).AddCondition(Mode::Greater, 1.5f, "climbState").SetDuration(0.2f);
  // The lower bound matters: a pull-up's 0 is also below 1.5, and without it that value would
  // match the way back to Climbing as well as the pull-up.
  sideways.AddTransition(climbing)
      .AddCondition(Mode::Less, 1.5f, "climbState")
      .AddCondition(Mode::Greater, 0.5f, "climbState")
      .SetDuration(0.2f);
  sideways.AddTransition(pullUp).AddCondition(Mode::Less, 0.5f, "climbState").SetDuration(0.1f);
  pullUp.AddTransition(movement).SetExitTime(1).SetDuration(0.15f);
  // Can interrupt whichever state is playing. While the flag stays true the condition keeps
  // holding, so re-entry is forbidden; otherwise the clip would restart over and over.
  layer.AddAnyStateTransition(turnBack).AddCondition(Mode::If, 0, "turnBack").SetDuration(0.1f).canTransitionToSelf =
      false;
  // Clearing the flag is the way out into the climb, so code that sets turnBack must also reset
  // it.
  turnBack.AddTransition(climbing).AddCondition(Mode::IfNot, 0, "turnBack").SetDuration(0.2f);
  layer.defaultState = &movement;
  return c;
}

// Returns the skin's renderer so the caller can tint or hide it later.
engine::SkinnedMeshRenderer& AddKitFigure(engine::GameObject& player, const engine::Color& shirt) {
  auto material = figures::ShirtMaterial(nullptr);
  material->SetColor(shirt);
  engine::SkinnedMeshRenderer& body = figures::AddBody(player, material, 1);
  auto* animator = player.GetComponent<engine::Animator>();
  // An Animator already on the object is kept with the controller it has; a new one gets the kit's
  // controller. The skeleton is set in both cases, so the clips' bones have something to move.
  if (!animator) animator = &player.AddComponent<engine::Animator>(KitAnimator());
  animator->SetSkeleton(figures::HumanoidSkeleton());
  return body;
}

}  // namespace character_kit::demo
