// Laying out and hit-testing a canvas of 500 widgets, as one frame of the
// interface pass does. Target: under 100 us a frame on one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

struct Scene {
  std::unique_ptr<World> world = std::make_unique<World>();
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;

  // Ten panels, each a vertical list of 49 buttons (an image with a button) under a panel image.
  Scene() {
    InputState::Reset();
    GameObject& root = GameObject::Create("Canvas");
    canvas = &root.AddComponent<Canvas>();
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    for (int p = 0; p < 10; ++p) {
      RectTransform& panel = CreateUiObject("Panel" + std::to_string(p), canvas->rectTransform());
      panel.SetAnchorMin({0.1f * static_cast<float>(p), 0});
      panel.SetAnchorMax({0.1f * static_cast<float>(p + 1), 1});
      panel.SetSizeDelta({0, 0});
      panel.gameObject().AddComponent<Image>();
      panel.gameObject().AddComponent<CanvasGroup>();
      VerticalLayoutGroup& list = panel.gameObject().AddComponent<VerticalLayoutGroup>();
      list.SetSpacing(2);
      list.SetPadding({4, 4, 4, 4});
      for (int i = 0; i < 49; ++i) {
        RectTransform& row = CreateUiObject("Row" + std::to_string(i), panel);
        row.gameObject().AddComponent<Image>();
        row.gameObject().AddComponent<Button>();
      }
    }
    Canvas::ForceUpdateCanvases();
  }
};

void BM_LayoutAndHitTest500(benchmark::State& state) {
  Scene scene;
  UiSystem& ui = *UiSystem::Current();
  const Vector2 points[] = {{50, 50}, {540, 960}, {1000, 1800}, {333, 1234}};
  size_t hits = 0;
  for (auto _ : state) {
    ui.Rebuild();
    for (const Vector2& p : points) hits += ui.Raycast(p).graphic ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["widgets"] = static_cast<double>(scene.canvas->drawList().size());
}
BENCHMARK(BM_LayoutAndHitTest500)->Unit(benchmark::kMicrosecond);

void BM_HitTestOnly500(benchmark::State& state) {
  Scene scene;
  UiSystem& ui = *UiSystem::Current();
  ui.Rebuild();
  float y = 0;
  for (auto _ : state) {
    y = y > 1900 ? 0 : y + 7;
    benchmark::DoNotOptimize(ui.Raycast({530, y}));
  }
}
BENCHMARK(BM_HitTestOnly500)->Unit(benchmark::kMicrosecond);

// A frame where every row moved: the layout rewrites all 490 positions.
void BM_RelayoutAfterResize500(benchmark::State& state) {
  Scene scene;
  UiSystem& ui = *UiSystem::Current();
  bool tall = false;
  for (auto _ : state) {
    InputSnapshot s = InputState::Current();
    s.screenHeight = tall ? 1920 : 2400;
    tall = !tall;
    InputState::SetCurrent(s);
    ui.Rebuild();
  }
}
BENCHMARK(BM_RelayoutAfterResize500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
