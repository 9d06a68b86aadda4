// The demo scene drawn off-screen at 540 x 960: the player in the middle of
// the view, the title bar at the top, the status line under it and the keys
// at the bottom, over a course that is not blank.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/scenes/character_kit/kit_demo_scene.h"
#include "engine/input/input.h"
#include "engine/testing/offscreen_frame.h"
#include "engine/testing/test_world.h"

namespace character_kit::testing {
namespace {

constexpr int kWidth = 540, kHeight = 960;

using Pixel = engine::testing::OffscreenFrame::Pixel;

class DemoScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<engine::testing::OffscreenFrame>(kWidth, kHeight);
    if (!frame_->valid()) GTEST_SKIP() << frame_->error();
  }
  // x from the left, y from the top, as the picture reads.
  Pixel At(int x, int y) const { return frame_->At(x, kHeight - 1 - y); }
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
    frame_->Capture();
  }

  std::unique_ptr<engine::testing::OffscreenFrame> frame_;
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
