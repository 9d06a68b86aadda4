#pragma once
// The kit's character as the shared humanoid figure: its clips, authored in code,
// and the animator controller that the kit's parameters drive ("speed", "crouch",
// "jumpNumber", "grounded", "climbState", "armToClimbWith", "climbSpeedVertical",
// "climbSpeedHorizontal", "wallState", "swimState", "attackState", "attackNumber"
// and the states the kit cross-fades to: "Movement", "Jump", "DoubleJump",
// "Falling", "WallJump", "Crouching", "Attack", "Climbing", "Swimming"). The demo
// adds "turnBack" for the ladder turn-back, which the kit plays as climbing.

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/object/game_object.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace character_kit::demo {

struct KitClips {
  engine::AnimationClipPtr idle, walk, run, crouchIdle, crouchWalk;
  engine::AnimationClipPtr jump1, jump2, jump3, flip, fall;
  engine::AnimationClipPtr climbLeftArm, climbRightArm, climbLeft, climbHold, climbRight, pullUp, turnBack;
  engine::AnimationClipPtr wallSlide, wallJump;
  engine::AnimationClipPtr swimIdle, swimStroke;
  engine::AnimationClipPtr attack1, attack2, attack3, airAttack;
};

// Made once, shared by every kit character.
const KitClips& Clips();
std::shared_ptr<engine::AnimatorController> KitAnimator();

// The figure on `player` (its "Body" child, at the player's origin) with the kit's
// animator on the player, where the kit looks for it; the shirt is `shirt`'s colour.
engine::SkinnedMeshRenderer& AddKitFigure(engine::GameObject& player, const engine::Color& shirt);

}  // namespace character_kit::demo
