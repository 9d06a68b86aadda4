/*
 * Makes the runner's whole set of clips once and hands out the same set from then on. Runner()
 * calls Make() on first use, which fills the set partly from the shared humanoid motions with the
 * runner's own style values, and partly from the local functions here, which key their poses
 * directly. Some clips are meant to meet: the slide's start ends in the pose its loop begins with,
 * and the two travelling clips move at nearly the same speed, so their keys and lengths should be
 * changed together.
 */
#include "content/figures/runner_clips.h"

#include "content/figures/clip_builder.h"
#include "content/figures/humanoid.h"
#include "content/figures/humanoid_motions.h"

namespace figures {

namespace {

// The runners' stride grows with the speed: the trunk leans further and twists.
engine::AnimationClipPtr RunCycle(const char* name, float seconds, float amount) {
  // Lean follows the amount: a jog at 0.6 leans 6 degrees and a dash at 1.25 leans 12.5. The
  // forearm pump stays at 15 whatever the speed.
  return StrideClip(name, seconds, amount, {.spineLean = 10 * amount, .forearmPump = 15, .trunkTwist = true});
}

engine::AnimationClipPtr JumpStart() {
  // Down into the take-off, out through it, and tucked on the way up.
  ClipBuilder c("Jump Start", 0.45f, false);
  // The push lasts until 0.3, about 0.135 seconds in: the hips go from 0.14 below standing to 0.04
  // above while both legs straighten.
  c.Hips({{0, 0, -0.14f}, {0.3f, 0, 0.04f}, {1, 0, 0.06f}});
  c.Bone(kSpine, {{0, 22}, {0.3f, -4}, {1, 8}});
  // The legs are keyed apart because they part after the push, the left knee drawn up to -75 while
  // the right stays at -20.
  c.Bone(kLeftUpperLeg, {{0, -45}, {0.3f, 12}, {1, -75}});
  c.Bone(kLeftLowerLeg, {{0, 75}, {0.3f, 8}, {1, 95}});
  c.Bone(kRightUpperLeg, {{0, -40}, {0.3f, 18}, {1, -20}});
  c.Bone(kRightLowerLeg, {{0, 70}, {0.3f, 10}, {1, 55}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 45, 0, kArmOut}, {0.3f, -150, 0, -15}, {1, -125, 0, -25}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -20}, {0.3f, -15}, {1, -35}});
  c.Bone(kHead, {{0, 10}, {0.3f, -12}, {1, -5}});
  return c.Build();
}

engine::AnimationClipPtr Landing() {
  ClipBuilder c("Landing", 0.22f, false);
  // The clip opens at its deepest crouch, with no keys for sinking into it, so it suits the moment
  // of touching down.
  c.Hips({{0, 0, -0.16f}, {1, 0, -0.03f}});
  c.Bone(kSpine, {{0, 25}, {1, 10}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -55}, {1, -20}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 90}, {1, 30}});
  // The foot undoes the leg's bend to keep the sole nearly level: -55 + 90 - 30 leaves 5 degrees
  // at the start, and -20 + 30 - 8 leaves 2 at the end. Change the thigh or knee keys and this
  // needs to follow.
  c.Pair(kLeftFoot, kRightFoot, {{0, -30}, {1, -8}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -40, 0, -30}, {1, 10, 0, kArmOut}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -40}, {1, -60}});
  return c.Build();
}

// A feet-first slide: the trunk leans well back, the leading leg straight, the other tucked.
engine::AnimationClipPtr Slide(bool start) {
  // The start plays once in 0.2 seconds; the slide itself loops until something else takes over.
  ClipBuilder c(start ? "Slide Start" : "Slide", start ? 0.2f : 0.6f, !start);
  if (start) {
    // The last keys of this branch match the first keys of the loop below for the hips, spine,
    // head, upper arms and the leg bones both write. Changing one side alone makes a jump where
    // the clips meet.
    c.Bone(kHips, {{0, -10}, {1, -62}});
    c.Hips({{0, 0, -0.1f}, {1, 0, -0.5f}});
    c.Bone(kLeftUpperLeg, {{0, -20}, {1, -5}});
    c.Bone(kRightUpperLeg, {{0, -10}, {1, 35}});
    c.Bone(kRightLowerLeg, {{0, 40}, {1, 95}});
    c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 10, 0, kArmOut}, {1, -40, 0, -55}});
    c.Bone(kSpine, {{0, 10}, {1, 15}});
    c.Bone(kHead, {{0, 0}, {1, 40}});
  } else {
    // Child bones add to this backward lean. The straight left leg ends at -62 - 5 = -67 degrees,
    // 23 short of level, while spine and head bring the face back to -62 + 15 + 40 = -7, looking
    // ahead.
    c.Bone(kHips, {{0, -62}, {0.5f, -60}});
    c.Hips({{0, 0, -0.5f}, {0.5f, 0, -0.49f}});
    c.Bone(kLeftUpperLeg, {{0, -5}});
    c.Bone(kLeftFoot, {{0, 20}});
    c.Bone(kRightUpperLeg, {{0, 35}});
    c.Bone(kRightLowerLeg, {{0, 95}});
    c.Bone(kLeftUpperArm, {{0, -40, 0, -55}, {0.5f, -35, 0, -60}});
    // The right arm is written by hand so the two can sway unevenly. Its sideways angle has the
    // opposite sign to the left's: 55 here is the mirror of -55, which Pair took care of in the
    // start clip.
    c.Bone(kRightUpperArm, {{0, -40, 0, 55}, {0.5f, -45, 0, 50}});
    c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -30}});
    c.Bone(kSpine, {{0, 15}});
    c.Bone(kHead, {{0, 40}, {0.5f, 38}});
  }
  return c.Build();
}

