#pragma once
// Float-to-integer conversions with a defined result for every input. A plain
// cast of NaN, an infinity or an out-of-range value is undefined behaviour.
// Integer sums and products clamped to int's range, for stored and counted
// values: one at its limit stays there instead of wrapping.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace core {

// Truncation toward zero; NaN, infinities and values outside the 64-bit range
// give INT64_MIN, the "indefinite" value the class library's conversion yields.
int64_t TruncToInt64(double value);

// Truncation toward zero, clamped to the target range; NaN gives 0.
int SaturatingTruncToInt(double value);
int64_t SaturatingTruncToInt64(double value);

constexpr int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
constexpr int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<int64_t>(a) + b); }
constexpr int SaturatingMul(int a, int b) { return ClampToInt(static_cast<int64_t>(a) * b); }

}  // namespace core
