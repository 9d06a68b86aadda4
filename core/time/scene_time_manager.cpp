#include "core/time/scene_time_manager.h"

#include "core/numeric.h"
#include "engine/time/time.h"

void SceneTimeManager::TimeScaleValue::OrderTimeScale(float startPower, float normalPower, float period) {
  _startPower = _curPower = startPower;
  _desPower = normalPower;
  _curTime = 0;
  _period = period;
  _lerpingTimeScale = true;
}

void SceneTimeManager::TimeScaleValue::OrderTimeScale(float desiredPower) {
  _startPower = _curPower = _desPower = desiredPower;
  _lerpingTimeScale = false;
  _period = -1;
  _curTime = 0;
}

bool SceneTimeManager::TimeScaleValue::Step(float unscaledDelta) {
  if (!_lerpingTimeScale) return false;
  _curTime += unscaledDelta;
  // A period of zero or less has nothing to ease over: it is done at once.
  const float progress = _period > 0 ? _curTime / _period : 1.0f;
  if (progress < 1) {
    _curPower = _startPower + (_desPower - _startPower) * progress;
  } else {
    _lerpingTimeScale = false;
    _curPower = _startPower = _desPower;
    _period = -1;
    _curTime = 0;
  }
  return true;
}

void SceneTimeManager::OnAwake() {
  registered_ = true;
  _baseFixedDeltaTime = engine::Time::fixedDeltaTime();
  _baseTimeScale = engine::Time::timeScale();
}

void SceneTimeManager::Update() {
  if (_pause) return;
  const float d = engine::Time::deltaTime();
  gameTime_ += d;
  _time += core::SaturatingTruncToInt64(d * 1000.0f);
  // The brake eases in unscaled time. While something else holds the game at
  // time scale 0 (a pause) it waits, rather than write a scale that un-pauses.
  const bool pausedElsewhere = engine::Time::timeScale() <= 0 && _brakerTimeScale.Power() > 0;
  if (pausedElsewhere) return;
  if (_brakerTimeScale.Step(engine::Time::unscaledDeltaTime())) ApplyTimeScale();
}

void SceneTimeManager::ApplyTimeScale() {
  const float scale = _brakerTimeScale.Power();
  engine::Time::SetTimeScale(scale);
  // A step of 0 would stall physics; at scale 0 no step runs anyway, so the step is left as it was.
  if (engine::Time::timeScale() > 0) engine::Time::SetFixedDeltaTime(_baseFixedDeltaTime * engine::Time::timeScale());
}

void SceneTimeManager::SetPause(bool pause) {
  _pause = pause;
  if (pause)
    engine::Time::SetTimeScale(0);
  else
    ApplyTimeScale();
}

void SceneTimeManager::OrderTimeBrake(float timeScaleSpeedBrakePower, float timeScaleSpeedBrakePowerPeriod) {
  _brakerTimeScale.OrderTimeScale(timeScaleSpeedBrakePower, 1, timeScaleSpeedBrakePowerPeriod);
  ApplyTimeScale();
}

ActivityTimer SceneTimeManager::CreateActivityTimer(float timeOfActivity, bool startActive) {
  return ActivityTimer(this, core::SaturatingTruncToInt64(timeOfActivity * 1000.0f), startActive);
}

FrequencyTimer SceneTimeManager::CreateFrequencyTimer(float frequency) {
  return FrequencyTimer(this, core::SaturatingTruncToInt64(frequency * 1000.0f));
}

void SceneTimeManager::OnDestroy() {
  // A duplicate removing itself would otherwise write its construction defaults over the game's settings.
  if (!registered_) return;
  engine::Time::SetFixedDeltaTime(_baseFixedDeltaTime);
  engine::Time::SetTimeScale(_baseTimeScale);
}
