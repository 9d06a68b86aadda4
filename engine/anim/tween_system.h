#pragma once
// Plays the world's tweens once per frame in the animation phase, after the
// animators, in creation order.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/object/world.h"

namespace engine {

class Tween;

class TweenSystem final : public Subsystem {
 public:
  static constexpr int kOrder = 310;
  int order() const override { return kOrder; }
  // Scaled tweens take `dt`; unscaled ones the frame's unscaled delta.
  void Animate(float dt) override;
  // One update: every top-level tween advances, then finished ones are freed.
  void Advance(float scaledDt, float unscaledDt);

  // The ease of tweens that set none (sequences excepted).
  Ease defaultEase = Ease::OutQuad;

  Tween& Add(std::unique_ptr<Tween> tween);
  int Kill(const Object* target, bool complete);
  int KillById(std::string_view id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object* target) const;
  int ActiveCount() const;

 private:
  void Sweep();
  std::vector<std::unique_ptr<Tween>> tweens_;  // creation order, nested ones included
};

}  // namespace engine
