// The hub on screens of other shapes than the one it was laid out for: every
// control stays whole on the screen, none cut off at an edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "shell/launch_table.h"
#include "tests/shell/shell_world.h"

namespace {

struct Screen {
  int width, height;
};

TEST(HubLayout, EveryControlIsWholeOnScreensOfEveryShape) {
  const Screen screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {720, 1600}, {768, 1024}, {1536, 2048}};
  std::vector<std::string> controls = {"Rating", "Vibration", "MoreGame", "RemoveAds"};
  for (const shell::LaunchEntry& entry : shell::LaunchTable()) controls.emplace_back(entry.operation);

  for (const Screen& screen : screens) {
    shell::testing::ShellWorld w;
    w.tw.input().Queue(0, engine::ScreenEvent{screen.width, screen.height, 0});
    w.StartAt("MainMenuGame");
    w.tw.Step(2);
    for (const std::string& name : controls) {
      const engine::GameObject* control = w.Find(name);
      ASSERT_NE(control, nullptr) << name;
      const auto corners = control->GetComponent<engine::RectTransform>()->GetWorldCorners();
      for (const auto& c : corners) {
        EXPECT_GE(c.x, -0.5f) << name << " at " << screen.width << " x " << screen.height;
        EXPECT_LE(c.x, screen.width + 0.5f) << name << " at " << screen.width << " x " << screen.height;
        EXPECT_GE(c.y, -0.5f) << name << " at " << screen.width << " x " << screen.height;
        EXPECT_LE(c.y, screen.height + 0.5f) << name << " at " << screen.width << " x " << screen.height;
      }
    }
  }
}

}  // namespace
