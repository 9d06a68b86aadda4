// One frame of a ball-snake play at full climbing speed (score 500 and up),
// with the spawner filling the grid, physics, contacts and the follower
// layout (target: under 167 us a frame, a tenth of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/snake/snake_scene.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "snake/ball_snake.h"
#include "snake/game.h"
#include "snake/score_continue.h"

namespace {

void BM_SnakeFrameAtFullSpeed(benchmark::State& state) {
  engine::testing::TestWorld tw(1.0 / 60.0);
  engine::FakeServices fakes(tw.world());
  shell::RegisterShellScenes();
  snake::Options() = {.adPlacements = false};
  snake::RegisterSnakeScenes();
  MainAll::_indexGame = snake::kGameIndex;
  tw.AddScene("ServicesOnly", [] { shell::BuildAppServices(); });
  engine::Random::InitState(7);
  tw.LoadScene("ServicesOnly");
  engine::Log::SetEnabled(false);
  tw.LoadScene(snake::kSceneName);
  tw.Step();
  GameFramework::Game::Instance()->restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  auto start = [] {
    GameFramework::Game& game = *GameFramework::Game::Instance();
    game.GameStart();
    GameFramework::SimpleGame::ScoreManager::Instance()->SetScore(500);
    Vordle::BallSnake::Instance()->CreateBalls(40);
  };
  start();
  for (auto _ : state) {
    tw.Step();
    GameFramework::Game& game = *GameFramework::Game::Instance();
    if (game.IsGameOver()) {
      state.PauseTiming();
      game.LoadGame();
      start();
      state.ResumeTiming();
    }
  }
  shell::ClearGameHooks();
  shell::ClearGameSceneBuilders();
}
BENCHMARK(BM_SnakeFrameAtFullSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
