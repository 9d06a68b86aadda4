#pragma once
// Date and time helpers over core::DateTime.

#include <cstdint>

#include "core/date_time.h"
#include "engine/math/math.h"

namespace Extensions {

// dt - now.
core::TimeSpan GetTimeToNow(core::DateTime dt);
// now - dt.
core::TimeSpan GetTimeFromNow(core::DateTime dt);
// Milliseconds from 1970-01-01 00:00 UTC to now. The argument is not read:
// the helper has always reported the current time, and callers rely on that.
int64_t GetUnixMillisecond(core::DateTime dt);
// Total seconds of (hours, minutes, seconds), each truncated toward zero.
double ToSecondsFrom_HourMinutesSeconds(const engine::Vector3& v);

}  // namespace Extensions
