// The engine core's hot paths: frame dispatch, routine resumes, scene loads
// and preference saves.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/prefs/preferences.h"
#include "engine/testing/test_world.h"

namespace {

using engine::Component;
using engine::GameObject;

// Times engine stages in isolation: each benchmark does its setup before the timed loop, then
// calls just the stage it measures. Where items are counted, the figure is iterations times the
// objects or routines set up, so the reported rate is per item and must change along with the
// setup loops.
struct Counter : Component {
  int n = 0;
  void Update() override { ++n; }
};

void BM_UpdateDispatch10k(benchmark::State& state) {
  engine::testing::TestWorld tw;
  for (int i = 0; i < 10000; ++i) tw.Create("c").AddComponent<Counter>();
  // Stepping before the loop keeps the first frames of the new components out of the timing.
  tw.Step(2);
  engine::World& w = tw.world();
  for (auto _ : state) w.RunUpdate();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UpdateDispatch10k);

struct Waiter : Component {};

// Never finishes, so all 10,000 routines are still waiting after each resume and the load stays
// constant.
engine::Routine WaitForever() {
  for (;;) co_await engine::NextFrame{};
}

void BM_RoutineResume10k(benchmark::State& state) {
  engine::testing::TestWorld tw;
  auto& host = tw.Create("host").AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) host.StartCoroutine(WaitForever());
  tw.Step();
  engine::World& w = tw.world();
  for (auto _ : state) {
    ++w.time().frameSerial;  // a new frame for the waits, without the rest of the loop
    w.routines().ResumeFrame();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RoutineResume10k);

struct Tuning : Component {
  float speed = 1;
};

void BM_LoadScene1000Objects(benchmark::State& state) {
  engine::testing::TestWorld tw;
  // 100 roots with 9 children each make the 1,000 objects that the item count uses.
  tw.AddScene("Big", [] {
    for (int i = 0; i < 100; ++i) {
      auto& root = GameObject::Create("root");
      for (int j = 0; j < 9; ++j) GameObject::Create("child", root.transform()).AddComponent<Tuning>();
    }
  });
  for (auto _ : state) {
    // LoadScene makes the request and ProcessPending works through it, so an iteration needs both,
    // in this order.
    engine::SceneManager::LoadScene("Big");
    tw.world().scenes().ProcessPending(tw.world());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMicrosecond);

void BM_SavePreferences1000(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "collection-bench-prefs";
  std::filesystem::create_directories(dir);
  engine::Preferences prefs = engine::Preferences::Open(dir);
  for (int i = 0; i < 1000; ++i) prefs.SetInt("key" + std::to_string(i), i);
  int flip = 0;
  for (auto _ : state) {
    // key0 was stored as 0, so even the first save sees a new value, 1.
    prefs.SetInt("key0", ++flip);  // dirty, so every save writes
    prefs.Save();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePreferences1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
