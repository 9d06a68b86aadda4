#pragma once
// Random numbers for game code: one global, seedable generator (`Random`)
// for the engine's range functions, and the class library's subtractive
// generator (`SystemRandom`), whose exact sequence per seed boards and colour
// schemes are rebuilt from.

#include <cstdint>
#include <functional>

#include "engine/math/math.h"

namespace engine {

// Global generator (xorshift128). Deterministic per seed; `InitState` with the
// run's seed makes a headless run repeatable.
class Random {
 public:
  // The four words of the generator; saving and restoring them replays a sequence.
  struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(int seed);
  // Back to the unseeded start of a fresh process (seed 0 at the first draw).
  static void ResetState();
  static State state();
  static void SetState(const State& state);

  // [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends reachable; the arguments may come in either order.
  static float Range(float min, float max);
  // [0, 1], both ends reachable.
  static float value();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();

  // The raw 32-bit draw everything above is built on.
  static uint32_t NextUInt();
};

// Knuth's subtractive generator in the form of the standard class library's
// seeded `Random`: same seeding, same sequence, same range arithmetic.
class SystemRandom {
 public:
  // Seeded from the tick source (see SetTickSource), as the class library seeds
  // from its millisecond tick count.
  SystemRandom();
  explicit SystemRandom(int seed);

  // [0, INT32_MAX).
  int Next();
  // [0, maxValue); a negative maxValue is refused: logged, 0, no draw.
  int Next(int maxValue);
  // [minValue, maxValue); minValue > maxValue is refused: logged, minValue, no draw.
  // Ranges wider than INT32_MAX take two draws, as the class library does.
  int Next(int minValue, int maxValue);
  // [0, 1).
  double NextDouble();

  // Where the default constructor takes its seed. Only engine/time reads a
  // clock, so the frame loop installs one; without it the seed is 0.
  // An empty function puts the default back.
  static void SetTickSource(std::function<int()> source);

 protected:
  double Sample();

 private:
  int InternalSample();
  double SampleForLargeRange();

  int seedArray_[56] = {};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace engine
