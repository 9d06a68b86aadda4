/*
 * Plays entries that move, rotate or scale a transform along one shared curve. While the script is
 * started, a frame or physics step scales its time by speedFactor and passes it to each entry; the
 * entry advances its own time within 0..1, runs it through the curve and writes the resulting
 * value. The time it returns is then tested against the step callbacks. Start must come first, as
 * it gives the entries the script they read curve and loop type from.
 */
#include "race/screens/animation_script.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace race::ToolScripts {

float AnimationData::Curve(float t) const { return _baseScript ? _baseScript->animationCurve.Evaluate(t) : t; }

engine::Vector3 AnimationData::Value() const {
  engine::Transform* t = transform.get();
  if (!t) return currentValue;
  switch (animationType) {
    case AnimationType::Move: return localSpace ? t->localPosition() : t->position();
    case AnimationType::Rotate: return localSpace ? t->localEulerAngles() : t->eulerAngles();
    case AnimationType::Scale: return localSpace ? t->localScale() : t->lossyScale();
  }
  return currentValue;
}

void AnimationData::SetValue(const engine::Vector3& v) {
  engine::Transform* t = transform.get();
  if (!t) return;
  switch (animationType) {
    case AnimationType::Move: localSpace ? t->SetLocalPosition(v) : t->SetPosition(v); break;
    case AnimationType::Rotate: localSpace ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); break;
    case AnimationType::Scale:
      if (localSpace) {
        t->SetLocalScale(v);
      } else {
        // The wanted world scale becomes a local one by ratio: local 2, world 6 and a wanted 3
        // give 3 * 2 / 6 = 1. An axis with world scale 0 keeps its local value, as it can't be
        // divided by.
        const engine::Vector3 local = t->localScale(), world = t->lossyScale();
        engine::Vector3 s = local;
        for (int i = 0; i < 3; ++i) s[i] = world[i] != 0 ? v[i] * local[i] / world[i] : local[i];
        t->SetLocalScale(s);
      }
      break;
  }
}

void AnimationData::Init(AnimationScript* baseScript, bool) {
  _baseScript = baseScript;
  _animDistance = destValue - startValue;
  currentValue = Value();
  // The values are offsets from the present pose here: 0 to 5 on an object at 10 becomes 10 to 15.
  // A second Init would add the pose again.
  if (useDestValueAsDelta) {
    startValue += currentValue;
    destValue += currentValue;
  }
  _animTime = timeOffset;
  destAnimTime = 1;
}

float AnimationData::UpdateAnimTime(float d) {
  if (_animState == AnimState::Started) {
    // The delay counts in scaled time while the start pose is held. The 0 returned fires no
    // callback, since the test needs a key above 0.
    if (_currentDelayTime < delayOnStart) {
      _currentDelayTime += d;
      UpdateAnimation(Curve(0));
      return 0;
    }
    if (onAnimationStarted) onAnimationStarted();
    _currentDelayTime = 0;
    _animState = AnimState::Running;
  } else if (_animState == AnimState::Finished) {
    if (_currentDelayTime < delayOnFinish) {
      _currentDelayTime += d;
      UpdateAnimation(Curve(1));
      return 0;
    }
    _currentDelayTime = 0;
    _animState = AnimState::Running;
  }
  const float target = static_cast<float>(destAnimTime);
  _animTime = std::clamp(destAnimTime == 1 ? _animTime + d : _animTime - d, 0.0f, 1.0f);
  // Kept apart because a loop restart sets _animTime back to 0 in FinishAnimation, while the
  // callback test still needs the 1 that was reached.
  const float shown = _animTime;
  if (std::fabs(_animTime - target) <= std::numeric_limits<float>::epsilon()) FinishAnimation();
  UpdateAnimation(Curve(shown));
  return shown;
}

void AnimationData::UpdateAnimation(float p) {
  currentValue = Evaluate(p);
  SetValue(currentValue);
}

engine::Vector3 AnimationData::Evaluate(float p) const { return startValue + (destValue - startValue) * p; }

void AnimationData::FinishAnimation() {
  const LoopType loop = _baseScript ? _baseScript->loopType : LoopType::Once;
  if (loop == LoopType::Once) {
    // A single run stays Running and keeps writing its last pose, so later steps come here again;
    // the flag holds the finish callback back until a reset.
    if (finishedOnce_) return;
    finishedOnce_ = true;
    if (onAnimationFinished) onAnimationFinished();
    return;
  }
  if (onAnimationFinished) onAnimationFinished();
  if (loop == LoopType::Loop) {
    _animTime = 0;
    _animState = AnimState::Started;
    if (incremental) {
      // The next round starts where this one ended, wrapped below a full turn, and covers the same
      // distance: 0 to 270 is followed by 270 to 540, then by 180 to 450.
      engine::Vector3 next = destValue;
      for (int i = 0; i < 3; ++i) next[i] = std::fmod(next[i], 360.0f);
      startValue = next;
      destValue = next + _animDistance;
    }
  } else {  // PingPong
    // Turning back at 1 waits delayOnFinish; turning forward at 0 waits delayOnStart and reports a
    // start again.
    destAnimTime = destAnimTime == 1 ? 0 : 1;
    _animState = destAnimTime == 0 ? AnimState::Finished : AnimState::Started;
  }
}

void AnimationData::ResetAnimation() {
  _animTime = 0;
  _currentDelayTime = 0;
  _animState = AnimState::Started;
  destAnimTime = 1;
  finishedOnce_ = false;
  UpdateAnimation(Curve(0));
}

void AnimationScript::Start() {
  _animationStarted = false;
  for (AnimationData& entry : animations) entry.Init(this, animatePhysics);
  if (autoStart) _animationStarted = true;
}

void AnimationScript::Update() {
  if (_animationStarted && !animatePhysics) UpdateFunc(engine::Time::deltaTime());
}

void AnimationScript::FixedUpdate() {
  if (_animationStarted && animatePhysics) UpdateFunc(engine::Time::fixedDeltaTime());
}

void AnimationScript::UpdateFunc(float deltaTime) {
  const float d = deltaTime * speedFactor;
  for (size_t i = 0; i < animations.size(); ++i) {
    const float t = animations[i].UpdateAnimTime(d);
    CheckForAnimCallback(t, d, static_cast<int>(i));
  }
}

void AnimationScript::CheckForAnimCallback(float t, float d, int index) {
  // A key fires when it lies above t - d and not above t: with t 0.5 and d 0.1, a key of 0.45 does
  // and 0.35 doesn't.
  const float from = std::clamp(t - d, 0.0f, 1.0f);
  for (const auto& [key, callback] : _animationCallback)
    if (from < key && key <= t && callback) callback(index);
}

void AnimationScript::OnAnimationStep(float time, std::function<void(int)> callback) {
  std::function<void(int)>& slot = _animationCallback[time];
  if (!slot) {
    slot = std::move(callback);
  } else {
    // A further callback for exactly the same time runs after the earlier one instead of replacing
    // it.
    slot = [first = slot, second = std::move(callback)](int i) {
      first(i);
      second(i);
    };
  }
}

// Also stops the script, so StartAnimation must follow to play again. The entries go back to time
// 0, not to timeOffset.
void AnimationScript::ResetAnimation() {
  _animationStarted = false;
  for (AnimationData& entry : animations) entry.ResetAnimation();
}

}  // namespace race::ToolScripts
