#pragma once
// Calendar date-times for stored values and time helpers. A DateTime is an
// instant; its text form is the local wall-clock time in one fixed form,
// "2024-05-01 13:45:10", whatever the device's language, so a stored text
// reads back after the player changes the locale. Seconds are kept, fractions not.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

using DateTime = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::system_clock::duration;

// The current date-time. Tests may replace the source; an empty function puts the system clock back.
DateTime Now();
void SetNowSource(std::function<DateTime()> source);

std::string ToText(DateTime value);
// Nothing when the text is not in the form ToText writes.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace core
