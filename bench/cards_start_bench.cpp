// Klondike's start: drawing its card pictures (once a process) and the first
// frame of its scene against the hub's, on a fresh headless world each time.
// Target: Klondike's first frame, pictures included, within twice the hub's.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes.h"
#include "app/services.h"
#include "content/cards/card_art.h"
#include "engine/input/scripted_input_source.h"
#include "engine/object/world.h"
#include "engine/prefs/preferences.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"

namespace {

// Every face of both sets drawn afresh: what the first visit to the game pays once.
void BM_CardFacePictures(benchmark::State& state) {
  for (auto _ : state)
    for (int set = 0; set < card_art::kFaceSets; ++set)
      for (int v = 0; v < 52; ++v) benchmark::DoNotOptimize(card_art::DrawFace(set, v));
}
BENCHMARK(BM_CardFacePictures)->Unit(benchmark::kMillisecond);

void FirstFrame(benchmark::State& state, const char* scene) {
  engine::Resources::SetRoot(COLLECTION_CONTENT_DIR);
  for (auto _ : state) {
    engine::Preferences prefs;
    engine::ScriptedInputSource input;
    engine::World world;
    engine::FixedStepClock clock{1.0 / 60.0};
    engine::Random::InitState(7);
    engine::Preferences::SetCurrent(&prefs);
    app::InstallDesktopServices({}, true);
    input.Queue(0, engine::ScreenEvent{540, 960, 96});
    engine::Application app(world, clock, &input);
    app::RegisterScenes();
    engine::SceneManager::LoadScene(scene);
    app.RunFrame();
    app.RunFrame();
    state.PauseTiming();
    app.Shutdown();
    engine::Preferences::SetCurrent(nullptr);
    state.ResumeTiming();
  }
}

void BM_HubFirstFrame(benchmark::State& state) { FirstFrame(state, "MainMenuGame"); }
void BM_KlondikeFirstFrame(benchmark::State& state) { FirstFrame(state, "OneSceneOnly"); }
BENCHMARK(BM_HubFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KlondikeFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
