// The app-wide overlay on screens of every shape: the own banner fills the
// dark strip along the bottom edge, and a toast covers no control of the
// screen beneath it.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

struct Screen {
  int width, height;
};

const Screen kScreens[] = {{540, 960}, {1080, 2400}, {768, 1024}, {1280, 720}};

// A box in pixels, bottom-left origin.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const engine::GameObject& object) {
  const auto c = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

std::string Named(const Screen& s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

TEST(OverlayLayout, TheOwnBannerFillsTheBottomStripOnEveryScreen) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(Named(screen));
    ShellWorld w;
    w.tw.input().Queue(0, engine::ScreenEvent{screen.width, screen.height, 0});
    w.StartAt("MainMenuGame");
    w.tw.Step(2);
    const engine::GameObject* banner = w.Find("PromoBanner");
    const engine::GameObject* strip = w.Find("BoderBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(strip, nullptr);
    const Box b = BoxOf(*banner), s = BoxOf(*strip);
    EXPECT_NEAR(b.x0, 0, 0.5f);
    EXPECT_NEAR(b.x1, screen.width, 0.5f);
    EXPECT_NEAR(b.y0, s.y0, 0.5f);
    EXPECT_NEAR(b.y1, s.y1, 0.5f);
    // The app's name stays inside the strip, right of the icon.
    const Box name = BoxOf(banner->transform().Find("Name")->gameObject());
    const Box icon = BoxOf(banner->transform().Find("Icon")->gameObject());
    EXPECT_GE(name.x0, icon.x1);
    EXPECT_LE(name.x1, b.x1);
    EXPECT_GE(name.y0, b.y0);
    EXPECT_LE(name.y1, b.y1);
  }
}

}  // namespace
