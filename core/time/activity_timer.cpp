/*
 * Measures a period as the distance between the scene clock and a stored start tick. Deactivating
 * and restarting only move that start, so the timer needs no per-frame update.
 */
#include "core/time/activity_timer.h"

#include "core/time/scene_time_manager.h"

ActivityTimer::ActivityTimer(SceneTimeManager* timeManager, int64_t timeOfActivity, bool startActive)
    : _timeOfActivity(timeOfActivity), _timeManager(timeManager) {
  _firstTimeCall = TickCount();
  // Backdating the start by the whole period makes the timer begin expired: at clock 10 with a
  // period of 500 the start is -490, and 500 < 500 is false.
  if (!startActive) _firstTimeCall -= _timeOfActivity;
}

int64_t ActivityTimer::TickCount() {
  // A timer that outlives its scene's clock keeps the last reading.
  if (SceneTimeManager* manager = _timeManager.get()) _currentTick = manager->CurrentTime();
  return _currentTick;
}

bool ActivityTimer::IsActive() {
  const int64_t now = TickCount();
  if (_timeOfActivity < 0) return true;
  return now - _firstTimeCall < _timeOfActivity;
}

void ActivityTimer::Deactivate() { _firstTimeCall -= _timeOfActivity; }

void ActivityTimer::Restart() { _firstTimeCall = TickCount(); }

void ActivityTimer::SetNewLifePeriod(int64_t lifePeriod) {
  _timeOfActivity = lifePeriod;
  Restart();
}

float ActivityTimer::GetProgressPercent() {
  if ((_timeOfActivity >= 0 && !IsActive()) || _timeOfActivity == 0) return 0;
  // An endless timer (negative period) gives a negative percentage.
  const int64_t now = TickCount();
  // Integer division drops the fraction: 250 of 300 ms gives 83.
  return static_cast<float>((now - _firstTimeCall) * 100 / _timeOfActivity);
}

int64_t ActivityTimer::MiliSecondsOfLife() { return _firstTimeCall + _timeOfActivity - TickCount(); }
