#pragma once
// The table's slides and flips, played by the engine's tweens. The table is
// at rest while none of them runs; a new deal kills them all without their
// completions, so it never sees an old one arrive. A new slide of a card
// takes it over from the slide it still has, whose completion runs all the
// same (a drawn card's flip follows although the waste fan moves it on).

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/anim/tween.h"
#include "engine/math/math.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace cards {

class CardMotions {
 public:
  void Move(engine::Transform& card, const engine::Vector3& to, float seconds, engine::Ease ease,
            std::function<void()> done = nullptr, float delay = 0);
  void ScaleX(engine::Transform& card, float to, float seconds, std::function<void()> done = nullptr);
  void CancelAll();
  bool busy() const { return *running_ > 0; }

 private:
  using Done = std::shared_ptr<std::function<void()>>;
  struct Slide {
    engine::Ref<engine::Transform> card;
    engine::Ref<engine::Tween> tween;
    Done done;
  };
  engine::Tween& Track(engine::Tween& tween, Done done);
  static Done Once(std::function<void()> done);

  std::vector<Slide> slides_;
  std::vector<engine::Ref<engine::Tween>> all_;
  // Shared with the tweens' kill callbacks, which may run after the table has gone.
  std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

}  // namespace cards
