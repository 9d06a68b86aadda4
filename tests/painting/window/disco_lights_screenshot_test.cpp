// The disco victory drawn off-screen: its lights are seen only inside the
// tiles' masks, so they colour the board and nothing around it, even one
// standing half off the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/testing/screenshot_test.h"
#include "painting/effects/piece_theme_views.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using testing::PaintingWorld;

class DiscoLightsScreenshot : public engine::testing::ScreenshotTest<::testing::TestWithParam<bool>> {};

// The board's box on the screen: every tile's cube, walls at their full height.
engine::Rect BoardOnScreen(const PlintrGrid& grid) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Ref<Tile>& t : grid.allTiles) {
    const engine::Vector3 c = t->transform().position();
    for (float dx : {-0.5f, 0.5f})
      for (float dy : {-0.6f, 0.4f})
        for (float dz : {-0.5f, 0.5f}) {
          const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(c + engine::Vector3(dx, dy, dz));
          x0 = std::min(x0, s.x);
          y0 = std::min(y0, s.y);
          x1 = std::max(x1, s.x);
          y1 = std::max(y1, s.y);
        }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST_P(DiscoLightsScreenshot, TheLightsColourTheBoardAndNothingAroundIt) {
  const bool dark = GetParam();
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.tw.LoadScene("ServicesOnly");
  PlayerAccount::GetOrCreateInstance()->IsDarkModeOn.SetValue(dark);
  w.StartWith("disco", 4);
  w.World()->WinGame();
  w.tw.StepSeconds(0.4);  // the lights are still near their first colour
  std::vector<DiscoLightSprite*> lights = engine::FindObjectsOfType<DiscoLightSprite>();
  ASSERT_FALSE(lights.empty());
  // One light straddles the board's left edge, half of it over the background.
  float left = 1e9f, near = 1e9f, far = -1e9f;
  for (const engine::Ref<Tile>& t : w.Grid()->allTiles) {
    left = std::min(left, t->transform().position().x);
    near = std::min(near, t->transform().position().z);
    far = std::max(far, t->transform().position().z);
  }
  lights.front()->transform().SetPosition({left - 0.5f, -0.3f, (near + far) / 2});

  Capture();
  SaveIfAsked("PAINTING_SCREENSHOT_DIR", dark ? "disco_dark_victory.png" : "disco_light_victory.png");
  std::vector<Pixel> withLights;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) withLights.push_back(At(x, y));
  for (DiscoLightSprite* light : lights) light->gameObject().SetActive(false);
  Capture();  // the same moment without the lights

  const engine::Rect board = BoardOnScreen(*w.Grid());
  int onBoard = 0, around = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto a = withLights[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)], b = At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6) continue;
      const bool inside = x >= board.xMin() - 1 && x <= board.xMax() + 1 && y >= board.yMin() - 1 && y <= board.yMax() + 1;
      ++(inside ? onBoard : around);
    }
  EXPECT_GT(onBoard, 2000) << "the lights show on the board";
  EXPECT_EQ(around, 0) << "pixels coloured off the board";
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, DiscoLightsScreenshot, ::testing::Bool());

}  // namespace
}  // namespace painting
