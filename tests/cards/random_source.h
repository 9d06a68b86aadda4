#pragma once
// Seeded random sources with the platform's range rule: [lo, hi), lo when hi <= lo.

#include <memory>
#include <random>

#include "cards/core/deal.h"

namespace cards_test {

using namespace cards;

inline RandomRange Seeded(unsigned seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(*engine);
  };
}

inline RandomRange Lowest() {
  return [](int lo, int) { return lo; };
}

}  // namespace cards_test
