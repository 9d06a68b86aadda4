// The hub as a headless run plays it: whole frames of the engine and the
// shell (input, update, routines, animation, layout and draw lists), once the
// start-up screens are past and the hub stands idle, and while the pointer
// moves over its buttons. Target: an idle frame under 15 us.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/scenes.h"
#include "app/services.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/object/world.h"
#include "engine/prefs/preferences.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"

namespace {

struct Hub {
  engine::Preferences prefs;
  engine::ScriptedInputSource input;
  engine::World world;
  engine::FixedStepClock clock{1.0 / 60.0};
  std::unique_ptr<engine::Application> app;

  Hub() {
    engine::Resources::SetRoot(COLLECTION_CONTENT_DIR);
    engine::Random::InitState(7);
    engine::Preferences::SetCurrent(&prefs);
    app::InstallDesktopServices({}, true);
    input.Queue(0, engine::ScreenEvent{540, 960, 96});
    app = std::make_unique<engine::Application>(world, clock, &input);
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    // Past the logo and loading screens, to the hub with its first dialog.
    for (int i = 0; i < 900; ++i) app->RunFrame();
  }
  ~Hub() {
    app->Shutdown();
    engine::Preferences::SetCurrent(nullptr);
  }
};

void BM_HubFrameIdle(benchmark::State& state) {
  Hub hub;
  for (auto _ : state) hub.app->RunFrame();
}
BENCHMARK(BM_HubFrameIdle)->Unit(benchmark::kMicrosecond);

// The mouse sweeps across the dialog's buttons: enter and exit, tints fading.
void BM_HubFramePointerMoving(benchmark::State& state) {
  Hub hub;
  engine::InputSnapshot s = engine::InputState::Current();
  float x = 0;
  for (auto _ : state) {
    x = x > 540 ? 0 : x + 3;
    s = engine::InputState::Current();
    s.mousePosition = {x, 330};
    engine::InputState::SetCurrent(s);
    hub.app->RunFrame();
  }
}
BENCHMARK(BM_HubFramePointerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
