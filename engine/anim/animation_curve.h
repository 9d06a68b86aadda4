#pragma once
// Keyframed float curves with Hermite segments, evaluated at a position.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per unit of time) on each side of the key; an infinite slope makes the segment a step.
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// What a curve does before its first key and after its last one.
enum class WrapMode { Clamp, Loop, PingPong, Once = Clamp, ClampForever = Clamp, Default = Clamp };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;

  // Inserts in time order and returns the index; -1 when a key already sits at that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index` and returns its new index (the list stays sorted); -1 when out of range
  // or when another key sits at the new time.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void SetKeys(std::vector<Keyframe> keys);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // The number of keys.
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }
  // Time of the first and last key (0 for an empty curve).
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // A straight line through both points (tangents equal to its slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends, an S between them.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  float WrapTime(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
