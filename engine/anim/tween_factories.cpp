// The kinds of tween and the functions that create them.

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/anim/tween_system.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace engine {

namespace {

// Tweens a value of type T. With a getter the start is read in Startup, once the delay has passed,
// so it picks up changes made in the meantime; without one the start is the value given at
// construction. Each render computes the value afresh from the start and the change, so errors do
// not build up from frame to frame.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {
    SetDurationInternal(duration);
  }
  ValueTween(T from, T to, float duration, std::function<void(T)> setter)
      : setter_(std::move(setter)), from_(from), to_(to) {
    SetDurationInternal(duration);
  }

 protected:
  void Startup() override {
    if (getter_) from_ = getter_();
    // From 3 to 10 the change is 7; when relative it is 10 and the value ends at 13.
    change_ = relative() ? to_ : to_ - from_;
  }
  void Render(float loopTime, int loopIndex) override {
    // Incremental loops add one whole change per finished loop: from 0 with a change of 10,
    // halfway through loop 2 gives k = 2.5 and the value 25. k is not clamped, so an ease that
    // overshoots carries the value past its end.
    const float k = Progress(loopTime, loopIndex) + IncrementalLoops(loopIndex);
    if (setter_) setter_(from_ + change_ * k);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T from_{};
  T to_{};
  T change_{};
};

// Shows nothing and keeps the default duration of 0, so it completes on the first update at or
// after the end of its delay; the work sits in OnComplete.
class CallbackTween final : public Tween {
 protected:
  void Render(float, int) override {}
};

// Turns a transform in local or world space. Fast mode blends two quaternions, while FastBeyond360
// blends Euler angles as plain numbers and so can make whole turns.
class RotationTween final : public Tween {
 public:
  RotationTween(Transform& t, Vector3 eulerTo, float duration, RotateMode mode, bool local)
      : transform_(&t), eulerTo_(eulerTo), mode_(mode), local_(local) {
    SetDurationInternal(duration);
  }

 protected:
  void Startup() override {
    from_ = local_ ? transform_->localRotation() : transform_->rotation();
    if (mode_ == RotateMode::Fast) {
      // Multiplying on the right applies the offset about the object's own axes as they stand at
      // the start.
      to_ = relative() ? from_ * Euler(eulerTo_) : Euler(eulerTo_);
    } else {
      // The change is a plain difference of angles: from 30 to 720 degrees turns through 690,
      // where a quaternion would lose the full turn.
      eulerFrom_ = EulerAngles(from_);
      eulerChange_ = relative() ? eulerTo_ : eulerTo_ - eulerFrom_;
    }
  }
  void Render(float loopTime, int loopIndex) override {
    const float k = Progress(loopTime, loopIndex) + IncrementalLoops(loopIndex);
    // k can pass 1 in incremental loops or with an overshooting ease, and slerp then carries on
    // along the same turn: from 0 to 90 degrees, k = 2 gives 180. Normalising matters because glm
    // mixes nearly equal rotations linearly, which does not keep unit length.
    const Quaternion q =
        mode_ == RotateMode::Fast ? glm::normalize(glm::slerp(from_, to_, k)) : Euler(eulerFrom_ + eulerChange_ * k);
    if (local_)
      transform_->SetLocalRotation(q);
    else
      transform_->SetRotation(q);
  }

 private:
  Transform* transform_;  // the target: the tween dies with it
  Vector3 eulerTo_;
  RotateMode mode_;
  bool local_;
  Quaternion from_{1, 0, 0, 0}, to_{1, 0, 0, 0};
  Vector3 eulerFrom_{0}, eulerChange_{0};
};

// The part of a transform that a punch or shake moves; ReadChannel and WriteChannel both use the
// local values, so a base that is read can be written back unchanged.
enum class Channel { Position, Scale, Rotation };

Vector3 ReadChannel(const Transform& t, Channel c) {
  switch (c) {
    case Channel::Position:
      return t.localPosition();
    case Channel::Scale:
      return t.localScale();
    case Channel::Rotation:
      return t.localEulerAngles();
  }
  return Vector3(0);
}

void WriteChannel(Transform& t, Channel c, const Vector3& v) {
  switch (c) {
    case Channel::Position:
      t.SetLocalPosition(v);
      break;
    case Channel::Scale:
      t.SetLocalScale(v);
      break;
    case Channel::Rotation:
      t.SetLocalEulerAngles(v);
      break;
  }
}

// Swings one channel around the value it had at Startup. Every render writes base plus offset, so
// whatever else changes that channel while the punch runs is overwritten.
class PunchTween final : public Tween {
 public:
  PunchTween(Transform& t, Channel channel, Vector3 punch, float duration, int vibrato)
      : transform_(&t), channel_(channel), punch_(punch), vibrato_(std::max(1, vibrato)) {
    SetDurationInternal(duration);
    // Replaces the unset ease, which would fall back to the default one and bunch the swings up; a
    // later SetEase by the caller still takes over.
    SetEase(Ease::Linear);
  }

 protected:
  void Startup() override { base_ = ReadChannel(*transform_, channel_); }
  void Render(float loopTime, int loopIndex) override {
    // An ease that overshoots would otherwise turn the fade below negative or push it above 1.
    const float s = Clamp01(Progress(loopTime, loopIndex));
    // Each swing is half a sine wave, on alternate sides, under a fade that falls in a straight
    // line. With vibrato 10, s = 0.05 gives 0.95 of the punch and s = 0.15 gives -0.85; at s = 0
    // and s = 1 the offset is zero, so the channel ends at its base.
    const float swing = std::sin(s * static_cast<float>(vibrato_) * kPi) * (1.0f - s);
    WriteChannel(*transform_, channel_, base_ + punch_ * swing);
  }

 private:
  // Not owned. The factories also make it the tween's target, so GotoTime kills the tween before
  // Startup or Render can touch a dead transform.
  Transform* transform_;
  Channel channel_;
  Vector3 punch_;
  int vibrato_;
  Vector3 base_{0};
};

// Moves the local position along straight lines between random points around the place it had at
// Startup. The points are computed from the seed and step number rather than stored, so any moment
// can be shown in any order.
class ShakeTween final : public Tween {
 public:
  ShakeTween(Transform& t, float duration, Vector3 strength, int vibrato, uint32_t seed)
      : transform_(&t), strength_(strength), seed_(seed) {
    SetDurationInternal(duration);
    SetEase(Ease::Linear);
    // 10 per second over 0.5 seconds makes 5 steps. A single step has only its two ends, which are
    // both zero, so nothing moves.
    steps_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(1, vibrato)) * duration)));
  }

 protected:
  void Startup() override { base_ = transform_->localPosition(); }
  void Render(float loopTime, int loopIndex) override {
    const float x = Clamp01(Progress(loopTime, loopIndex)) * static_cast<float>(steps_);
    // With 5 steps, progress 0.5 gives x = 2.5: halfway between points 2 and 3. At progress 1, k
    // equals steps_ and both points are zero, leaving the base.
    const int k = std::min(static_cast<int>(x), steps_);
    const float f = x - static_cast<float>(k);
    WriteChannel(*transform_, Channel::Position, base_ + Lerp(Offset(k), Offset(k + 1), f));
  }

 private:
  // A fixed random point per step, fading out towards the end; none at either end.
  Vector3 Offset(int k) const {
    if (k <= 0 || k >= steps_) return Vector3(0);
    // Depends only on seed and step, so the renders within one step see the same two points.
    // Unsigned overflow wraps, which is well defined.
    uint32_t h = seed_ * 0x9E3779B9u + static_cast<uint32_t>(k) * 0x85EBCA6Bu;
    // Each call scrambles h further and maps its low 24 bits, which a float holds exactly, onto
    // -1..1.
    auto next = [&h] {
      h ^= h << 13;
      h ^= h >> 17;
      h ^= h << 5;
      return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
    };
    const Vector3 r(next(), next(), next());
    // With 5 steps, point 1 keeps 0.8 of the strength and point 4 keeps 0.2.
    const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(steps_);
    return r * strength_ * fade;
  }

  Transform* transform_;
  Vector3 strength_;
  uint32_t seed_;
  int steps_ = 1;
  Vector3 base_{0};
};

