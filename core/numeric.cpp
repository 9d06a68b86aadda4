/*
 * Each conversion deals with NaN and out-of-range values first, so the final cast only sees values
 * the target type can hold.
 */
#include "core/numeric.h"

#include <cmath>
#include <limits>

namespace core {

namespace {
// 2^63 is exact in a double; every double below it converts without overflow.
constexpr double kTwoTo63 = 9223372036854775808.0;
}  // namespace

int64_t TruncToInt64(double value) {
  // The lower bound itself is allowed, since -2^63 fits; 2^63 is one too many.
  if (!std::isfinite(value) || value < -kTwoTo63 || value >= kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int SaturatingTruncToInt(double value) {
  if (std::isnan(value)) return 0;
  // Both int limits are exact in a double, so 2147483647.5 gives 2147483647.
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

int64_t SaturatingTruncToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(value);
}

}  // namespace core
