/*
 * Turns short lists of keys, placed by phase, into the curves of an animation clip. Bone and Hips
 * make one curve per axis through Curve, while Pair and Gait mirror the left side's keys and call
 * Bone for both sides. The length and loop flag are fixed at construction because Curve scales and
 * closes the keys by them. Build hands out a copy, so the builder can be used further.
 */
#include "content/figures/clip_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace figures {

ClipBuilder::ClipBuilder(std::string name, float seconds, bool loop) : clip_(std::move(name), seconds, loop) {}

engine::AnimationCurve ClipBuilder::Curve(const std::vector<Key>& keys, float Key::*axis) const {
  std::vector<Key> k = keys;
  // Gait's half-cycle shift leaves mirrored keys out of phase order, and the slopes below need
  // true neighbours.
  std::sort(k.begin(), k.end(), [](const Key& a, const Key& b) { return a.phase < b.phase; });
  const float len = clip_.length;
  if (k.size() == 1) return engine::AnimationCurve::Constant(0, len, k[0].*axis);
  const bool loop = clip_.loop;
  // A loop closes on its first key, so the last frame runs smoothly into the first.
  if (loop) {
    // A loop needs at least one key here. Keys at 0.25 and 0.75 gain copies at 1.25 and -0.25, so
    // the curve spans the whole clip.
    const Key firstKey = k.front(), lastKey = k.back();
    if (lastKey.phase < 1) {
      Key closing = firstKey;
      closing.phase += 1;
      k.push_back(closing);
    }
    if (firstKey.phase > 0) {
      Key opening = lastKey;
      opening.phase -= 1;
      k.insert(k.begin(), opening);
    }
  }
  const size_t n = k.size();
  std::vector<engine::Keyframe> frames;
  for (size_t i = 0; i < n; ++i) {
    // Catmull-Rom slopes; a loop takes its neighbours across the seam, an end of a clip holds still.
    float slope = 0;
    const bool first = i == 0, last = i + 1 == n;
    if (!first && !last) {
      slope = (k[i + 1].*axis - k[i - 1].*axis) / ((k[i + 1].phase - k[i - 1].phase) * len);
    } else if (loop && n > 2) {
      const Key& before = first ? k[n - 2] : k[i - 1];
      const Key& after = last ? k[1] : k[i + 1];
      // With loop keys at 0, 0.25 and 0.5, the first key's neighbours are 0.5 and 0.25, a span of
      // 0.25 + 1 - 0.5 = 0.75 cycles; its copy at 1 gets the same slope.
      const float span = (last ? 1 + k[1].phase - k[i - 1].phase : k[1].phase + 1 - before.phase) * len;
      slope = (after.*axis - before.*axis) / span;
    }
    frames.emplace_back(k[i].phase * len, k[i].*axis, slope, slope);
  }
  return engine::AnimationCurve(std::move(frames));
}

ClipBuilder& ClipBuilder::Bone(int bone, std::vector<Key> keys) {
  clip_.SetBoneRotation(bone, Curve(keys, &Key::x), Curve(keys, &Key::y), Curve(keys, &Key::z));
  return *this;
}

static std::vector<Key> Mirrored(std::vector<Key> keys, float shift) {
  for (Key& k : keys) {
    k.y = -k.y;
    k.z = -k.z;
    // Wraps a shifted phase back into the cycle: 0.75 + 0.5 becomes 0.25.
    k.phase = std::fmod(k.phase + shift, 1.0f);
  }
  return keys;
}

ClipBuilder& ClipBuilder::Pair(int left, int right, std::vector<Key> keys) {
  // The right side goes first, working on a copy, because the next line moves the keys away.
  Bone(right, Mirrored(keys, 0));
  return Bone(left, std::move(keys));
}

ClipBuilder& ClipBuilder::Gait(int left, int right, std::vector<Key> keys) {
  Bone(right, Mirrored(keys, 0.5f));
  return Bone(left, std::move(keys));
}

ClipBuilder& ClipBuilder::Hips(std::vector<Key> keys) {
  clip_.SetHipOffset(Curve(keys, &Key::x), Curve(keys, &Key::y), Curve(keys, &Key::z));
  return *this;
}

ClipBuilder& ClipBuilder::Travel(float forward, float up) {
  const float len = clip_.length;
  clip_.rootMotion.positionZ = engine::AnimationCurve::Linear(0, 0, len, forward);
  if (up != 0) clip_.rootMotion.positionY = engine::AnimationCurve::Linear(0, 0, len, up);
  return *this;
}

engine::AnimationClipPtr ClipBuilder::Build() const { return std::make_shared<engine::AnimationClip>(clip_); }

}  // namespace figures
