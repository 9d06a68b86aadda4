#pragma once
// The motions every humanoid character plays, written once: the race's runners
// and the kit's character stand, run, flip, fall and take to walls the same way.
// Where one character's version differs from another's, the difference is a
// parameter; a zero or false there leaves the bone it would move untouched
// (unwritten, so a layer above or a blend decides it).

#include <string>

#include "engine/anim/animation_clip.h"

namespace figures {

// Arms hanging a little out from the body.
inline constexpr float kArmOut = -8;

// Standing and breathing, the head looking about; the legs turned out `legsOut` degrees.
engine::AnimationClipPtr IdleClip(std::string name, float legsOut);

struct StrideStyle {
  float spineLean = 0;    // degrees forward
  float forearmPump = 0;  // degrees the forearms open and close about their bend with the stride
  bool trunkTwist = false;  // the chest and the hips counter-turn with the legs
};
// A running stride, `amount` of the full swing of the legs and arms, one cycle a `seconds`.
engine::AnimationClipPtr StrideClip(std::string name, float seconds, float amount, const StrideStyle& style);

struct FlipStyle {
  bool armsHoldTuck = false;  // the arms stay tucked until the legs open
  bool headNods = false;
};
// A front flip about the hips, tucked in the middle.
engine::AnimationClipPtr FlipClip(std::string name, const FlipStyle& style);

// Falling, arms up and legs paddling; the trunk bent `spineLean` degrees forward.
engine::AnimationClipPtr FallClip(std::string name, float spineLean);

struct WallClingStyle {
  float spineLean = 0;  // degrees forward (negative leans back, away from the wall)
  float hipsBack = 0;   // how far the hips sit back from the wall
};
// Facing the wall, hands high on it, one knee up, scraping down.
engine::AnimationClipPtr WallClingClip(std::string name, const WallClingStyle& style);

// Kicking off the wall behind, arms thrown wide; `headFollows` lifts the head with the kick.
engine::AnimationClipPtr WallJumpClip(std::string name, bool headFollows);

}  // namespace figures
