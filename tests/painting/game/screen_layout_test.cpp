// The level's controls and the victory screen's on every screen shape: none
// covers another, all stay on the screen and above the banner strip.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "painting/play/grid_camera.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using testing::PaintingWorld;

struct ScreenSize {
  int width, height;
};

// Screen pixels, bottom-left origin.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const engine::GameObject& object) {
  const auto c = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// The shell's banner strip: 100 units of a canvas that keeps 540 x 960 inside the screen.
float BannerTop(const ScreenSize& s) {
  return 100 * std::min(static_cast<float>(s.width) / 540, static_cast<float>(s.height) / 960);
}

void ExpectApart(const ScreenSize& screen, const std::vector<std::string>& names, const std::string& when) {
  std::vector<std::pair<std::string, Box>> seen;
  for (const std::string& name : names) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name << " " << when;
    ASSERT_TRUE(object->activeInHierarchy()) << name << " " << when;
    const Box b = BoxOf(*object);
    EXPECT_GE(b.x0, 0) << name << " " << when;
    EXPECT_LE(b.x1, static_cast<float>(screen.width)) << name << " " << when;
    EXPECT_LE(b.y1, static_cast<float>(screen.height)) << name << " " << when;
    EXPECT_GE(b.y0, BannerTop(screen)) << name << " reaches under the banner strip " << when;
    for (const auto& [other, box] : seen) EXPECT_FALSE(b.Overlaps(box)) << name << " covers " << other << " " << when;
    seen.emplace_back(name, b);
  }
}

class ScreenLayout : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(ScreenLayout, LevelAndVictoryControlsStandApart) {
  const ScreenSize screen = GetParam();
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{screen.width, screen.height, 96});
  w.Start();
  ExpectApart(screen, {"Back", "CurrentLevel", "Settings", "Points", "Tutorial", "Skip"}, "in the level");

  w.World()->WinGame();
  w.tw.StepSeconds(2.6);  // the next-level button shows after its delays
  ExpectApart(screen, {"Back", "CurrentLevel", "Settings", "Points", "VictoryText", "NativeAd", "NextLevel"},
              "on the victory screen");

  // The band kept for the board lies between the victory text and the
  // native ad, so no board, however it is framed in its band, lies under them.
  GridCameraController* framing = engine::FindObjectOfType<GridCameraController>();
  ASSERT_NE(framing, nullptr);
  const float h = static_cast<float>(screen.height);
  EXPECT_GE(BoxOf(*engine::GameObject::Find("VictoryText")).y0, framing->band.yMax() * h) << "the victory text dips into the band";
  EXPECT_LE(BoxOf(*engine::GameObject::Find("NativeAd")).y1, framing->band.yMin() * h) << "the native ad reaches into the band";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}, ScreenSize{768, 1024},
                                           ScreenSize{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace painting
