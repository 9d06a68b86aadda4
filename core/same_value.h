#pragma once
// The equality that decides whether writing a value is a change: floats are
// equal when they compare equal or are both NaN (so NaN written over NaN is
// no change, and 0 equals -0), everything else by its own ==.

#include <cmath>
#include <type_traits>

namespace core {

template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else {
    return a == b;
  }
}

}  // namespace core
