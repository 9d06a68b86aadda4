#pragma once
// Float-to-integer conversions with a defined result for every input. A plain
// cast of NaN, an infinity or an out-of-range value is undefined behaviour.

#include <cstdint>

namespace core {

// Truncation toward zero; NaN, infinities and values outside the 64-bit range
// give INT64_MIN, the "indefinite" value the class library's conversion yields.
int64_t TruncToInt64(double value);

// Truncation toward zero, clamped to the target range; NaN gives 0.
int SaturatingTruncToInt(double value);
int64_t SaturatingTruncToInt64(double value);

}  // namespace core
