#pragma once
// A clip: a length, a loop flag, float curves on named fields of the
// animated object and its children, events at times, and root motion.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/skeleton.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {

// A curve that writes one float. `path` names a child below the animator's
// object ("" for the object itself, "Arm/Hand" for a grandchild). `type` picks
// the component by its dotted type name ("UniAudio.AudioSourceController");
// empty means the first component that knows `property`. The type "Transform"
// offers localPosition.x/y/z, localEulerAngles.x/y/z and localScale.x/y/z;
// every other component answers through Component::AnimatableFloat.
struct AnimationCurveBinding {
  std::string path;
  std::string type;
  std::string property;
  AnimationCurve curve;
};

// A call by name on the animator's object (Component::OnMessage) when the
// clip's time passes `time` (seconds), in either direction of play.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  MessageArg argument;          // none, string, float or int
  Ref<Object> objectReference;  // when set, passed instead (null once it has died)
};

// The animated root's own pose over the clip, in the root's frame at time 0.
// Empty curves read 0. Rotation curves are Euler degrees.
struct RootMotionCurves {
  AnimationCurve positionX, positionY, positionZ;
  AnimationCurve rotationX, rotationY, rotationZ;
  bool empty() const;
  Vector3 Position(float time) const;
  Quaternion Rotation(float time) const;
};

// A pose change: `position` in the frame at its start, then `rotation`.
struct RootDelta {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  // This delta followed by `next`.
  RootDelta Then(const RootDelta& next) const;
  RootDelta Inverse() const;
};

// One bone's turn over the clip: Euler degrees from its rest orientation
// (z, then x, then y, as everywhere), each axis its own curve; an empty curve reads 0.
struct BoneTrack {
  int bone = -1;  // index in the skeleton the clip is made for
  AnimationCurve x, y, z;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false);

  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationCurveBinding> curves;
  std::vector<AnimationEvent> events;
  RootMotionCurves rootMotion;
  // A skeleton's pose over the clip: bone turns, and the root bone's offset
  // from its rest place (the hips' height).
  std::vector<BoneTrack> boneTracks;
  AnimationCurve hipOffsetX, hipOffsetY, hipOffsetZ;

  AnimationClip& SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
  AnimationClip& AddEvent(float time, std::string functionName, MessageArg argument = {});
  AnimationClip& AddEvent(float time, std::string functionName, Object& objectReference);

  // Replaces the bone's track if it has one.
  AnimationClip& SetBoneRotation(int bone, AnimationCurve x, AnimationCurve y, AnimationCurve z);
  AnimationClip& SetHipOffset(AnimationCurve x, AnimationCurve y, AnimationCurve z);
  bool HasPose() const;
  // Writes the tracked bones (and the hip offset, if any) at `time` seconds into
  // a pose already sized for the skeleton; tracks of bones it lacks are skipped.
  void SamplePose(float time, Pose& into) const;

  // The length used for timing: never zero, so normalised time stays finite.
  float EffectiveLength() const;
  // The root's motion while the clip's time runs from `from` to `to` seconds
  // (either way), through loop wraps for a looping clip, clamped otherwise.
  RootDelta RootMotionBetween(float from, float to) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
