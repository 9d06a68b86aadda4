// The hint search and the lose verdict on full boards (target: a search well under 1 ms).
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "cards/core/deal.h"
#include "cards/core/game.h"

using namespace cards;

namespace {

// Plays a seeded game for 200 steps, each ending in a committed move or a Draw, and times queries
// on the resulting board. One generator drives both the deal and the choice of moves, and its
// shared pointer keeps it alive inside the lambda.
SoluteBoard MidGame(unsigned seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  // The upper bound is exclusive, so (0, 3) gives 0, 1 or 2. An empty range returns lo, because
  // the distribution needs its bounds in order.
  RandomRange random = [rng](int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(*rng); };
  SoluteBoard b;
  Restart(b, random);
  // Some play, so the columns hold longer runs.
  for (int step = 0; step < 200; ++step) {
    bool moved = false;
    for (int k = 0; k < 11 && !moved; ++k)
      for (int i = 0; i < b.GetLenghtCollum(k) && !moved; ++i)
        for (int t : Destinations(b, k, i))
          if (IsFoundation(t) || (*rng)() % 3 == 0) {
            moved = CommitMove(b, k, i, t).committed;
            break;
          }
    if (!moved) Draw(b);
  }
  return b;
}

void BM_HintSearch(benchmark::State& state) {
  const SoluteBoard b = MidGame(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(HandleCheckHint(b));
}
BENCHMARK(BM_HintSearch)->Arg(1)->Arg(2)->Arg(3);

void BM_LoseVerdict(benchmark::State& state) {
  SoluteBoard b = MidGame(4);
  // The append must precede the clear, or these cards would be lost from the board.
  b.ListCardDrawed.insert(b.ListCardDrawed.end(), b.ListCardResult.begin(), b.ListCardResult.end());
  b.ListCardResult.clear();
  for (auto _ : state) benchmark::DoNotOptimize(CheckLose(b));
}
BENCHMARK(BM_LoseVerdict);

}  // namespace

BENCHMARK_MAIN();
