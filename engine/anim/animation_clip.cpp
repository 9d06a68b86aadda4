/*
 * Builds clips through chained setters and samples two things from them: the root's motion between
 * two clip times, and a skeleton pose at one time. Root motion is cut into segments, each a delta
 * in the frame where it starts, and joined with Then, so their order matters. Setting a curve or
 * track again for the same target replaces it, whereas events are appended in call order.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool RootMotionCurves::empty() const {
  return positionX.length() == 0 && positionY.length() == 0 && positionZ.length() == 0 && rotationX.length() == 0 &&
         rotationY.length() == 0 && rotationZ.length() == 0;
}

Vector3 RootMotionCurves::Position(float t) const {
  return {positionX.Evaluate(t), positionY.Evaluate(t), positionZ.Evaluate(t)};
}

Quaternion RootMotionCurves::Rotation(float t) const {
  if (rotationX.length() == 0 && rotationY.length() == 0 && rotationZ.length() == 0) return IdentityQuaternion();
  return Euler(rotationX.Evaluate(t), rotationY.Evaluate(t), rotationZ.Evaluate(t));
}

RootDelta RootDelta::Then(const RootDelta& next) const {
  // The next position is given in the frame this delta ends in, so it is turned by this rotation
  // before being added.
  return {position + rotation * next.position, rotation * next.rotation};
}

RootDelta RootDelta::Inverse() const {
  const Quaternion inv = glm::inverse(rotation);
  // Chosen so that d.Then(d.Inverse()) is no motion: position + rotation * -(inv * position)
  // cancels to zero.
  return {-(inv * position), inv};
}

AnimationClip::AnimationClip(std::string n, float len, bool lp) : name(std::move(n)), length(len), loop(lp) {}

AnimationClip& AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
  for (auto& b : curves) {
    if (b.path == path && b.type == type && b.property == property) {
      b.curve = std::move(curve);
      return *this;
    }
  }
  curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
  events.push_back({time, std::move(functionName), std::move(argument), nullptr});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, Object& objectReference) {
  events.push_back({time, std::move(functionName), {}, Ref<Object>(&objectReference)});
  return *this;
}

float AnimationClip::EffectiveLength() const { return std::max(length, 1e-3f); }

static RootDelta Segment(const RootMotionCurves& c, float a, float b) {
  const Quaternion qa = c.Rotation(a);
  const Quaternion inv = glm::inverse(qa);
  // Both parts are turned into the frame at `a`, so the result does not depend on the root's
  // absolute pose there.
  return {inv * (c.Position(b) - c.Position(a)), inv * c.Rotation(b)};
}

RootDelta AnimationClip::RootMotionBetween(float from, float to) const {
  if (rootMotion.empty() || from == to || !std::isfinite(from) || !std::isfinite(to)) return {};
  // Backward play is the forward motion undone, so the code below can rely on from < to.
  if (to < from) return RootMotionBetween(to, from).Inverse();
  const float len = EffectiveLength();
  if (!loop) return Segment(rootMotion, std::clamp(from, 0.0f, len), std::clamp(to, 0.0f, len));
  // Floor also numbers cycles before zero: with length 2, time -0.5 is in cycle -1 at local time
  // 1.5.
  const double k0 = std::floor(from / len);
  const double k1 = std::floor(to / len);
  const float a = from - static_cast<float>(k0) * len;
  const float b = to - static_cast<float>(k1) * len;
  if (k0 == k1) return Segment(rootMotion, a, b);
  // Across a wrap the motion is the rest of the first cycle, the whole cycles between, and the
  // start of the last. With length 2, from 1.5 to 6.5 joins 1.5 to 2, two whole cycles, and 0 to
  // 0.5.
  RootDelta total = Segment(rootMotion, a, len);
  const RootDelta whole = Segment(rootMotion, 0, len);
  // A frame longer than a thousand cycles is a paused-and-resumed clock, not motion worth replaying.
  const double fullCycles = std::min(k1 - k0 - 1, 1000.0);
  for (double i = 0; i < fullCycles; ++i) total = total.Then(whole);
  return total.Then(Segment(rootMotion, 0, b));
}

AnimationClip& AnimationClip::SetBoneRotation(int bone, AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  for (BoneTrack& t : boneTracks)
    if (t.bone == bone) {
      t.x = std::move(x), t.y = std::move(y), t.z = std::move(z);
      return *this;
    }
  boneTracks.push_back({bone, std::move(x), std::move(y), std::move(z)});
  return *this;
}

AnimationClip& AnimationClip::SetHipOffset(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  hipOffsetX = std::move(x), hipOffsetY = std::move(y), hipOffsetZ = std::move(z);
  return *this;
}

bool AnimationClip::HasPose() const {
  return !boneTracks.empty() || hipOffsetX.length() || hipOffsetY.length() || hipOffsetZ.length();
}

static float Read(const AnimationCurve& c, float t) { return c.length() ? c.Evaluate(t) : 0.0f; }

void AnimationClip::SamplePose(float time, Pose& into) const {
  const int bones = into.boneCount();
  for (const BoneTrack& t : boneTracks) {
    if (t.bone < 0 || t.bone >= bones) continue;
    into.rotations[static_cast<size_t>(t.bone)] = Euler(Read(t.x, time), Read(t.y, time), Read(t.z, time));
    // Bones without a track keep the rotation and the flag they had before the call.
    into.written[static_cast<size_t>(t.bone)] = 1;
  }
  // One curve is enough to claim the whole offset; axes without a curve are written as 0.
  if (hipOffsetX.length() || hipOffsetY.length() || hipOffsetZ.length()) {
    into.rootOffset = Vector3(Read(hipOffsetX, time), Read(hipOffsetY, time), Read(hipOffsetZ, time));
    into.rootWritten = true;
  }
}

}  // namespace engine
