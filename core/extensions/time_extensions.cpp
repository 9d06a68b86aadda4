/*
 * Measures spans between a given time and the current clock, and turns an hours-minutes-seconds
 * vector into seconds.
 */
#include "core/extensions/time_extensions.h"

#include <chrono>

#include "core/numeric.h"

namespace Extensions {

core::TimeSpan GetTimeToNow(core::DateTime dt) { return dt - core::Now(); }

core::TimeSpan GetTimeFromNow(core::DateTime dt) { return core::Now() - dt; }

int64_t GetUnixMillisecond(core::DateTime /*dt*/) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(core::Now().time_since_epoch()).count();
}

double ToSecondsFrom_HourMinutesSeconds(const engine::Vector3& v) {
  // Doubles keep the products below from overflowing an int. (1.9, 30.5, 15) counts as 1, 30 and
  // 15, giving 3600 + 1800 + 15 = 5415.
  const double hours = core::SaturatingTruncToInt(v.x);
  const double minutes = core::SaturatingTruncToInt(v.y);
  const double seconds = core::SaturatingTruncToInt(v.z);
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

}  // namespace Extensions
