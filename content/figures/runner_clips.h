#pragma once
// The race runners' clips on the humanoid figure, made once and shared.
// Lengths are one cycle at the runners' base speed; the controller scales
// and mixes them.

#include "engine/anim/animation_clip.h"

namespace figures {

struct RunnerClips {
  engine::AnimationClipPtr idle;
  engine::AnimationClipPtr jog, run, sprint, dash;  // by speed multiplier 0.6, 1, 1.6, 2.4
  engine::AnimationClipPtr jumpStart, fall, doubleJump, landing;
  engine::AnimationClipPtr wallCling, wallJump;
  engine::AnimationClipPtr slideStart, slide;
  engine::AnimationClipPtr ladder, rope, firePole, dancePole, zipline;
  engine::AnimationClipPtr swingLoop;  // played by the swing's position, 0 back to 1 forward
  engine::AnimationClipPtr flipPlatform, airBoots;
  engine::AnimationClipPtr celebrate;
  engine::AnimationClipPtr motion, motionEnd;  // the root-motion vault over an obstacle, and its recovery
  engine::AnimationClipPtr dances[3];          // by dance id
};

const RunnerClips& Runner();

inline constexpr int kDanceCount = 3;

}  // namespace figures
