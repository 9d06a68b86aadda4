#pragma once
// A repeating interval measured on the scene clock, in milliseconds. The
// previous tick starts at 0, so a new timer is due as soon as the clock has
// passed its frequency.

#include <cstdint>

#include "engine/object/object.h"

class SceneTimeManager;

class FrequencyTimer {
 public:
  FrequencyTimer(SceneTimeManager* timeManager, int64_t frequency);

  int64_t TickCount();
  // More than the frequency has passed since the previous tick; changes nothing.
  bool CheckEnoughTimeLeft();
  // The same test; when it passes, the previous tick becomes now.
  bool EnoughTimeLeft();
  int64_t GetFrequencyOffset() const { return currentTick - prevTickCount; }
  // (now - previous tick) x 100 / frequency, in whole percent; 100 for a frequency of 0 or less.
  float GetFrequencyProgress();
  void Restart();
  void ForceTime();

 private:
  int64_t firstTimeCall = 0;
  int64_t prevTickCount = 0;
  int64_t currentTick = 0;
  int64_t _frequency = 0;
  engine::Ref<SceneTimeManager> _timeManager;
};
