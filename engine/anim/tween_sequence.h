#pragma once
// A timeline of tweens, intervals and callbacks played as one tween.
//
//   Sequence& s = Sequence::Create();
//   s.AppendInterval(1.0f).Append(Tween::MoveZ(camera, z + 30, 0.7f)).OnComplete([this] { following = true; });
//
// A tween placed in a sequence is played by it (its own delay and loops
// included) and takes its start values when the sequence reaches it. Set a
// tween up before adding it; infinite loops inside a sequence run once.

#include <functional>
#include <vector>

#include "engine/anim/tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  static Sequence& Create();

  // At the end of the timeline.
  Sequence& Append(Tween& tween);
  // At the same time as the tween added last.
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atPosition, Tween& tween);
  // At the start, pushing everything else later.
  Sequence& Prepend(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atPosition, std::function<void()> callback);

  // The settings of Tween, returning the sequence for chaining. Its default ease is Linear.
  Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
  Sequence& SetEase(const AnimationCurve& curve) { return Self(Tween::SetEase(curve)); }
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
    return Self(Tween::SetLoops(loops, loopType));
  }
  Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
  Sequence& SetTarget(Object* target) { return Self(Tween::SetTarget(target)); }
  Sequence& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
  Sequence& OnStart(std::function<void()> f) { return Self(Tween::OnStart(std::move(f))); }
  Sequence& OnUpdate(std::function<void()> f) { return Self(Tween::OnUpdate(std::move(f))); }
  Sequence& OnStepComplete(std::function<void()> f) { return Self(Tween::OnStepComplete(std::move(f))); }
  Sequence& OnComplete(std::function<void()> f) { return Self(Tween::OnComplete(std::move(f))); }
  Sequence& OnKill(std::function<void()> f) { return Self(Tween::OnKill(std::move(f))); }

  Sequence();

 protected:
  void Render(float loopTime, int loopIndex) override;
  void ResetPass() override;
  void KillChildren() override;

 private:
  struct Item {
    Tween* tween = nullptr;
    std::function<void()> callback;
    float start = 0;
    float span = 0;
    bool fired = false;
  };
  Sequence& Self(Tween&) { return *this; }
  bool Adopt(Tween& tween, const char* what);
  void Place(Tween& tween, float start);
  void Shift(float seconds);
  void RenderAt(float sequenceTime);
  float Length() const;

  std::vector<Item> items_;
  float length_ = 0;
  float lastInsert_ = 0;
  int lastLoop_ = -1;
};

}  // namespace engine
