// Animated figures: posing 8 runners' skeletons through their animator (state
// machine, cross-fades, blend trees) and skinning their bodies on the CPU, as
// one frame of a race of 8 pays for them. The posing runs every frame; the
// skinning only in frames that are drawn.

#include <benchmark/benchmark.h>

#include <vector>

#include "content/figures/humanoid.h"
#include "content/scenes/race/runner_templates.h"
#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/test_world.h"

namespace {

constexpr int kFigures = 8;

struct Crowd {
  engine::testing::TestWorld tw{1.0 / 60.0};
  std::vector<engine::Animator*> animators;
  std::vector<engine::SkinnedMeshRenderer*> bodies;

  Crowd() {
    engine::Log::SetEnabled(false);
    for (int i = 0; i < kFigures; ++i) {
      engine::GameObject& model = tw.Create("Figure" + std::to_string(i));
      bodies.push_back(&figures::AddBody(model, nullptr, i % figures::kLookCount));
      engine::Animator& a = model.AddComponent<engine::Animator>(race::content::RunnerAnimator());
      a.SetSkeleton(figures::HumanoidSkeleton());
      a.SetBool("OnGround", true);
      a.SetFloat("SpeedMultiplier", 0.8f + 0.1f * static_cast<float>(i));  // between two run cycles
      a.Play("Run", 0, 0.1f * static_cast<float>(i));
      animators.push_back(&a);
    }
    tw.Step();
  }
  // Every 20 frames one runner jumps, so a cross-fade is usually running somewhere.
  void Frame(int frame) {
    engine::Animator& a = *animators[static_cast<size_t>(frame / 20 % kFigures)];
    if (frame % 20 == 0) a.Play("Jump Start", 0, 0);
    for (engine::Animator* x : animators) x->Update(1.0f / 60.0f);
  }
};

void BM_PoseEightFigures(benchmark::State& state) {
  Crowd crowd;
  int frame = 0;
  for (auto _ : state) crowd.Frame(frame++);
  state.counters["figures"] = kFigures;
}
BENCHMARK(BM_PoseEightFigures)->Unit(benchmark::kMicrosecond);

void BM_PoseAndSkinEightFigures(benchmark::State& state) {
  Crowd crowd;
  int frame = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    crowd.Frame(frame++);
    for (engine::SkinnedMeshRenderer* body : crowd.bodies) vertices += body->SkinnedMesh()->vertices().size();
  }
  benchmark::DoNotOptimize(vertices);
  state.counters["vertices"] = static_cast<double>(crowd.bodies.front()->SkinnedMesh()->vertexCount());
}
BENCHMARK(BM_PoseAndSkinEightFigures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
