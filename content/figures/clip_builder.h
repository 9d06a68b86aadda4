#pragma once
// Authoring bone clips in code: keys at phases 0..1 of the clip with Euler
// degrees per bone (x bends forward for the trunk and back for a hanging
// limb; z swings a hanging limb towards +x), smooth tangents through the
// keys, and looping clips closed on their first key. Limbs of a pair can be
// written once: the right side mirrors the left, half a cycle later for a
// gait.
//
//   ClipBuilder run("Run", 0.5f, true);
//   run.Gait(kLeftUpperLeg, kRightUpperLeg, {{0, -50}, {0.5f, 35}});
//   run.Bone(kSpine, {{0, 12}});
//   run.Hips({{0, 0, -0.05f}, {0.25f, 0, 0.03f}, {0.5f, 0, -0.05f}, {0.75f, 0, 0.03f}});
//   AnimationClipPtr clip = run.Build();

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace figures {

struct Key {
  float phase = 0;
  float x = 0, y = 0, z = 0;
};

class ClipBuilder {
 public:
  ClipBuilder(std::string name, float seconds, bool loop);

  ClipBuilder& Bone(int bone, std::vector<Key> keys);
  // Both sides the same way, mirrored across the body (y and z turns change sign).
  ClipBuilder& Pair(int left, int right, std::vector<Key> keys);
  // The right side half a cycle after the left, mirrored.
  ClipBuilder& Gait(int left, int right, std::vector<Key> keys);
  // The hips' offset from rest: phase, x (sideways), y (height), z (forward).
  ClipBuilder& Hips(std::vector<Key> keys);
  // The model itself moves forward this far over the clip (root motion), evenly.
  ClipBuilder& Travel(float forward, float up = 0);

  engine::AnimationClipPtr Build() const;

 private:
  engine::AnimationCurve Curve(const std::vector<Key>& keys, float Key::*axis) const;
  engine::AnimationClip clip_;
};

}  // namespace figures
