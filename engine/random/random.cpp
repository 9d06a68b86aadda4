/*
 * Turns seeds into two separate number streams. The global one lives in g_state: NextUInt moves
 * its four words on by one step, and the ranges, floats and points are arithmetic on those draws,
 * so one extra draw shifts every later result. It is seeded at the first use unless InitState or
 * SetState came before. Each SystemRandom object instead carries its own table, filled by the
 * constructor and moved on by InternalSample, so its sequence is untouched by draws from the
 * global stream. The globals take no lock, so threads that share them need ordering from outside.
 */
#include "engine/random/random.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

Random::State g_state;
bool g_seeded = false;

// Moves x on through the reference, which is why two calls in a row yield different words.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Random::State StateFromSeed(int seed) {
  uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(seed));
  // Separate declarators run in order, so a is always the first output; as arguments of one call
  // their order would be unspecified and a seed could give another sequence.
  const uint64_t a = SplitMix64(x), b = SplitMix64(x);
  Random::State s{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                  static_cast<uint32_t>(b >> 32)};
  // xorshift never leaves the all-zero state.
  if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
  return s;
}

}  // namespace

// Leaves the old words in place; the cleared flag makes GlobalState overwrite them at the next
// use.
void Random::ResetState() { g_seeded = false; }

namespace {

Random::State& GlobalState() {
  if (!g_seeded) {
    g_state = StateFromSeed(0);
    g_seeded = true;
  }
  return g_state;
}

// A function-local static exists from its first use, so a SystemRandom built during static
// initialization elsewhere still finds a valid, empty function.
std::function<int()>& TickSource() {
  static std::function<int()> source;
  return source;
}

// The class library's generator runs on wrapping 32-bit arithmetic; in C++ that
// has to be asked for, since signed overflow is undefined.
int WrapSub(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

constexpr int kMBig = INT_MAX;
constexpr int kMSeed = 161803398;

}  // namespace

void Random::InitState(int seed) {
  g_state = StateFromSeed(seed);
  g_seeded = true;
}

Random::State Random::state() { return GlobalState(); }

void Random::SetState(const State& state) {
  g_state = state;
  if ((g_state.x | g_state.y | g_state.z | g_state.w) == 0) g_state.w = 1;
  g_seeded = true;
}

// One xorshift step: the oldest word is mixed into the newest and the rest move down. From (1, 0,
// 0, 0), t is 2049 and the new w is 2049 ^ 8 = 2057.
uint32_t Random::NextUInt() {
  Random::State& s = GlobalState();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns without a draw, so an empty range leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span needs 64 bits: INT_MIN to INT_MAX is 4294967295. With a span of 10, a draw of
  // 0x80000000 gives the offset 5.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps every value reachable without a modulo's bias towards low values.
  const uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float Random::value() {
  // 24 bits: every result is an exact float, and the top draw lands on 1.
  return static_cast<float>(static_cast<double>(NextUInt() >> 8) / 16777215.0);
}

float Random::Range(float min, float max) {
  const float t = value();
  // Returned directly, because min + (max - min) can round to something other than max.
  if (t >= 1.0f) return max;
  return min + (max - min) * t;
}

// Draws points in the cube until one falls in the ball, which keeps the density even. About half
// the tries succeed, so the number of draws used varies from call to call.
Vector3 Random::insideUnitSphere() {
  for (;;) {
    const Vector3 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p(value() * 2.0f - 1.0f, value() * 2.0f - 1.0f);
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

// An even height z together with an even angle covers the sphere's area evenly, always for two
// draws.
Vector3 Random::onUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float phi = value() * 2.0f * kPi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return glm::normalize(Vector3(r * std::cos(phi), r * std::sin(phi), z));
}

void SystemRandom::SetTickSource(std::function<int()> source) { TickSource() = std::move(source); }

SystemRandom::SystemRandom() : SystemRandom(TickSource() ? TickSource()() : 0) {}

SystemRandom::SystemRandom(int seed) {
  // |INT_MIN| does not fit an int; the class library takes INT_MAX for it.
  const int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
  int mj = kMSeed - subtraction;
  seedArray_[55] = mj;
  int mk = 1;
  // 21 and 55 share no factor, so ii visits each slot from 1 to 54 once (21, 42, 8, ...). Slot 55
  // is already set and slot 0 stays unused.
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, kMBig);
    mj = seedArray_[ii];
  }
  // Works in place, so the order of i matters: slot 1 subtracts slot 32, while slot 25 wraps round
  // to slot 1, which this pass has already changed.
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int SystemRandom::InternalSample() {
  int locINext = inext_;
  int locINextp = inextp_;
  if (++locINext >= 56) locINext = 1;
  if (++locINextp >= 56) locINextp = 1;
  int retVal = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
  // Together with the next line this keeps results in [0, kMBig): kMBig itself becomes kMBig - 1,
  // and -1 becomes 2147483646. Sample relies on it to stay below 1.
  if (retVal == kMBig) retVal--;
  if (retVal < 0) retVal = WrapAdd(retVal, kMBig);
  seedArray_[locINext] = retVal;
  inext_ = locINext;
  inextp_ = locINextp;
  return retVal;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

double SystemRandom::SampleForLargeRange() {
  int result = InternalSample();
  // The sign comes from a second draw; adding two draws would skew the distribution.
  const bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  // Shifts -2147483646..2147483646 up to 0..4294967292; dividing by 4294967293 then keeps the
  // result below 1.
  d += INT_MAX - 1;
  d /= 2.0 * static_cast<double>(static_cast<uint32_t>(INT_MAX)) - 1.0;
  return d;
}

int SystemRandom::Next() { return InternalSample(); }

int SystemRandom::Next(int maxValue) {
  if (maxValue < 0) {
    Log::Error("SystemRandom::Next: maxValue " + std::to_string(maxValue) + " is negative");
    return 0;
  }
  // A maxValue of 0 gives 0 but still uses up a draw.
  return static_cast<int>(Sample() * maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
  if (minValue > maxValue) {
    Log::Error("SystemRandom::Next: minValue " + std::to_string(minValue) + " is greater than maxValue " +
               std::to_string(maxValue));
    return minValue;
  }
  // Taken in 64 bits, since -2000000000 to 2000000000 spans more than an int holds. Equal bounds
  // give minValue and still cost one draw.
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

}  // namespace engine
