// The race: one whole frame of a race of 4 and of 8 runners, headless, with
// physics, state probes, computer runners and ranking (target: at most
// 0.83 ms, 5 % of a 60 Hz frame); and many whole races per course, reporting
// how the computer runners' hardness shows in their times (the hardest mostly
// first among them, a middle one no slower than the easiest, no race at the cap).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/scenes/race/runner_templates.h"
#include "core/data_storage.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/log/log.h"
#include "engine/render/material.h"
#include "race/ai_player_new.h"
#include "race/run_in_house_level.h"
#include "tests/race/hardness_races.h"

namespace {

using race::Controller;
using race::RunS2GameManager;
using race::RunS2RemoteSettings;

void BM_RaceFrame(benchmark::State& state) {
  const int runners = static_cast<int>(state.range(0));
  engine::Log::SetEnabled(false);
  auto f = std::make_unique<race::testing::RaceFixture>(3);
  RunS2RemoteSettings::ClassicModeOn = false;
  RunS2RemoteSettings::BattleRoyalePlayerCount = runners;
  for (int i = static_cast<int>(f->manager().players.size()); i < runners; ++i)
    f->manager().players.emplace_back(&race::content::BuildRunner(
        {"Extra" + std::to_string(i), {1, 1, 1, 1}}, true, engine::Material::Create()));
  f->manager().InitGame();
  bool racing = false;
  for (auto _ : state) {
    if (!racing || f->manager().GetLivePlayerCount() < runners) {
      state.PauseTiming();
      racing = f->StartRace();
      state.ResumeTiming();
    }
    f->TapBot();
    f->tw.Step();
  }
  state.counters["runners"] = runners;
  f.reset();
  RunS2RemoteSettings::ResetToDefaults();
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RaceFrame)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// Whole races on one course with hardness 0, 50 and 100 rotated over the three
// computer runners: the mean finish time of each hardness, how often the
// hardest is first among the computers, and the most falls one runner made at
// one gap in one race.
void BM_RacesByHardness(benchmark::State& state) {
  const int course = static_cast<int>(state.range(0));
  const int races = static_cast<int>(state.range(1));
  const std::array<int, 3> levels = {0, 50, 100};
  engine::Log::SetEnabled(false);
  double seconds[3] = {0, 0, 0};
  int counted[3] = {0, 0, 0}, hardestFirst = 0, capped = 0, mostFalls = 0;
  for (auto _ : state) {
    for (int race = 0; race < races; ++race) {
      std::array<int, 3> hardness;
      for (int r = 0; r < 3; ++r) hardness[static_cast<size_t>(r)] = levels[static_cast<size_t>((r + race) % 3)];
      const race::testing::HardnessRace result = race::testing::RunHardnessRace(course, hardness, 1000 + race);
      if (!result.finished) ++capped;
      int best = 1 << 30, bestLevel = -1;
      for (int r = 1; r < 4; ++r) {
        const int frames = result.frames[static_cast<size_t>(r)];
        const int level = hardness[static_cast<size_t>(r - 1)];
        const int slot = level / 50;
        if (frames < (1 << 30)) {
          seconds[slot] += frames / 60.0;
          ++counted[slot];
        }
        if (frames < best) {
          best = frames;
          bestLevel = level;
        }
        mostFalls = std::max(mostFalls, race::testing::MostFallsAtOneGap(result.falls[static_cast<size_t>(r)]));
      }
      if (bestLevel == 100) ++hardestFirst;
    }
  }
  for (int i = 0; i < 3; ++i)
    state.counters["mean_s_h" + std::to_string(i * 50)] = counted[i] ? seconds[i] / counted[i] : 0;
  state.counters["races"] = races;
  state.counters["h100_first"] = hardestFirst;
  state.counters["most_falls_at_one_gap"] = mostFalls;
  state.counters["capped"] = capped;
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RacesByHardness)
    ->Args({0, 60})
    ->Args({1, 60})
    ->Args({2, 60})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
