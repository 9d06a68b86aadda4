/*
 * Builds the keyed clips that humanoid characters share, turning a few style values into poses
 * over time. A function opens a ClipBuilder with a name, a length in seconds and a loop flag,
 * writes keys for the bones it moves, and returns what Build() gives. A key's first number is a
 * fraction of the clip, not seconds; angles in degrees follow, or offsets in figure units for
 * Hips. No state is kept between calls.
 */
#include "content/figures/humanoid_motions.h"

#include <utility>

#include "content/figures/clip_builder.h"
#include "content/figures/humanoid.h"

namespace figures {

engine::AnimationClipPtr IdleClip(std::string name, float legsOut) {
  ClipBuilder c(std::move(name), 2.4f, true);
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, 2, 0, -6}, {0.5f, -2, 0, -9}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -12}, {0.5f, -18}});
  c.Bone(kChest, {{0, 0}, {0.5f, 3}});
  c.Bone(kHead, {{0, 0, 0}, {0.3f, -3, 6}, {0.7f, 2, -5}});
  // Skipping the call at zero leaves the upper legs out of the clip; a key of zeros would hold
  // them straight instead.
  if (legsOut != 0) c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, 0, 0, legsOut}});
  c.Hips({{0, 0, 0}, {0.5f, 0, -0.012f}});
  return c.Build();
}

engine::AnimationClipPtr StrideClip(std::string name, float seconds, float amount, const StrideStyle& style) {
  ClipBuilder c(std::move(name), seconds, true);
  const float a = amount;
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -50 * a}, {0.25f, -12 * a}, {0.5f, 35 * a}, {0.75f, -15 * a}});
  // The knee bends most at 0.65, while the thigh comes forward again, so the foot clears the
  // ground. At an amount of 1.25 that key is 131.25 degrees.
  c.Gait(kLeftLowerLeg, kRightLowerLeg,
         {{0, 12}, {0.2f, 25 * a}, {0.45f, 45 * a}, {0.65f, 105 * a}, {0.85f, 55 * a}});
  c.Gait(kLeftFoot, kRightFoot, {{0, -12}, {0.5f, 30 * a}, {0.75f, 5}});
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, 45 * a, 0, kArmOut}, {0.5f, -50 * a, 0, kArmOut}});
  constexpr float kForearmBend = -85;
  // A pump of 15 swings the forearms between -70 and -100. With no pump they are still written,
  // held at the steady bend.
  if (style.forearmPump != 0)
    c.Gait(kLeftLowerArm, kRightLowerArm,
           {{0, kForearmBend + style.forearmPump}, {0.5f, kForearmBend - style.forearmPump}});
  else
    c.Pair(kLeftLowerArm, kRightLowerArm, {{0, kForearmBend}});
  // Written for a zero lean too, which holds the spine straight rather than leaving it to another
  // layer.
  c.Bone(kSpine, {{0, style.spineLean}});
  c.Bone(kHead, {{0, -6 * a}});
  if (style.trunkTwist) {
    c.Bone(kChest, {{0, 2, 9 * a}, {0.5f, 2, -9 * a}});
    c.Bone(kHips, {{0, 0, -7 * a}, {0.5f, 0, 7 * a}});
  }
  // The body sinks and rises twice a cycle, once for each leg's step.
  c.Hips({{0, 0, -0.06f * a}, {0.25f, 0, 0.03f * a}, {0.5f, 0, -0.06f * a}, {0.75f, 0, 0.03f * a}});
  return c.Build();
}

engine::AnimationClipPtr FlipClip(std::string name, const FlipStyle& style) {
  ClipBuilder c(std::move(name), 0.55f, false);
  // The turn is fastest in the tuck: 290 of the 360 degrees pass between 0.15 and 0.75, about 0.33
  // seconds. Ending on 360 brings the figure back to its starting direction.
  c.Bone(kHips, {{0, 0}, {0.15f, 40}, {0.75f, 330}, {1, 360}});
  c.Hips({{0, 0, 0}, {0.5f, 0, 0.12f}, {1, 0, 0}});
  c.Bone(kSpine, {{0, 10}, {0.3f, 35}, {0.8f, 30}, {1, 5}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -30}, {0.3f, -110}, {0.8f, -100}, {1, -25}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 40}, {0.3f, 125}, {0.8f, 115}, {1, 35}});
  if (style.armsHoldTuck) {
    c.Pair(kLeftUpperArm, kRightUpperArm,
           {{0, -140, 0, -20}, {0.3f, -55, 0, -10}, {0.8f, -60, 0, -10}, {1, -120, 0, -40}});
    c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -20}, {0.3f, -70}, {0.8f, -60}, {1, -20}});
  } else {
    c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -140, 0, -20}, {0.3f, -55, 0, -10}, {1, -120, 0, -40}});
    c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -20}, {0.3f, -70}, {1, -20}});
  }
  if (style.headNods) c.Bone(kHead, {{0, 0}, {0.4f, 25}, {1, 0}});
  return c.Build();
}

engine::AnimationClipPtr FallClip(std::string name, float spineLean) {
  ClipBuilder c(std::move(name), 0.9f, true);
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, -130, 0, -35}, {0.5f, -100, 0, -55}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -25}});
  c.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -40}, {0.5f, -10}});
  c.Gait(kLeftLowerLeg, kRightLowerLeg, {{0, 70}, {0.5f, 30}});
  if (spineLean != 0) c.Bone(kSpine, {{0, spineLean}});
  c.Bone(kHead, {{0, 8}});
  return c.Build();
}

engine::AnimationClipPtr WallClingClip(std::string name, const WallClingStyle& style) {
  ClipBuilder c(std::move(name), 0.5f, true);
  c.Gait(kLeftUpperArm, kRightUpperArm, {{0, -165, 0, -18}, {0.5f, -150, 0, -22}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -25}});
  c.Bone(kLeftUpperLeg, {{0, -70}, {0.5f, -62}});
  c.Bone(kLeftLowerLeg, {{0, 95}});
  c.Bone(kRightUpperLeg, {{0, -15}, {0.5f, -8}});
  c.Bone(kRightLowerLeg, {{0, 35}});
  if (style.spineLean != 0) c.Bone(kSpine, {{0, style.spineLean}});
  c.Bone(kHead, {{0, -22}});
  // The figure faces the wall along +z, so a positive distance back becomes a negative z: 0.08
  // gives -0.08.
  if (style.hipsBack != 0) c.Hips({{0, 0, 0, -style.hipsBack}});
  return c.Build();
}

engine::AnimationClipPtr WallJumpClip(std::string name, bool headFollows) {
  ClipBuilder c(std::move(name), 0.4f, false);
  c.Bone(kSpine, {{0, 30}, {1, 0}});
  c.Pair(kLeftUpperLeg, kRightUpperLeg, {{0, -70}, {0.4f, 35}, {1, -25}});
  c.Pair(kLeftLowerLeg, kRightLowerLeg, {{0, 100}, {0.4f, 10}, {1, 45}});
  c.Pair(kLeftUpperArm, kRightUpperArm, {{0, -60, 0, -20}, {0.4f, -30, 0, -95}, {1, -110, 0, -60}});
  c.Pair(kLeftLowerArm, kRightLowerArm, {{0, -60}, {1, -20}});
  if (headFollows) c.Bone(kHead, {{0, 15}, {1, -5}});
  return c.Build();
}

}  // namespace figures
