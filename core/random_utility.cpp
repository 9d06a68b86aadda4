#include "core/random_utility.h"

#include "engine/log/log.h"

namespace UniUtilities {

engine::SystemRandom& RandomUtility::rng() {
  // The default constructor seeds from the tick source, as a time-dependent seed.
  static engine::SystemRandom generator;
  return generator;
}

void RandomUtility::EmptyList() { engine::Log::Error("RandomUtility.NextShuffled: the list is empty"); }

}  // namespace UniUtilities
