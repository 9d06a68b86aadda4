#pragma once
// Evaluates every enabled Animator once per frame, in the frame's animation
// phase, in the order the animators were created.

#include <vector>

#include "engine/object/world.h"

namespace engine {

class Animator;

class AnimationSystem final : public Subsystem {
 public:
  static constexpr int kOrder = 300;
  int order() const override { return kOrder; }
  void Animate(float dt) override;

  // Called by Animator::OnEnable and OnDisable.
  void Register(Animator& animator);
  void Unregister(Animator& animator);
  int animatorCount() const { return static_cast<int>(animators_.size()); }

 private:
  std::vector<Animator*> animators_;  // by creation (instance id)
};

}  // namespace engine