engine::AnimationClipPtr Ladder() {
  ClipBuilder c("Ladder", 0.8f, true);
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, -165, 0, -10}, {0.5f, -105, 0, -15}});
  c.Gait(kLeftLowerArm, kRightLowerArm, {{0, -15}, {0.5f, -85}});
  // Thighs and arms are phased so that opposite limbs reach together: at 0 the left arm is at its
  // highest, -165, while the left thigh hangs at -15 and the right knee is the raised one.
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -15}, {0.5f, -65}});
  c.Gait(kLeftLowerLeg, kRightLowerLeg, {{0, 25}, {0.5f, 95}});
  c.Bone(kHead, {{0, -12}});
  c.Hips({{0, 0, 0, -0.05f}});
  return c.Build();
}

engine::AnimationClipPtr Rope() {
  // Hand over hand, the legs clamped round the rope.
  ClipBuilder c("Rope", 1.0f, true);
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, -175, 0, 8}, {0.5f, -140, 0, 12}});
  c.Gait(kLeftLowerArm, kRightLowerArm, {{0, -10}, {0.5f, -65}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -35, 0, 6}, {0.5f, -25, 0, 6}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 55}, {0.5f, 40}});
  c.Bone(kHead, {{0, -15}});
  c.Hips({{0, 0, 0}, {0.5f, 0, 0.04f}});
  return c.Build();
}

engine::AnimationClipPtr FirePole() {
  // Sliding down: hands above, knees round the pole.
  ClipBuilder c("Fire Pole", 0.6f, true);
  // Both sideways angles turn the arms inwards to the pole, though their signs differ: for a left
  // arm positive is inwards, for a right arm negative.
  c.Bone(kLeftUpperArm, {{0, -160, 0, 12}});
  c.Bone(kRightUpperArm, {{0, -120, 0, -10}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -30}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -45, 0, 8}, {0.5f, -40, 0, 8}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 60}});
  c.Bone(kHead, {{0, 10}});
  return c.Build();
}

engine::AnimationClipPtr DancePole() {
  // Spinning round the pole on one hand, one leg swung out.
  ClipBuilder c("Dance Pole", 1.0f, true);
  // The key at 1 is needed although the clip loops: 360 is the same direction as 0, so the spin
  // carries on over the seam instead of turning back from 180.
  c.Bone(kHips, {{0, 0, 0}, {0.5f, 0, 180}, {1, 0, 360}});
  c.Bone(kRightUpperArm, {{0, -165, 0, -20}});
  c.Bone(kLeftUpperArm, {{0, -20, 0, -80}, {0.5f, -30, 0, -70}});
  c.Bone(kRightUpperLeg, {{0, -60, 0, 20}});
  c.Bone(kRightLowerLeg, {{0, 80}});
  c.Bone(kLeftUpperLeg, {{0, 10, 0, -35}, {0.5f, 5, 0, -45}});
  c.Bone(kSpine, {{0, 0, 0, 12}});
  return c.Build();
}

engine::AnimationClipPtr Zipline() {
  ClipBuilder c("Zipline", 1.2f, true);
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -172, 0, 10}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -8}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -55}, {0.5f, -40}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 65}, {0.5f, 45}});
  c.Bone(kSpine, {{0, -8}, {0.5f, -2}});
  c.Bone(kHead, {{0, -10}});
  return c.Build();
}

engine::AnimationClipPtr SwingLoop() {
  // Not timed: the swing sets the phase from where it is, 0 swung back, 1 swung forward.
  ClipBuilder c("Swing Loop", 1.0f, false);
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -170, 0, 6}, {1, -178, 0, 6}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -5}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, 25}, {0.5f, -20}, {1, -75}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 70}, {0.5f, 35}, {1, 5}});
  c.Bone(kSpine, {{0, -15}, {1, 20}});
  c.Bone(kHead, {{0, -20}, {1, 5}});
  return c.Build();
}

