#pragma once
// A period of activity measured on the scene clock (SceneTimeManager), in
// milliseconds. A negative period means active forever.

#include <cstdint>

#include "engine/object/object.h"

class SceneTimeManager;

class ActivityTimer {
 public:
  ActivityTimer(SceneTimeManager* timeManager, int64_t timeOfActivity, bool startActive);

  // The clock now (every reading is kept as the current tick).
  int64_t TickCount();
  bool IsActive();
  void Deactivate();
  void Restart();
  void SetNewLifePeriod(int64_t lifePeriod);
  // 0 to 99 while active, 0 once the period has run out.
  float GetProgressPercent();
  int64_t TimeOfActivity() const { return _timeOfActivity; }
  // Negative once expired.
  int64_t MiliSecondsOfLife();

 private:
  int64_t _firstTimeCall = 0;
  int64_t _currentTick = 0;
  int64_t _timeOfActivity = 0;
  engine::Ref<SceneTimeManager> _timeManager;
};
