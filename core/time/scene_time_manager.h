#pragma once
// A per-scene millisecond clock with its own pause, and a time brake: the
// global time scale jumps to a value and eases back to 1 over a period of
// unscaled time, with the physics step scaled along. Timers read the clock.

#include <cstdint>

#include "core/scene_singleton.h"
#include "core/time/activity_timer.h"
#include "core/time/frequency_timer.h"

class SceneTimeManager : public SceneSingleton<SceneTimeManager> {
 public:
  class TimeScaleValue {
   public:
    // Jumps to startPower and eases linearly to normalPower over `period` seconds.
    void OrderTimeScale(float startPower, float normalPower, float period);
    // Holds desiredPower, no easing.
    void OrderTimeScale(float desiredPower);
    float Power() const { return _curPower; }
    bool lerping() const { return _lerpingTimeScale; }
    // Advances the easing by `unscaledDelta`; true when the power is being driven.
    bool Step(float unscaledDelta);

   private:
    float _curPower = 1, _desPower = 1, _startPower = 1;
    float _period = -1;
    float _curTime = 0;
    bool _lerpingTimeScale = false;
  };

  // Milliseconds; starts at 10. 64 bits, so it cannot wrap in any run.
  int64_t CurrentTime() const { return _time; }
  float GameTime() const { return gameTime_; }
  void SetGameTime(float value) { gameTime_ = value; }
  bool IsPause() const { return _pause; }
  void SetPause(bool pause);

  // Time scale `timeScaleSpeedBrakePower` at once, back to 1 over the period.
  void OrderTimeBrake(float timeScaleSpeedBrakePower, float timeScaleSpeedBrakePowerPeriod);
  const TimeScaleValue& brake() const { return _brakerTimeScale; }

  ActivityTimer CreateActivityTimer(float timeOfActivity, bool startActive);
  FrequencyTimer CreateFrequencyTimer(float frequency);

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  void ApplyTimeScale();

  int64_t _time = 10;
  float gameTime_ = 0;
  bool _pause = false;
  float _baseFixedDeltaTime = 0.02f;
  float _baseTimeScale = 1;
  TimeScaleValue _brakerTimeScale;
  // Only the registered clock recorded the base values; a duplicate has nothing to restore.
  bool registered_ = false;
};
