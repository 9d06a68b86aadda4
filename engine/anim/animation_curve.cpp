/*
 * Evaluates a keyframed curve by wrapping the time into the key range, finding the two keys around
 * it and blending them with a cubic. This rests on keys_ being sorted with no two keys at one
 * time: the constructors and SetKeys establish that through SortKeys, while AddKey and MoveKey
 * preserve it key by key. Evaluate needs it for its binary search and for dividing by the
 * segment's length.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace engine {

static void SortKeys(std::vector<Keyframe>& keys) {
  // A stable sort keeps keys of equal time in the order given, which decides the one that survives
  // below.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Two keys at one time would make a zero-length segment; the first one wins.
  keys.erase(
      std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
      keys.end());
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { SortKeys(keys_); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(keys_); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  SortKeys(keys_);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  // A NaN time compares false with everything and would break the order the search depends on.
  if (!std::isfinite(key.time)) return -1;
  auto at =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  const Keyframe old = keys_[static_cast<size_t>(index)];
  // Removed before the insert, so a key that keeps its time does not collide with itself.
  keys_.erase(keys_.begin() + index);
  const int placed = AddKey(key);
  // The new time was refused, so the old key returns to the slot it just left.
  if (placed < 0) AddKey(old);
  return placed;
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  const float span = last - first;
  WrapMode mode;
  if (time < first)
    mode = preWrapMode;
  else if (time > last)
    mode = postWrapMode;
  else
    return time;
  if (span <= 0.0f || mode == WrapMode::Clamp) return Clamp(time, first, last);
  // Works relative to the first key: for keys from 1 to 3, time 3.5 becomes 1.5 under Loop and 2.5
  // under PingPong.
  if (mode == WrapMode::Loop) return first + Repeat(time - first, span);
  return first + PingPong(time - first, span);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
  time = WrapTime(time);
  // These two exits leave a time strictly between the end keys, so the search below finds a key
  // that also has a predecessor.
  if (time >= keys_.back().time) return keys_.back().value;
  if (time <= keys_.front().time) return keys_.front().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // A non-finite tangent on either side makes a step: the left value holds until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Cubic Hermite basis; tangents are slopes, so they scale with the segment's length.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // With both tangents 0 and s = 0.5, h00 and h01 are 0.5 each, giving the average of the two
  // values.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // Equal tangents matching the slope reduce the cubic to a straight line: from (0, 0) to (2, 4)
  // both are 2.
  return AnimationCurve{Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  return AnimationCurve{Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

}  // namespace engine
