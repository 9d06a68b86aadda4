// One physics step of the character kit with all its casts, in the demo
// scene: walking on open ground, and climbing the ladder (the heaviest case,
// with the climbing, edge and turn-back probes). Target: under 0.3 ms a step.

#include <benchmark/benchmark.h>

#include "character_kit/player_controller.h"
#include "content/scenes/character_kit/kit_demo_scene.h"
#include "engine/object/transform.h"
#include "engine/testing/test_world.h"

namespace {

struct Demo {
  engine::testing::TestWorld tw{0.02};
  character_kit::RunS2PlayerController* kit = nullptr;
  Demo() {
    tw.AddScene(std::string(character_kit::demo::kSceneName), character_kit::demo::BuildScene);
    tw.LoadScene(character_kit::demo::kSceneName);
    kit = engine::GameObject::Find(character_kit::demo::kPlayerName)->GetComponent<character_kit::RunS2PlayerController>();
  }
};

void WalkingStep(benchmark::State& state) {
  Demo demo;
  demo.kit->transform().SetPosition(character_kit::demo::spot::openGround);
  demo.tw.Step(10);
  for (auto _ : state) demo.kit->PhysicsStep();
}
BENCHMARK(WalkingStep)->Unit(benchmark::kMicrosecond);

void ClimbingStep(benchmark::State& state) {
  Demo demo;
  demo.kit->transform().SetPosition(character_kit::demo::spot::ladderFoot + engine::Vector3(0, 1, 0.08f));
  demo.tw.Step(5);
  demo.kit->currentlyClimbingWall = true;
  for (auto _ : state) {
    demo.kit->currentlyClimbingWall = true;
    demo.kit->PhysicsStep();
  }
}
BENCHMARK(ClimbingStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
