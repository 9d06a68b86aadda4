/*
 * Turns a parameter value into the one or two children that play, with weights that add up to 1,
 * and into the length of the resulting loop. Weights relies on the ascending order that Add keeps,
 * and Length is built on Weights.
 */
#include "engine/anim/blend_tree.h"

#include <algorithm>
#include <cmath>

namespace engine {

BlendTree& BlendTree::Add(float threshold, AnimationClipPtr motion) {
  // An equal threshold goes after those already there.
  auto at = std::upper_bound(children.begin(), children.end(), threshold,
                             [](float t, const BlendTreeChild& c) { return t < c.threshold; });
  children.insert(at, {threshold, std::move(motion)});
  return *this;
}

BlendTree::Mix BlendTree::Weights(float value) const {
  Mix m;
  const int n = static_cast<int>(children.size());
  if (n == 0) return m;
  // NaN and infinities play the first child, whose index 0 is the default in m.child.
  if (!std::isfinite(value) || n == 1 || value <= children.front().threshold) {
    m.count = 1;
    m.weight[0] = 1;
    return m;
  }
  if (value >= children.back().threshold) {
    m.count = 1;
    m.child[0] = n - 1;
    m.weight[0] = 1;
    return m;
  }
  int hi = 1;
  while (children[static_cast<size_t>(hi)].threshold < value) ++hi;
  const float a = children[static_cast<size_t>(hi - 1)].threshold, b = children[static_cast<size_t>(hi)].threshold;
  // Thresholds 0.5 and 1.0 with value 0.6 give toB 0.2, so weights 0.8 and 0.2.
  const float toB = b > a ? (value - a) / (b - a) : 1.0f;
  m.count = 2;
  m.child[0] = hi - 1;
  m.child[1] = hi;
  m.weight[0] = 1 - toB;
  m.weight[1] = toB;
  return m;
}

float BlendTree::Length(float value) const {
  const Mix m = Weights(value);
  float length = 0;
  for (int i = 0; i < m.count; ++i) {
    const auto& clip = children[static_cast<size_t>(m.child[i])].motion;
    // A missing clip counts as one second.
    length += m.weight[i] * (clip ? clip->EffectiveLength() : 1.0f);
  }
  return m.count ? std::max(length, 1e-4f) : 1.0f;
}

}  // namespace engine
