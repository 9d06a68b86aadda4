#pragma once
// Deterministic damage for parser tests: a good input with bytes flipped,
// dropped, repeated or cut short, as broken files and downloads arrive.

#include <string>
#include <string_view>

#include "engine/random/random.h"

namespace engine::testing {

inline std::string Mutate(std::string_view good, SystemRandom& rng) {
  std::string s(good);
  const int edits = 1 + rng.Next(4);
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const size_t at = static_cast<size_t>(rng.Next(static_cast<int>(s.size())));
    switch (rng.Next(5)) {
      case 0:  // flip a byte, often into something outside ASCII
        s[at] = static_cast<char>(rng.Next(256));
        break;
      case 1:  // drop a run
        s.erase(at, static_cast<size_t>(1 + rng.Next(8)));
        break;
      case 2:  // repeat a run
        s.insert(at, s.substr(at, static_cast<size_t>(1 + rng.Next(16))));
        break;
      case 3:  // cut short, as a half-written file
        s.resize(at);
        break;
      default:  // a stray separator
        s.insert(at, 1, "<>\"=,*\n#0-"[rng.Next(11)]);
        break;
    }
  }
  return s;
}

}  // namespace engine::testing