// The free functions here cannot reach the protected Tween::System, so they look the system up
// themselves.
TweenSystem& Tweens() { return World::Current().GetSubsystem<TweenSystem>(); }

// Builds a getter and setter tween and hands its ownership to the current world's system. A null
// target leaves it untied, so nothing stops it when an object its functions use dies.
template <class T>
Tween& MakeTo(std::function<T()> getter, std::function<void(T)> setter, T to, float duration, Object* target) {
  auto t = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), to, duration);
  if (target) t->SetTarget(target);
  return Tweens().Add(std::move(t));
}

// Passes no getter, so the start stays the given value however long the delay is.
template <class T>
Tween& MakeValue(T from, T to, float duration, std::function<void(T)> onValue) {
  return Tweens().Add(std::make_unique<ValueTween<T>>(from, to, duration, std::move(onValue)));
}

// One axis of a transform's position, the others left to whoever else moves them.
Tween& MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
  Transform* p = &t;
  return MakeTo<float>([p, axis, local] { return (local ? p->localPosition() : p->position())[axis]; },
                       [p, axis, local](float v) {
                         // The position is read again for each write, so a MoveX and a MoveY can
                         // run together on one transform: each changes its own axis and keeps the
                         // other's latest value.
                         Vector3 q = local ? p->localPosition() : p->position();
                         q[axis] = v;
                         if (local)
                           p->SetLocalPosition(q);
                         else
                           p->SetPosition(q);
                       },
                       to, duration, &t);
}

