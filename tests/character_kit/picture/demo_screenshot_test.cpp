// The demo scene drawn off-screen at 540 x 960: the player in the middle of
// the view, the title bar at the top, the status line under it and the keys
// at the bottom, over a course that is not blank.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/scenes/character_kit/kit_demo_scene.h"
#include "engine/input/input.h"
#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/headless_drivers.h"
#include "engine/testing/test_world.h"

namespace character_kit::testing {
namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Pixel {
  int r, g, b;
};

class DemoScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::UseHeadlessDrivers();
    engine::WindowSettings s;
    s.hidden = true;
    s.width = kWidth;
    s.height = kHeight;
    s.resizable = false;
    window_ = std::make_unique<engine::SdlWindow>(s);
    if (!window_->valid()) GTEST_SKIP() << "no GL context here: " << window_->error();
  }
  // x from the left, y from the top, as the picture reads.
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  int BrightIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Pixel p = At(x, y);
        n += p.r > 220 && p.g > 220 && p.b > 220;
      }
    return n;
  }
  void Render(engine::testing::TestWorld& tw) {
    tw.Step(5);
    engine::gl::GlRenderer renderer;
    renderer.RenderFrame(kWidth, kHeight);
    pixels_.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }

  std::unique_ptr<engine::SdlWindow> window_;
  std::vector<unsigned char> pixels_;
};

TEST_F(DemoScreenshot, PlayerBarsAndCourseAreWhereTheyBelong) {
  engine::testing::TestWorld tw(0.02);
  tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  tw.AddScene(std::string(demo::kSceneName), demo::BuildScene);
  tw.LoadScene(demo::kSceneName);
  Render(tw);

  const Pixel body = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(body.r, 150);
  EXPECT_LT(body.b, 90) << "the orange player is not in the middle of the view";
  EXPECT_GT(BrightIn(120, 20, 420, 80), 100) << "no title in the top bar";
  EXPECT_GT(BrightIn(120, 110, 420, 150), 30) << "no status line under the title";
  EXPECT_GT(BrightIn(40, 870, 500, 930), 200) << "no key list at the bottom";
  // The course: many colours between the bars, not one flat fill.
  std::set<int> colours;
  for (int y = 200; y < 820; y += 7)
    for (int x = 0; x < kWidth; x += 7) {
      const Pixel p = At(x, y);
      colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
    }
  EXPECT_GT(colours.size(), 12u);
}

}  // namespace
}  // namespace character_kit::testing
