#pragma once
// A camera rig that follows one target and looks at another, with damping
// per axis. It moves its own object after every frame (LateUpdate); a camera
// component on the same object renders from there. It follows where its targets
// are drawn, so a body smoothed between physics steps is followed as smoothly.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace engine {

class FollowCamera : public Component {
 public:
  enum class Body {
    Offset,   // the rig sits at the follow target + followOffset
    Framing,  // the rig sits cameraDistance behind the follow target along its own forward axis
  };
  enum class OffsetSpace {
    World,   // followOffset in world axes
    Target,  // followOffset turned with the follow target
  };

  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Body body = Body::Offset;
  OffsetSpace offsetSpace = OffsetSpace::World;
  Vector3 followOffset{0, 0, -10};
  // Framing: distance from the target along the rig's backward axis, world units.
  float cameraDistance = 10;
  // Framing: offset of the framed point from the follow target, world axes.
  Vector3 trackedObjectOffset{0};
  // Seconds to close about 99 % of the gap, per axis of the rig's own frame (x right,
  // y up, z forward); 0 follows rigidly.
  Vector3 damping{1, 1, 1};
  Vector3 lookAtOffset{0};
  float lookAtDamping = 0;  // seconds, as above
  bool ignoreTimeScale = false;

  void LateUpdate() override;
  // Moves by `deltaTime` seconds towards the targets.
  void Step(float deltaTime);
  // Jumps to the targets at once (the first frame does this by itself).
  void Snap();
  // Where the body wants the rig, without damping.
  Vector3 DesiredPosition() const;

 private:
  bool snapped_ = false;
};

// The fraction of the remaining gap to close in `dt` for a damping time:
// exponential, so it does not depend on how the time is cut into frames.
float DampingFraction(float dampingSeconds, float dt);

// Critically damped smoothing of a 2D vector (the 3D and float forms live in math.h).
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

}  // namespace engine
