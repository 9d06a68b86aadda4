// The painting game: generating and proving a board of the builder's size
// (target under 1 ms), and one whole frame of a level while the piece
// slides and paints (target under 167 us, a tenth of a 60 Hz frame).

#include <benchmark/benchmark.h>

#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "painting/level/board_analysis.h"
#include "painting/level/grid_generator.h"
#include "painting/flow/player_account.h"
#include "painting/play/player.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"

namespace {

using namespace painting;

void BM_GenerateAndProveBoard(benchmark::State& state) {
  int seed = 0;
  GridGenerator generator;
  for (auto _ : state) {
    TileDataGrid board(20, 15);
    generator.Generate(seed, 2, 12, 50, board);
    const BoardReport report = AnalyseBoard(board);
    benchmark::DoNotOptimize(report.trapFree);
    seed = (seed + 1) % 1000;
  }
}
BENCHMARK(BM_GenerateAndProveBoard)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringASlide(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  shell::ClearGameHooks();
  shell::ClearGameSceneBuilders();
  engine::testing::TestWorld tw(1.0 / 60.0);
  engine::FakeServices fakes(tw.world());
  shell::RegisterShellScenes();
  painting::RegisterPaintingScenes();
  tw.AddScene("ServicesOnly", [] { shell::BuildAppServices(); });
  tw.LoadScene("ServicesOnly");
  MainAll::_indexGame = painting::kGameIndex;
  // The last loop level: the largest board of the game.
  PlayerAccount::GetOrCreateInstance()->CurrentLevel.SetValue(15);
  tw.LoadScene("_GameScene");
  tw.Step(2);
  PlintraPlayerController* controller = Player::GetInstance()->controller();
  const EDirection moves[] = {EDirection::Up, EDirection::Right, EDirection::Down, EDirection::Left};
  int next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!controller->IsMoving()) controller->MoveDirection(moves[next++ % 4]);
    state.ResumeTiming();
    tw.Step();
  }
  state.counters["sliding"] = controller->IsMoving() ? 1 : 0;
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_FrameDuringASlide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