engine::AnimationClipPtr FlipPlatform() {
  // Tumbling forwards over the flipping floor, a roll in a tuck.
  ClipBuilder c("Flip Platform", 0.7f, true);
  c.Bone(kHips, {{0, 0}, {0.5f, 180}, {1, 360}});
  // The hips ride higher when the figure is upside down, -0.05 against -0.25 upright, and are back
  // at the starting height for the loop.
  c.Hips({{0, 0, -0.25f}, {0.5f, 0, -0.05f}, {1, 0, -0.25f}});
  c.Bone(kSpine, {{0, 35}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -110}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 130}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -60, 0, -15}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -80}});
  c.Bone(kHead, {{0, 30}});
  return c.Build();
}

engine::AnimationClipPtr AirBoots() {
  // Riding the boots up: legs together and straight, arms out for balance.
  ClipBuilder c("Air Boots", 0.8f, true);
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -10, 0, -80}, {0.5f, -15, 0, -70}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -15}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, 4, 0, 2}});
  c.Pair(kLeftFoot, kRightFoot, {{0, 25}});
  c.Bone(kSpine, {{0, 6, 0, -3}, {0.5f, 6, 0, 3}});
  c.Bone(kHead, {{0, -10}});
  return c.Build();
}

engine::AnimationClipPtr Celebrate() {
  // Jumping on the spot with both fists up.
  ClipBuilder c("Celebrate", 0.7f, true);
  // The knee and hip keys share their times: bent 45 degrees at the low point, nearly straight at
  // the top of the jump.
  c.Hips({{0, 0, -0.06f}, {0.5f, 0, 0.16f}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -150, 0, -30}, {0.5f, -170, 0, -15}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -50}, {0.5f, -15}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -25}, {0.5f, 5}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 45}, {0.5f, 10}});
  c.Bone(kHead, {{0, -15}});
  return c.Build();
}

engine::AnimationClipPtr Motion() {
  // A vault: a dive forward over an obstacle onto the hands, carried by the clip itself.
  // As quick over the ground as running (about 10 units a second), so a vault costs no time.
  ClipBuilder c("Motion", 0.62f, false);
  // Distance and length set the speed together: 6.5 units in 0.62 seconds is about 10.5 a second.
  // Change one and the other has to change with it.
  c.Travel(6.5f);
  c.Hips({{0, 0, 0}, {0.4f, 0, 0.45f}, {1, 0, 0}});
  c.Bone(kHips, {{0, 0}, {0.4f, 60}, {1, 0}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -20}, {0.4f, -80}, {1, -30}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 30}, {0.4f, 110}, {1, 40}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 20, 0, kArmOut}, {0.4f, -150, 0, -10}, {1, -30, 0, -20}});
  c.Bone(kHead, {{0, 0}, {0.4f, -30}, {1, 0}});
  return c.Build();
}

engine::AnimationClipPtr MotionEnd() {
  ClipBuilder c("Motion End", 0.3f, false);
  // 3.2 units in 0.3 seconds is about 10.7 a second, close to the vault's speed, so the runner
  // does not lurch between the two.
  c.Travel(3.2f);
  c.Hips({{0, 0, -0.12f}, {1, 0, -0.02f}});
  c.Bone(kSpine, {{0, 25}, {1, 10}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -45}, {1, -15}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 80}, {1, 25}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -40, 0, -25}, {1, 20, 0, kArmOut}});
  return c.Build();
}

engine::AnimationClipPtr ArmWave() {
  // A wave through both arms, side to side, with a bounce.
  ClipBuilder c("Dance Wave", 1.6f, true);
  c.Bone(kLeftUpperArm, {{0, 0, 0, -90}, {0.25f, 0, 0, -110}, {0.5f, 0, 0, -90}, {0.75f, 0, 0, -70}});
  c.Bone(kLeftLowerArm, {{0, 0, 0, -30}, {0.25f, 0, 0, 20}, {0.5f, 0, 0, 30}, {0.75f, 0, 0, -20}});
  // The right arm repeats the left's motion a quarter of a cycle, 0.4 seconds, later, with the
  // sign turned for the mirrored side. The left upper arm reaches -110 at 0.25 and the right
  // reaches 110 at 0.5; the forearms follow the same rule.
  c.Bone(kRightUpperArm, {{0, 0, 0, 70}, {0.25f, 0, 0, 90}, {0.5f, 0, 0, 110}, {0.75f, 0, 0, 90}});
  c.Bone(kRightLowerArm, {{0, 0, 0, 20}, {0.25f, 0, 0, 30}, {0.5f, 0, 0, -20}, {0.75f, 0, 0, -30}});
  c.Bone(kChest, {{0, 0, 0, -8}, {0.5f, 0, 0, 8}});
  c.Bone(kHead, {{0, 0, 0, 10}, {0.5f, 0, 0, -10}});
  c.Hips({{0, 0, 0}, {0.125f, 0, -0.06f}, {0.25f, 0, 0}, {0.375f, 0, -0.06f}, {0.5f, 0, 0}, {0.625f, 0, -0.06f},
          {0.75f, 0, 0}, {0.875f, 0, -0.06f}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -10, 0, 6}, {0.125f, -25, 0, 6}, {0.25f, -10, 0, 6}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 15}, {0.125f, 40}, {0.25f, 15}});
  return c.Build();
}

