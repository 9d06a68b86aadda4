// Frames per second of the GL renderer on Mesa's software rasteriser:
// 300 lit meshes and 200 interface widgets, drawn into a hidden window.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/gl/screenshot.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/headless_drivers.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// The world is stepped only before the loop, so each timed iteration draws the same unchanging
// scene, with no game updates in the figure.
void BM_Frame300Meshes200Widgets(benchmark::State& state) {
  testing::UseHeadlessDrivers();
  WindowSettings ws;
  ws.hidden = true;
  SdlWindow window(ws);
  // Leaving here reports the run as skipped; the GL calls further down need the context this
  // window brings.
  if (!window.valid()) {
    state.SkipWithError("no GL context");
    return;
  }
  testing::TestWorld tw;
  // The world learns its screen size from input, so it is given the size the window was asked for.
  tw.input().Queue(0, ScreenEvent{ws.width, ws.height, 96});
  auto& camGo = tw.Create("Camera");
  camGo.SetTag("MainCamera");
  camGo.AddComponent<Camera>().SetClearFlags(CameraClearFlags::SolidColor);
  camGo.transform().SetPosition({0, 8, -30});
  camGo.transform().LookAt(Vector3(0, 0, 0));
  auto& sun = tw.Create("Sun").AddComponent<Light>();
  sun.transform().SetEulerAngles({50, -30, 0});
  auto mat = Material::Create("Standard");
  mat->SetColor(Color(0.8f, 0.5f, 0.3f, 1));
  for (int i = 0; i < 300; ++i) {
    auto& go = tw.Create("Mesh");
    go.AddComponent<MeshFilter>().SetSharedMesh(GetPrimitiveMesh(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(mat);
    // Rows of 20, 15 deep: mesh 0 stands at x -15, z 0 and mesh 299 at x 13.5, z 21. The row
    // number needs the integer division, so the cast comes after it.
    go.transform().SetPosition({static_cast<float>(i % 20 - 10) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f});
  }
  auto& canvasGo = tw.Create("Canvas");
  canvasGo.AddComponent<Canvas>();
  auto& root = *canvasGo.GetComponent<RectTransform>();
  for (int i = 0; i < 200; ++i) {
    RectTransform& rt = CreateUiObject("W", root);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({24, 24});
    // Anchors and pivot share one corner, so positions count from there. A pitch of 26 leaves gaps
    // of 2 between widgets of 24; the last one sits at (494, 234).
    rt.SetAnchoredPosition({static_cast<float>(i % 20) * 26.0f, static_cast<float>(i / 20) * 26.0f});
    rt.gameObject().AddComponent<Image>().SetColor(Color(0.2f, 0.7f, 0.9f, 0.8f));
  }
  tw.Step(2);
  // Declared after the window, so it is destroyed first, while the window still exists.
  gl::GlRenderer renderer;
  for (auto _ : state) {
    renderer.RenderFrame(window.width(), window.height());
    // Waits until the frame is really drawn; without it the loop could time little more than the
    // queuing of commands.
    glFinish();
  }
  // COLLECTION_KEEP_SCREENSHOT=FILE keeps the last frame for a person to look at.
  if (const char* keep = std::getenv("COLLECTION_KEEP_SCREENSHOT")) gl::WriteScreenshot(keep, window.width(), window.height());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer.drawCalls();
}
// Wall time also counts work done on other threads, which the main thread's CPU time would miss;
// the fps rate is divided by it too.
BENCHMARK(BM_Frame300Meshes200Widgets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
