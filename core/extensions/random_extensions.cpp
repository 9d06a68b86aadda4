/*
 * Holds what the random templates in the header need out of line: the error messages logged when a
 * pick or a swap is refused, plus a yes-or-no draw from a seeded generator.
 */
#include "core/extensions/random_extensions.h"

#include <string>

#include "engine/log/log.h"

namespace Extensions {

namespace detail {

void EmptyPick(std::string_view operation) {
  engine::Log::Error("Extensions." + std::string(operation) + ": the collection is empty");
}

void BadSwap(long i, long j, long count) {
  engine::Log::Error("Extensions.Swap: index " + std::to_string(i) + " or " + std::to_string(j) +
                     " is outside a list of " + std::to_string(count));
}

}  // namespace detail

bool NextBool(engine::SystemRandom& rng) { return rng.Next(100) >= 50; }

}  // namespace Extensions
