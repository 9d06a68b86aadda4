// The race: one whole frame of a race of 4 and of 8 runners, headless, with
// physics, state probes, computer runners and ranking (target: at most
// 0.83 ms, 5 % of a 60 Hz frame); and many whole races per course, reporting
// how the computer runners' hardness shows in their places (hardness 100
// should beat hardness 0 in most races; no race may reach the frame cap).

#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/race/runner_templates.h"
#include "core/data_storage.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/log/log.h"
#include "engine/render/material.h"
#include "race/ai_player_new.h"
#include "race/run_in_house_level.h"
#include "tests/race/race_fixture.h"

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

// Whole races on one course: two computer runners at hardness 100 and one at 0.
void BM_RacesByHardness(benchmark::State& state) {
  const int course = static_cast<int>(state.range(0));
  const int races = 100;
  engine::Log::SetEnabled(false);
  int strongAhead = 0, capped = 0, counted = 0;
  for (auto _ : state) {
    for (int race = 0; race < races; ++race) {
      race::testing::RaceFixture f(1000 + race);
      std::string completed;
      for (int i = 0; i < course; ++i) completed += "_" + std::to_string(i);
      race::Values::SetCompletedMapIDs(completed);
      const auto id = RunS2GameManager::LevelCreatedEvent.AddListener([&](race::RunInHouseLevel*) {
        // After the manager's own draw: runners 1 and 2 strong, 3 weak.
        BasicRoutineHandler::Instance().WaitForEndOfFrame([&] {
          f.runner(1).SetAIHardness(100);
          f.runner(2).SetAIHardness(100);
          f.runner(3).SetAIHardness(0);
        });
      });
      if (!f.StartRace()) continue;
      RunS2GameManager::LevelCreatedEvent.RemoveListener(id);
      // The frame each computer runner crossed its last line.
      int frame = 0, finishedAt[4] = {1 << 30, 1 << 30, 1 << 30, 1 << 30};
      const bool done = f.RunWithBot(
          [&] {
            ++frame;
            for (const auto& c : f.manager().finishedPlayers)
              for (int r = 1; r < 4; ++r)
                if (c.get() == &f.runner(r)) finishedAt[r] = std::min(finishedAt[r], frame);
            return f.manager().finishedPlayers.size() == 4;
          },
          60 * 300);
      if (!done) ++capped;
      ++counted;
      if (std::min(finishedAt[1], finishedAt[2]) < finishedAt[3]) ++strongAhead;
    }
  }
  state.counters["races"] = counted;
  state.counters["strong_ahead"] = strongAhead;
  state.counters["capped"] = capped;
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RacesByHardness)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
