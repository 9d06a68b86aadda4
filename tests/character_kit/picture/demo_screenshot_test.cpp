// The demo scene drawn off-screen at 540 x 960: the player in the middle of
// the view, the title bar at the top, the status line under it and the keys
// at the bottom, over a course that is not blank.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes/character_kit/kit_demo_scene.h"
#include "engine/input/input.h"
#include "engine/testing/screenshot_test.h"
#include "engine/testing/test_world.h"

namespace character_kit::testing {
namespace {

class DemoScreenshot : public engine::testing::ScreenshotTest<> {
 protected:
  int BrightIn(int x0, int y0, int x1, int y1) const {
    return CountFromTop(x0, y0, x1, y1, [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; });
  }
  void Render(engine::testing::TestWorld& tw) {
    tw.Step(5);
    Capture();
  }
};

TEST_F(DemoScreenshot, PlayerBarsAndCourseAreWhereTheyBelong) {
  engine::testing::TestWorld tw(0.02);
  tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  tw.AddScene(std::string(demo::kSceneName), demo::BuildScene);
  tw.LoadScene(demo::kSceneName);
  Render(tw);

  const Pixel body = AtFromTop(kWidth / 2, kHeight / 2);
  EXPECT_GT(body.r, 150);
  EXPECT_LT(body.b, 90) << "the orange player is not in the middle of the view";
  EXPECT_GT(BrightIn(120, 20, 420, 80), 100) << "no title in the top bar";
  EXPECT_GT(BrightIn(120, 110, 420, 150), 30) << "no status line under the title";
  EXPECT_GT(BrightIn(40, 870, 500, 930), 200) << "no key list at the bottom";
  // The course: many colours between the bars, not one flat fill.
  std::set<int> colours;
  for (int y = 200; y < 820; y += 7)
    for (int x = 0; x < kWidth; x += 7) {
      const Pixel p = AtFromTop(x, y);
      colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
    }
  EXPECT_GT(colours.size(), 12u);
}

}  // namespace
}  // namespace character_kit::testing
