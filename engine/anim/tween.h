#pragma once
// Value tweens: a value moves from where it is to a target over a duration,
// shaped by an easing curve, after an optional delay, possibly in loops.
//
//   Tween::Move(transform(), end, 0.4f).SetEase(Ease::OutBounce).OnComplete([this] { Arrived(); });
//   Tween::To([this] { return size; }, [this](float v) { SetSize(v); }, 0.0f, 0.1f).SetTarget(this);
//   Tween::Kill(this);
//
// Tweens start at the next update of the world's TweenSystem (the frame's
// animation phase), on scaled time unless SetUpdate(true). A tween whose
// target has died is killed without completing. The returned reference is
// good for chaining; a tween is freed in the update after it completes or is
// killed, so keep a Ref<Tween> to hold on to one.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/animation_curve.h"
#include "engine/anim/easing.h"
#include "engine/math/math.h"
#include "engine/object/object.h"

namespace engine {

class Transform;
class Sequence;
class TweenSystem;

enum class LoopType {
  Restart,      // every loop runs from the start
  Yoyo,         // every other loop runs backwards
  Incremental,  // every loop continues from where the last one ended
};

enum class RotateMode {
  Fast,           // the shortest way to the target rotation
  FastBeyond360,  // Euler angles interpolated as numbers, so 720 turns twice
};

class Tween : public Object {
 public:
  ~Tween() override;

  // --- settings (before the tween starts) ---
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshoot);
  // Progress 0..1 read through the curve over its keys' time range.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // loops -1 runs for ever; 0 and 1 both run once.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  Tween& SetUpdate(bool unscaledTime);
  // Ties the tween to an object: Kill(target) finds it, and it dies with it.
  Tween& SetTarget(Object* target);
  Tween& SetId(std::string id);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- control ---
  // With `complete`, jumps to the end first (OnComplete runs).
  void Kill(bool complete = false);
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_ && !(completed_ && !parent_); }
  bool IsPlaying() const { return IsActive() && !paused_ && started_; }
  bool IsComplete() const { return completed_; }
  // One loop, or all loops (-1 for infinite loops).
  float Duration(bool includeLoops = true) const;
  // Time played since the delay ended.
  float Elapsed() const;
  int CompletedLoops() const { return completedLoops_; }
  Object* target() const { return target_.get(); }
  const std::string& id() const { return id_; }
  bool unscaledTime() const { return unscaled_; }

  // --- creation ---
  static Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static Tween& To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
  static Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
  static Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
  // A value with fixed ends, handed to `onValue` every update.
  static Tween& Float(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween& Vector(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);
  static Tween& ColorValue(Color from, Color to, float duration, std::function<void(Color)> onValue);
  // Calls `callback` after `delay` seconds.
  static Tween& DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

  // Transform tweens; the transform is the target.
  static Tween& Move(Transform& t, Vector3 to, float duration);
  static Tween& MoveX(Transform& t, float to, float duration);
  static Tween& MoveY(Transform& t, float to, float duration);
  static Tween& MoveZ(Transform& t, float to, float duration);
  static Tween& LocalMove(Transform& t, Vector3 to, float duration);
  static Tween& LocalMoveX(Transform& t, float to, float duration);
  static Tween& LocalMoveY(Transform& t, float to, float duration);
  static Tween& LocalMoveZ(Transform& t, float to, float duration);
  static Tween& Rotate(Transform& t, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
  static Tween& LocalRotate(Transform& t, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
  static Tween& Scale(Transform& t, Vector3 to, float duration);
  static Tween& Scale(Transform& t, float to, float duration);
  static Tween& ScaleX(Transform& t, float to, float duration);
  static Tween& ScaleY(Transform& t, float to, float duration);
  static Tween& ScaleZ(Transform& t, float to, float duration);
  // A decaying oscillation about the start that ends where it began; `vibrato` swings, linear by default.
  static Tween& PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10);
  static Tween& PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10);
  static Tween& PunchRotation(Transform& t, Vector3 punchDegrees, float duration, int vibrato = 10);
  // Random offsets fading to nothing, `vibrato` per second; the same seed gives the same shake.
  static Tween& ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, uint32_t seed = 1);

  // --- the current world's tweens ---
  // Kills every top-level tween whose target is `target`; returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveTweenCount();

 protected:
  Tween();
  // The start values are taken here, when the delay has passed.
  virtual void Startup() {}
  // Shows the tween `loopTime` seconds into loop `loopIndex`.
  virtual void Render(float loopTime, int loopIndex) = 0;
  // Back to the start of a pass, for a sequence that loops.
  virtual void ResetPass();
  virtual void KillChildren() {}
  // Eased progress 0..1 of a loop, backwards in the odd loops of a yoyo.
  float Progress(float loopTime, int loopIndex) const;
  float IncrementalLoops(int loopIndex) const { return loopType_ == LoopType::Incremental ? float(loopIndex) : 0.0f; }
  bool relative() const { return relative_; }
  void SetDurationInternal(float seconds) { duration_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f; }
  // All delay and loops; one loop of infinite ones (what a sequence can hold).
  float Span() const;
  bool started() const { return started_; }
  bool killed() const { return killed_; }
  static TweenSystem& System();
  static Tween& Register(std::unique_ptr<Tween> tween);

  Ease ease_ = Ease::Unset;
  float overshoot_ = kDefaultOvershoot;

 private:
  friend class TweenSystem;
  friend class Sequence;
  // Advances a top-level tween.
  void Advance(float dt);
  // Shows the tween `time` seconds after its beginning (delay included).
  void GotoTime(float time);
  void Finish();
  bool TargetLost() const { return hasTarget_ && !target_; }
  bool Locked(const char* what);
  void FireKill();

  float duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool relative_ = false;
  std::optional<AnimationCurve> easeCurve_;
  Ref<Object> target_;
  bool hasTarget_ = false;
  std::string id_;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  Tween* parent_ = nullptr;  // the sequence holding it
  float time_ = 0;           // since the beginning, delay included
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool killFired_ = false;
  bool paused_ = false;
  int completedLoops_ = 0;
  bool doomed_ = false;  // freed at the end of this update
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
