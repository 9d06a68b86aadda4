#pragma once
// The table's own slides and flips: each moves one transform to a point (or
// its x scale to a value) over a time with an easing, and may run an action
// when it arrives. Cancelling drops every motion without running its action,
// so a new deal never sees an old completion.

#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace cards {

enum class Ease { Linear, InCubic, OutQuad, InOutQuad };
float Evaluate(Ease ease, float t);

class MotionRunner {
 public:
  void Move(engine::Transform& target, const engine::Vector3& to, float seconds, Ease ease,
            std::function<void()> done = nullptr, float delay = 0);
  void ScaleX(engine::Transform& target, float to, float seconds, std::function<void()> done = nullptr);
  // An action after a delay, in the same clock.
  void After(float seconds, std::function<void()> done);
  void Advance(float dt);
  void CancelAll() { motions_.clear(); }
  bool busy() const { return !motions_.empty(); }

 private:
  struct Motion {
    engine::Ref<engine::Transform> target;
    bool scale = false;
    engine::Vector3 from{}, to{};
    bool started = false;
    float delay = 0, elapsed = 0, duration = 0;
    Ease ease = Ease::Linear;
    std::function<void()> done;
  };
  std::vector<Motion> motions_;
};

}  // namespace cards