engine::AnimationClipPtr Twist() {
  // Hips one way, shoulders the other, knees low.
  ClipBuilder c("Dance Twist", 1.0f, true);
  c.Bone(kHips, {{0, 0, 35}, {0.5f, 0, -35}});
  // The chest hangs from the hips and inherits their turn, so it must turn further than they do to
  // face the other way: 35 - 45 leaves the shoulders at about -10.
  c.Bone(kChest, {{0, 5, -45}, {0.5f, 5, 45}});
  c.Hips({{0, 0, -0.12f}, {0.25f, 0, -0.2f}, {0.5f, 0, -0.12f}, {0.75f, 0, -0.2f}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -35, 0, 4}, {0.25f, -50, 0, 4}, {0.5f, -35, 0, 4}, {0.75f, -50, 0, 4}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 60}, {0.25f, 85}, {0.5f, 60}, {0.75f, 85}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -40, 0, -45}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -90}, {0.5f, -70}});
  return c.Build();
}

engine::AnimationClipPtr DiscoPoint() {
  // Pointing up across the body and down at the floor, stepping side to side.
  ClipBuilder c("Dance Point", 1.2f, true);
  // Keys repeated at 0.25 and 0.75 hold each point for a quarter of the cycle; the arm swings
  // across in the quarters between, 0.3 seconds each.
  c.Bone(kRightUpperArm, {{0, -170, 0, 20}, {0.25f, -170, 0, 20}, {0.5f, 20, 0, -30}, {0.75f, 20, 0, -30}});
  c.Bone(kRightLowerArm, {{0, -5}});
  c.Bone(kLeftUpperArm, {{0, 0, 0, -15}, {0.5f, -30, 0, -40}});
  c.Bone(kLeftLowerArm, {{0, -100}});
  c.Bone(kHips, {{0, 0, -6, 6}, {0.5f, 0, 6, -6}});
  c.Hips({{0, -0.05f, 0}, {0.25f, 0, -0.04f}, {0.5f, 0.05f, 0}, {0.75f, 0, -0.04f}});
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -5, 0, -15}, {0.25f, -30, 0, -5}, {0.5f, -5, 0, -5}});
  c.Gait(kLeftLowerLeg, kRightLowerLeg, {{0, 5}, {0.25f, 50}, {0.5f, 5}});
  c.Bone(kHead, {{0, 0, 15}, {0.5f, 5, -15}});
  return c.Build();
}

RunnerClips Make() {
  RunnerClips c;
  c.idle = IdleClip("Idle", 3);
  // From jog to dash the cycle shortens as the amount grows. Sprint and dash go above 1, which
  // swings the limbs past the run's angles, so larger amounts should be checked at the knee and
  // arm keys.
  c.jog = RunCycle("Jog", 0.62f, 0.6f);
  c.run = RunCycle("Run", 0.5f, 1.0f);
  c.sprint = RunCycle("Sprint", 0.42f, 1.15f);
  c.dash = RunCycle("Dash", 0.36f, 1.25f);
  c.jumpStart = JumpStart();
  c.fall = FallClip("Fall", 6);
  c.doubleJump = FlipClip("Double Jump", {.armsHoldTuck = true, .headNods = true});
  c.landing = Landing();
  c.wallCling = WallClingClip("Wall Cling", {.spineLean = -6, .hipsBack = 0.08f});
  c.wallJump = WallJumpClip("Wall Jump", true);
  c.slideStart = Slide(true);
  c.slide = Slide(false);
  c.ladder = Ladder();
  c.rope = Rope();
  c.firePole = FirePole();
  c.dancePole = DancePole();
  c.zipline = Zipline();
  c.swingLoop = SwingLoop();
  c.flipPlatform = FlipPlatform();
  c.airBoots = AirBoots();
  c.celebrate = Celebrate();
  c.motion = Motion();
  c.motionEnd = MotionEnd();
  c.dances[0] = ArmWave();
  c.dances[1] = Twist();
  c.dances[2] = DiscoPoint();
  return c;
}

}  // namespace

// The set is built on the first call, and the language guarantees that happens once even if
// threads arrive together. The reference stays good until the program's statics are destroyed.
const RunnerClips& Runner() {
  static const RunnerClips clips = Make();
  return clips;
}

}  // namespace figures
