/*
 * Supplies the current time from a replaceable source and converts instants to and from local
 * wall-clock text. Both conversions go through the C library's local time, so a text read under
 * another time zone names another instant.
 */
#include "core/date_time.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace core {

namespace {
std::function<DateTime()>& NowSource() {
  static std::function<DateTime()> source;
  return source;
}
}  // namespace

DateTime Now() {
  const auto& source = NowSource();
  return source ? source() : std::chrono::system_clock::now();
}

void SetNowSource(std::function<DateTime()> source) { NowSource() = std::move(source); }

std::string ToText(DateTime value) {
  // Flooring first fixes the rounding direction: half a second before the epoch becomes second -1,
  // not 0.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(value));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return buffer;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  const std::string owned(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  // %n stores how many characters were read and is not counted in the result of 6. Comparing it
  // with the full length rejects trailing text.
  if (std::sscanf(owned.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 ||
      consumed != static_cast<int>(owned.size()))
    return std::nullopt;
  // Second 60 passes here and mktime carries it into the next minute; 23:59:60 changes the day and
  // is refused below.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 ||
      minute < 0 || second < 0)
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative flag lets mktime work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime normalises 31 February into March; such a text was not written by ToText.
  if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace core
