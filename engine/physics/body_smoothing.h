#pragma once
// Bodies moved by the physics step move 50 times a second; frames come 60 times.
// A body whose interpolation setting asks for it is drawn between its last two
// step poses (Interpolate: up to one step behind, never wrong) or ahead of its
// last pose along its last step's motion (Extrapolate: no lag, may overshoot),
// so it moves an even distance every frame. Only the drawn pose moves: the
// body and its transform keep the simulated pose that every rule reads (see
// Transform::SetDrawnPose). 2D bodies, 3D bodies and the capsule mover share
// this one mechanism.

#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/world.h"

namespace engine {

class Transform;

enum class BodySmoothingMode { None, Interpolate, Extrapolate };

class BodySmoothing final : public Subsystem {
 public:
  // Smooths the drawing of `body`'s object by `mode`; None stops. Safe to call again with
  // another mode; a body that stops (or dies) leaves its object drawn where it is.
  static void Track(const Component& body, BodySmoothingMode mode);
  static void Untrack(const Component& body) { Track(body, BodySmoothingMode::None); }

  // After both physics worlds' steps.
  int order() const override { return 300; }
  void BeforeFixedUpdate() override;
  void FixedStep(float dt) override;
  void Animate(float dt) override;
  void EndFrame() override;

  size_t trackedCount() const { return entries_.size(); }

 private:
  struct Entry {
    const Component* body = nullptr;
    Ref<Transform> transform;
    BodySmoothingMode mode = BodySmoothingMode::None;
    Vector3 previousPosition{0}, currentPosition{0};
    Quaternion previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
    bool stepped = false;  // a step has been seen since tracking began
  };
  void SetMode(const Component& body, BodySmoothingMode mode);

  std::vector<Entry> entries_;
};

}  // namespace engine
