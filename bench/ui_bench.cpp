// The interface as the player pays for it: whole frames (input, update,
// layout, draw lists, hit tests) of a canvas of 500 widgets, idle and while
// one widget changes, and the passes on their own. Target: an idle frame a
// small fraction of a full layout.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/object/world.h"
#include "engine/runtime/application.h"
#include "engine/time/clock.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_frame.h"

namespace {

using namespace engine;

struct Scene {
  std::unique_ptr<World> world = std::make_unique<World>();
  Canvas* canvas = nullptr;
  std::vector<Button*> buttons;
  std::vector<CanvasGroup*> groups;

  // Panels (ten by default: 500 widgets), each a vertical list of 49 buttons
  // (an image with a button) under a panel image.
  explicit Scene(int panels = 10) {
    InputState::Reset();
    GameObject& root = GameObject::Create("Canvas");
    canvas = &root.AddComponent<Canvas>();
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    const float width = 1.0f / static_cast<float>(panels);
    for (int p = 0; p < panels; ++p) {
      RectTransform& panel = CreateUiObject("Panel" + std::to_string(p), canvas->rectTransform());
      panel.SetAnchorMin({width * static_cast<float>(p), 0});
      panel.SetAnchorMax({width * static_cast<float>(p + 1), 1});
      panel.SetSizeDelta({0, 0});
      panel.gameObject().AddComponent<Image>();
      groups.push_back(&panel.gameObject().AddComponent<CanvasGroup>());
      VerticalLayoutGroup& list = panel.gameObject().AddComponent<VerticalLayoutGroup>();
      list.SetSpacing(2);
      list.SetPadding({4, 4, 4, 4});
      for (int i = 0; i < 49; ++i) {
        RectTransform& row = CreateUiObject("Row" + std::to_string(i), panel);
        row.gameObject().AddComponent<Image>();
        buttons.push_back(&row.gameObject().AddComponent<Button>());
      }
    }
    Canvas::ForceUpdateCanvases();
  }
};

// The frame loop around the scene, with the mouse resting over a button.
struct Frames {
  explicit Frames(int panels = 10) : scene(panels) { Settle(); }
  Scene scene;
  FixedStepClock clock{1.0 / 60.0};
  ScriptedInputSource input;
  Application app{*scene.world, clock, &input};
  void Settle() {
    input.Queue(0, ScreenEvent{1080, 1920, 160});
    input.Queue(0, MouseMoveEvent{{60, 1800}});
    for (int i = 0; i < 3; ++i) app.RunFrame();
  }
};

void BM_FrameIdle500(benchmark::State& state) {
  Frames f;
  for (auto _ : state) f.app.RunFrame();
}
BENCHMARK(BM_FrameIdle500)->Unit(benchmark::kMicrosecond);

// One button's tint changes every frame (a fade): patched in place, no layout.
void BM_FrameOneColourChanges500(benchmark::State& state) {
  Frames f;
  Image* image = f.scene.buttons[100]->image();
  int i = 0;
  for (auto _ : state) {
    image->SetColor((++i & 1) ? Color(1, 0.5f, 0.5f, 1) : Color::white());
    f.app.RunFrame();
  }
}
BENCHMARK(BM_FrameOneColourChanges500)->Unit(benchmark::kMicrosecond);

// One panel's padding changes every frame: that canvas is laid out again.
void BM_FrameOneLayoutChanges500(benchmark::State& state) {
  Frames f;
  auto* list = f.scene.groups[3]->GetComponent<VerticalLayoutGroup>();
  int i = 0;
  for (auto _ : state) {
    list->SetPadding({4, 4, 4 + (++i & 1), 4});
    f.app.RunFrame();
  }
}
BENCHMARK(BM_FrameOneLayoutChanges500)->Unit(benchmark::kMicrosecond);

// The same change on a canvas of 250 and of 4,000 widgets (5 and 80 panels of
// 50): only the changed panel is laid out, so both cost the same.
void BM_FrameOnePanelChanges(benchmark::State& state) {
  Frames f(static_cast<int>(state.range(0)));
  auto* list = f.scene.groups[3]->GetComponent<VerticalLayoutGroup>();
  int i = 0;
  for (auto _ : state) {
    list->SetPadding({4, 4, 4 + (++i & 1), 4});
    f.app.RunFrame();
  }
  state.counters["widgets"] = static_cast<double>(f.scene.canvas->drawList().size());
}
BENCHMARK(BM_FrameOnePanelChanges)->Arg(5)->Arg(80)->Unit(benchmark::kMicrosecond);

// The layout pass alone after that change, without the frame around it (whose
// input, updates and hit test grow with the widgets).
void BM_OnePanelLayoutPass(benchmark::State& state) {
  Frames f(static_cast<int>(state.range(0)));
  UiSystem& ui = *UiSystem::Current();
  auto* list = f.scene.groups[3]->GetComponent<VerticalLayoutGroup>();
  int i = 0;
  for (auto _ : state) {
    list->SetPadding({4, 4, 4 + (++i & 1), 4});
    ui.Rebuild();
  }
  state.counters["widgets"] = static_cast<double>(f.scene.canvas->drawList().size());
}
BENCHMARK(BM_OnePanelLayoutPass)->Arg(5)->Arg(80)->Unit(benchmark::kMicrosecond);

// An idle frame of the same two canvases: what the frame costs without any change.
void BM_FrameIdle(benchmark::State& state) {
  Frames f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.app.RunFrame();
}
BENCHMARK(BM_FrameIdle)->Arg(5)->Arg(80)->Unit(benchmark::kMicrosecond);

// A full layout of the same two canvases, for comparison.
void BM_FullLayout(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  UiSystem& ui = *UiSystem::Current();
  for (auto _ : state) ui.RebuildAll();
  state.counters["widgets"] = static_cast<double>(scene.canvas->drawList().size());
}
BENCHMARK(BM_FullLayout)->Arg(5)->Arg(80)->Unit(benchmark::kMicrosecond);

// One group switches interaction every frame: its 49 buttons show the change.
void BM_FrameOneGroupSwitches500(benchmark::State& state) {
  Frames f;
  CanvasGroup* group = f.scene.groups[5];
  for (auto _ : state) {
    group->SetInteractable(!group->interactable());
    f.app.RunFrame();
  }
}
BENCHMARK(BM_FrameOneGroupSwitches500)->Unit(benchmark::kMicrosecond);

// What a window's backend asks on top of a frame: the render list with every
// widget's triangles, kept from the last frame when nothing changed.
void BM_FrameAndRenderListIdle500(benchmark::State& state) {
  Frames f;
  RenderFrame frame;
  for (auto _ : state) {
    f.app.RunFrame();
    BuildRenderFrame(1080, 1920, frame);
  }
  state.counters["vertices"] = static_cast<double>(frame.canvases.at(0).geometry->vertices().size());
}
BENCHMARK(BM_FrameAndRenderListIdle500)->Unit(benchmark::kMicrosecond);

// One button's tint changes every frame: the canvas's triangles are built again.
void BM_FrameAndRenderListOneColourChanges500(benchmark::State& state) {
  Frames f;
  RenderFrame frame;
  Image* image = f.scene.buttons[100]->image();
  int i = 0;
  for (auto _ : state) {
    image->SetColor((++i & 1) ? Color(1, 0.5f, 0.5f, 1) : Color::white());
    f.app.RunFrame();
    BuildRenderFrame(1080, 1920, frame);
  }
}
BENCHMARK(BM_FrameAndRenderListOneColourChanges500)->Unit(benchmark::kMicrosecond);

// The full pass on its own: every widget laid out and four hit tests.
void BM_FullLayoutAndHitTest500(benchmark::State& state) {
  Scene scene;
  UiSystem& ui = *UiSystem::Current();
  const Vector2 points[] = {{50, 50}, {540, 960}, {1000, 1800}, {333, 1234}};
  size_t hits = 0;
  for (auto _ : state) {
    ui.RebuildAll();
    for (const Vector2& p : points) hits += ui.Raycast(p).graphic ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["widgets"] = static_cast<double>(scene.canvas->drawList().size());
}
BENCHMARK(BM_FullLayoutAndHitTest500)->Unit(benchmark::kMicrosecond);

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