// Works like MoveAxis, on the local scale: the other two axes are read afresh at each write.
Tween& ScaleAxis(Transform& t, int axis, float to, float duration) {
  Transform* p = &t;
  return MakeTo<float>([p, axis] { return p->localScale()[axis]; },
                       [p, axis](float v) {
                         Vector3 s = p->localScale();
                         s[axis] = v;
                         p->SetLocalScale(s);
                       },
                       to, duration, &t);
}

}  // namespace

// These overloads set no target, so whatever the functions capture must outlive the tween, unless
// the caller ties it to an object with SetTarget.
Tween& Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return MakeTo<float>(std::move(getter), std::move(setter), to, duration, nullptr);
}
Tween& Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration) {
  return MakeTo<Vector2>(std::move(getter), std::move(setter), to, duration, nullptr);
}
Tween& Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
  return MakeTo<Vector3>(std::move(getter), std::move(setter), to, duration, nullptr);
}
Tween& Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
  return MakeTo<Color>(std::move(getter), std::move(setter), to, duration, nullptr);
}

// With fixed ends, SetRelative still applies: `to` then counts as an offset from `from`.
Tween& Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return MakeValue<float>(from, to, duration, std::move(onValue));
}
Tween& Tween::Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
  return MakeValue<Vector3>(from, to, duration, std::move(onValue));
}
Tween& Tween::ColorValue(Color from, Color to, float duration, std::function<void(Color)> onValue) {
  return MakeValue<Color>(from, to, duration, std::move(onValue));
}

// The delay can still be set after Add because the tween has not started yet. A plain kill during
// the delay drops the callback, while a kill with `complete` jumps to the end first.
Tween& Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
  Tween& t = Tweens().Add(std::make_unique<CallbackTween>());
  return t.SetDelay(delay).SetUpdate(unscaledTime).OnComplete(std::move(callback));
}

// Works in world space: the start is read and each step written as a world position, so the path
// does not follow a moving parent as LocalMove does.
Tween& Tween::Move(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return MakeTo<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration, &t);
}
Tween& Tween::MoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, false); }
Tween& Tween::MoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, false); }
Tween& Tween::MoveZ(Transform& t, float to, float duration) { return MoveAxis(t, 2, to, duration, false); }

Tween& Tween::LocalMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return MakeTo<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, duration,
                         &t);
}
Tween& Tween::LocalMoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, true); }
Tween& Tween::LocalMoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, true); }
Tween& Tween::LocalMoveZ(Transform& t, float to, float duration) { return MoveAxis(t, 2, to, duration, true); }

// The transform becomes the target here, which the raw pointer inside RotationTween relies on.
Tween& Tween::Rotate(Transform& t, Vector3 eulerTo, float duration, RotateMode mode) {
  return Tweens().Add(std::make_unique<RotationTween>(t, eulerTo, duration, mode, false)).SetTarget(&t);
}
Tween& Tween::LocalRotate(Transform& t, Vector3 eulerTo, float duration, RotateMode mode) {
  return Tweens().Add(std::make_unique<RotationTween>(t, eulerTo, duration, mode, true)).SetTarget(&t);
}

Tween& Tween::Scale(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return MakeTo<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, duration, &t);
}
// Sets all three axes to the same end value; each still starts from its own current scale.
Tween& Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }
Tween& Tween::ScaleX(Transform& t, float to, float duration) { return ScaleAxis(t, 0, to, duration); }
Tween& Tween::ScaleY(Transform& t, float to, float duration) { return ScaleAxis(t, 1, to, duration); }
Tween& Tween::ScaleZ(Transform& t, float to, float duration) { return ScaleAxis(t, 2, to, duration); }

// The channel is the local position, so the punch is measured along the parent's axes and not the
// world's.
Tween& Tween::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato) {
  return Tweens().Add(std::make_unique<PunchTween>(t, Channel::Position, punch, duration, vibrato)).SetTarget(&t);
}
// The punch is added to the scale, not multiplied: from 1 with a punch of 0.2 and vibrato 10, the
// first peak is about 1.19.
Tween& Tween::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato) {
  return Tweens().Add(std::make_unique<PunchTween>(t, Channel::Scale, punch, duration, vibrato)).SetTarget(&t);
}
Tween& Tween::PunchRotation(Transform& t, Vector3 punchDegrees, float duration, int vibrato) {
  return Tweens()
      .Add(std::make_unique<PunchTween>(t, Channel::Rotation, punchDegrees, duration, vibrato))
      .SetTarget(&t);
}
// Strength sets the largest offset for each axis separately, so an axis with zero strength stays
// at its base.
Tween& Tween::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, uint32_t seed) {
  return Tweens().Add(std::make_unique<ShakeTween>(t, duration, strength, vibrato, seed)).SetTarget(&t);
}

}  // namespace engine
