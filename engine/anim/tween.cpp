/*
 * Carries a tween from its delay through its loops to completion or kill. Advance adds up time and
 * GotoTime turns it into a loop and a time within it, runs Startup once, renders, then fires the
 * callbacks. Finish takes the same path, so jumping to the end fires them in the same order. A
 * callback may kill the tween, so killed_ is checked again after each step that can run one. The
 * static functions work on the current world's TweenSystem.
 */
#include "engine/anim/tween.h"

#include <cmath>

#include "engine/anim/tween_system.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

Tween::Tween() = default;
Tween::~Tween() = default;

// Guards the settings that fix a tween's timing or its change of value; once it has started or has
// a parent, the setter warns and leaves the old value.
bool Tween::Locked(const char* what) {
  if (!parent_ && !started_) return false;
  Log::Warning(std::string("Tween.") + what + ": the tween has started or sits in a sequence; set it up before");
  return true;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // Progress prefers a curve to an ease, so one set earlier would otherwise still win.
  easeCurve_.reset();
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  overshoot_ = overshoot;
  return SetEase(ease);
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  easeCurve_ = curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!Locked("SetDelay")) delay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (Locked("SetLoops")) return *this;
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = loopType;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = Ref<Object>(target);
  // A dead Ref reads as null just like one never set; this flag lets TargetLost tell them apart.
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!Locked("SetRelative")) relative_ = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return *this;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  return loops_ < 0 ? -1.0f : duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed() const { return std::max(0.0f, time_ - delay_); }

// With delay 0.5, duration 2 and 3 loops this is 6.5; with endless loops it is 2.5.
float Tween::Span() const { return delay_ + duration_ * static_cast<float>(std::max(loops_, 1)); }

float Tween::Progress(float loopTime, int loopIndex) const {
  float t = duration_ > 0 ? Clamp01(loopTime / duration_) : 1.0f;
  // Time is flipped before easing, so a backward loop retraces the forward one exactly.
  if (loopType_ == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
  if (easeCurve_) {
    const float a = easeCurve_->StartTime();
    const float b = easeCurve_->EndTime();
    // With keys from 2 to 4, t = 0.25 reads the curve at 2.5.
    return easeCurve_->Evaluate(a + (b - a) * t);
  }
  return EvaluateEase(ease_ == Ease::Unset ? defaultEase_ : ease_, t, overshoot_);
}

// started_ stays set, so a new pass keeps the start values and does not run OnStart again.
void Tween::ResetPass() {
  completed_ = false;
  completedLoops_ = 0;
}

void Tween::Advance(float dt) {
  if (killed_ || completed_ || paused_) return;
  time_ += std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
  GotoTime(time_);
}

void Tween::GotoTime(float time) {
  if (killed_) return;
  if (TargetLost()) {
    Kill(false);
    return;
  }
  if (!started_) {
    if (time < delay_) return;
    started_ = true;
    Startup();
    if (killed_) return;
    if (onStart_) onStart_();
    if (killed_) return;
  }
  const float p = std::max(0.0f, time - delay_);
  bool finished = false;
  int loopIndex = 0;
  float loopTime = 0;
  // Without a length all loops end at once, and Progress gives the end value whatever loopTime is.
  if (duration_ <= 0) {
    finished = true;
    loopIndex = std::max(loops_, 1) - 1;
  } else if (loops_ >= 0 && p >= duration_ * static_cast<float>(loops_)) {
    // Exactly at the end the division below would name a loop past the last. With duration 2 and 3
    // loops, time 6 shows loop 2 at its full 2 seconds.
    finished = true;
    loopIndex = loops_ - 1;
    loopTime = duration_;
  } else {
    loopIndex = static_cast<int>(std::floor(p / duration_));
    loopTime = Clamp(p - static_cast<float>(loopIndex) * duration_, 0.0f, duration_);
  }
  Render(loopTime, loopIndex);
  if (killed_) return;
  const int done = finished ? std::max(loops_, 1) : loopIndex;
  // One long step can cross several loops; it renders once but reports each loop passed.
  while (completedLoops_ < done) {
    ++completedLoops_;
    if (onStepComplete_) onStepComplete_();
    if (killed_) return;
  }
  if (onUpdate_) onUpdate_();
  if (killed_) return;
  if (finished && !completed_) {
    // Set before the callback, so a Kill(true) made inside it does not finish the tween a second
    // time.
    completed_ = true;
    if (onComplete_) onComplete_();
  }
}

void Tween::Finish() {
  if (killed_ || completed_) return;
  // An endless tween ends with the loop it is in.
  if (loops_ < 0) loops_ = completedLoops_ + 1;
  time_ = delay_ + duration_ * static_cast<float>(std::max(loops_, 1));
  GotoTime(time_);
}

void Tween::Complete() { Finish(); }

void Tween::Kill(bool complete) {
  if (killed_) return;
  // This must come before killed_ is set, because GotoTime ignores a killed tween.
  if (complete) Finish();
  killed_ = true;
  KillChildren();
  FireKill();
}

void Tween::FireKill() {
  if (killFired_) return;
  killFired_ = true;
  if (onKill_) {
    auto callback = std::move(onKill_);
    callback();
  }
}

TweenSystem& Tween::System() { return World::Current().GetSubsystem<TweenSystem>(); }

Tween& Tween::Register(std::unique_ptr<Tween> tween) { return System().Add(std::move(tween)); }

// May return null, so killing or counting without a world or system simply gives 0.
static TweenSystem* ExistingSystem() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<TweenSystem>() : nullptr;
}

int Tween::Kill(const Object* target, bool complete) {
  TweenSystem* s = ExistingSystem();
  return s && target ? s->Kill(target, complete) : 0;
}

int Tween::KillById(std::string_view id, bool complete) {
  TweenSystem* s = ExistingSystem();
  return s ? s->KillById(id, complete) : 0;
}

int Tween::KillAll(bool complete) {
  TweenSystem* s = ExistingSystem();
  return s ? s->KillAll(complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
  TweenSystem* s = ExistingSystem();
  return s && target && s->IsTweening(target);
}

int Tween::ActiveTweenCount() {
  TweenSystem* s = ExistingSystem();
  return s ? s->ActiveCount() : 0;
}

}  // namespace engine
