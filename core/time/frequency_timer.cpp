/*
 * Decides when a repeating interval is due by comparing the scene clock with the previous tick,
 * which a successful EnoughTimeLeft moves forward.
 */
#include "core/time/frequency_timer.h"

#include "core/time/scene_time_manager.h"

FrequencyTimer::FrequencyTimer(SceneTimeManager* timeManager, int64_t frequency)
    : _frequency(frequency), _timeManager(timeManager) {
  firstTimeCall = TickCount();
}

int64_t FrequencyTimer::TickCount() {
  if (SceneTimeManager* manager = _timeManager.get()) currentTick = manager->CurrentTime();
  return currentTick;
}

bool FrequencyTimer::CheckEnoughTimeLeft() { return TickCount() - prevTickCount > _frequency; }

bool FrequencyTimer::EnoughTimeLeft() {
  const int64_t now = TickCount();
  if (now - prevTickCount <= _frequency) return false;
  // Counts from now, not from the moment the interval fell due, so lateness is not made up.
  prevTickCount = now;
  return true;
}

float FrequencyTimer::GetFrequencyProgress() {
  const int64_t now = TickCount();
  // Under a millisecond the timer is always due.
  if (_frequency <= 0) return 100;
  return static_cast<float>((now - prevTickCount) * 100 / _frequency);
}

void FrequencyTimer::Restart() { firstTimeCall = prevTickCount = TickCount(); }

// Called right after a firing, this makes the distance exactly one frequency, so the strict test
// passes a millisecond later.
void FrequencyTimer::ForceTime() { prevTickCount -= _frequency; }
