// The app-wide overlay on screens of every shape: the own banner fills the
// dark strip along the bottom edge, and a toast covers no control of the
// screen beneath it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/shell/ui_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "shell/my_tip_view.h"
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

// A screen beneath the toast: buttons placed as a game's screen places them,
// in the 540 x 960 reference layout; `shown` false hides one, `usable` false
// makes it inert.
struct Control {
  engine::Vector2 anchor, position, size;
  bool shown = true, usable = true;
};

enum class Where { Low, AboveABottomControl, UnderTheTopBar };

// Toast centre heights in reference units: from the bottom edge, or from the top.
float ExpectedCentreFromBottom(Where where, float canvasHeight) {
  switch (where) {
    case Where::Low: return 165;
    case Where::AboveABottomControl: return 245;
    case Where::UnderTheTopBar: return canvasHeight - 245;
  }
  return 0;
}

TEST(OverlayLayout, AToastCoversNoControlOfTheScreenBeneath) {
  const Control bottomButton{{0.5f, 0}, {0, 150}, {240, 66}};  // a game's button above the banner strip
  const Control middleButton{{0.5f, 0}, {0, 250}, {300, 60}};
  const Control wholeScreen{{0.5f, 0.5f}, {0, 0}, {2000, 2000}};
  struct Case {
    const char* what;
    std::vector<Control> controls;
    Where where;
  };
  const std::vector<Case> cases = {
      {"nothing beneath", {}, Where::Low},
      {"a bottom button", {bottomButton}, Where::AboveABottomControl},
      {"a hidden bottom button", {{bottomButton.anchor, bottomButton.position, bottomButton.size, false}}, Where::Low},
      {"an inert bottom button", {{bottomButton.anchor, bottomButton.position, bottomButton.size, true, false}},
       Where::Low},
      {"two low buttons", {bottomButton, middleButton}, Where::UnderTheTopBar},
      {"controls everywhere", {wholeScreen}, Where::Low},
  };
  for (const Screen& screen : {Screen{540, 960}, Screen{1280, 720}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Named(screen) + ", " + c.what);
      ShellWorld w;
      w.tw.AddScene("Beneath", [&c] {
        engine::GameObject& root = engine::GameObject::Create("Screen");
        shell::ui::MakeCanvas(root, 0);
        int n = 0;
        for (const Control& control : c.controls) {
          engine::Button& button = shell::ui::MakeButton(*root.GetComponent<engine::RectTransform>(),
                                                         "Control" + std::to_string(n++), "", {0.3f, 0.3f, 0.3f, 1}, {});
          shell::ui::Place(*button.gameObject().GetComponent<engine::RectTransform>(), control.anchor, control.position,
                           control.size);
          button.SetInteractable(control.usable);
          button.gameObject().SetActive(control.shown);
        }
      });
      w.tw.input().Queue(0, engine::ScreenEvent{screen.width, screen.height, 0});
      w.StartAt("Beneath");
      w.tw.Step(2);
      MyTipView::ShowTips("No Video available!", 2);
      w.tw.Step();
      MyTipView& tips = *MyTipView::instance();
      ASSERT_TRUE(tips.showing());
      const Box toast = BoxOf(*tips.toast);
      const float scale = std::min(screen.width / 540.0f, screen.height / 960.0f);
      EXPECT_NEAR((toast.y0 + toast.y1) / 2 / scale, ExpectedCentreFromBottom(c.where, screen.height / scale), 1);
      EXPECT_NEAR((toast.x0 + toast.x1) / 2, screen.width / 2.0f, 1);
      // Where a free place exists, the toast hides none of the shown controls.
      if (c.where != Where::Low || c.controls.empty()) {
        for (int i = 0; i < static_cast<int>(c.controls.size()); ++i) {
          const engine::GameObject* control = w.Find("Control" + std::to_string(i));
          if (control && c.controls[static_cast<size_t>(i)].shown) {
            EXPECT_FALSE(toast.Overlaps(BoxOf(*control))) << "over control " << i;
          }
        }
      }
    }
  }
}

}  // namespace
