// The level drawn off-screen: the board, the piece and the controls land
// where they belong, and the victory screen's button stands clear of the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/camera.h"
#include "engine/testing/screenshot_test.h"
#include "engine/testing/text_contrast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "painting/screens/popups.h"
#include "tests/painting/painting_world.h"

namespace painting {

namespace {

using testing::PaintingWorld;

class LevelScreenshot : public engine::testing::ScreenshotTest<> {
 protected:
  void Render() {
    Capture();
    if (const char* dump = std::getenv("PAINTING_SCREENSHOT")) Save(dump);
  }
  Pixel AtWorld(const engine::Vector3& p) const {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The centre of a named control on the screen.
  Pixel AtControl(const char* name) const {
    engine::RectTransform* rect = engine::GameObject::Find(name)->GetComponent<engine::RectTransform>();
    const engine::Vector3 c = rect->transform().position();
    return At(static_cast<int>(c.x), static_cast<int>(c.y));
  }
};

using Pixel = LevelScreenshot::Pixel;

using engine::testing::TextContrast;

bool Pinkish(Pixel p) { return p.r > 180 && p.g < 150 && p.b > 60; }
bool Light(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
// The block tiles' light wall caps: clearly blue, lighter than the navy sides and darker than the floor.
bool Slate(Pixel p) { return p.b > p.r + 40 && p.r > 90 && p.r < 200; }
bool Navy(Pixel p) { return p.b > p.r + 20 && p.r < 110; }

TEST_F(LevelScreenshot, BoardPieceAndControlsAreDrawnWhereTheyBelong) {
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  Render();
  PlintrGrid* grid = w.Grid();
  EXPECT_TRUE(Pinkish(AtWorld(w.Piece()->transform().position() + engine::Vector3(0, 0.3f, 0)))) << "the ball";
  EXPECT_TRUE(Light(AtWorld(grid->TileAt(3, 1)->transform().position() + engine::Vector3(0, -0.4f, 0)))) << "an unpainted floor tile";
  EXPECT_TRUE(Slate(AtWorld(grid->TileAt(3, 2)->transform().position() + engine::Vector3(0, 0.42f, 0)))) << "the wall's light cap";
  EXPECT_TRUE(Pinkish(AtControl("Skip"))) << "the skip button";
  EXPECT_TRUE(Navy(AtControl("Back"))) << "the back button";
  // The level label's text is dark on the light background.
  int dark = 0;
  for (int x = 200; x < 340; ++x)
    for (int y = kHeight - 80; y < kHeight - 30; ++y) dark += At(x, y).r < 100 ? 1 : 0;
  EXPECT_GT(dark, 100) << "the level label";
}

TEST_F(LevelScreenshot, VictoryButtonStandsClearOfTheBoard) {
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  w.World()->WinGame();
  w.tw.StepSeconds(3);
  Render();
  EXPECT_TRUE(Pinkish(AtControl("NextLevel")));
  const engine::Vector3 button = engine::GameObject::Find("NextLevel")->transform().position();
  const engine::Vector3 nearEdge = engine::Camera::main()->WorldToScreenPoint(w.Grid()->TileAt(3, 0)->transform().position());
  EXPECT_LT(button.y + 40, nearEdge.y) << "the button sits below the board's near edge";
}

class VictoryScreenshot : public LevelScreenshot, public ::testing::WithParamInterface<const char*> {};

TEST_P(VictoryScreenshot, TheVictoryTextReadsOnTheTheme) {
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.tw.LoadScene("ServicesOnly");
  PlayerAccount::GetOrCreateInstance()->StoredThemeId.SetValue(GetParam());
  MainAll::_indexGame = kGameIndex;
  w.tw.LoadScene("_GameScene");
  w.tw.Step(2);
  w.World()->WinGame();
  w.tw.StepSeconds(3);
  Render();
  EXPECT_GE(TextContrast(frame(), *engine::GameObject::Find("VictoryText")), 3.0) << GetParam();
  EXPECT_GE(TextContrast(frame(), *engine::GameObject::Find("CurrentLevel")), 3.0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, VictoryScreenshot, ::testing::Values("ball", "worm", "disco"));

// The pop-ups and the rate dialog over a level, on every theme in light and
// dark mode: every text on them reads (3:1 at least against its card).
class PopupScreenshot : public LevelScreenshot, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
 protected:
  void Shoot(const std::string& what) {
    Capture();
    SaveIfAsked("PAINTING_SCREENSHOT_DIR",
                std::get<0>(GetParam()) + std::string(std::get<1>(GetParam()) ? "_dark_" : "_light_") + what + ".png");
  }
  void ExpectTextsRead(const char* root, const std::string& what) {
    engine::GameObject* object = engine::GameObject::Find(root);
    ASSERT_NE(object, nullptr) << what;
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>()) {
      if (text->text().empty()) continue;
      EXPECT_GE(TextContrast(frame(), text->gameObject()), 3.0) << what << ": \"" << text->text() << "\"";
    }
  }
};

TEST_P(PopupScreenshot, SettingsThemesVictoryAndRateScreensRead) {
  const auto [theme, dark] = GetParam();
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.tw.LoadScene("ServicesOnly");
  PlayerAccount::GetOrCreateInstance()->IsDarkModeOn.SetValue(dark);
  w.StartWith(theme, 9);
  ASSERT_TRUE(PaintingWorld::Click("Settings"));
  w.tw.StepSeconds(0.5);
  Shoot("settings");
  ExpectTextsRead("SettingsPopup", "settings");
  engine::FindObjectOfType<USettings>()->OnThemeButtonClick();
  w.tw.StepSeconds(0.5);
  Shoot("themes");
  ExpectTextsRead("ThemesPopup", "themes");
  engine::FindObjectOfType<USettings>()->themesPopup->ClosePopup();
  engine::FindObjectOfType<USettings>()->settingsPopup->ClosePopup();
  w.World()->WinGame();  // level 10: the rate dialog opens over the victory screen
  w.tw.StepSeconds(0.5);
  Shoot("rate");
  // The dialog is the shell's; over this game its question and its stars must read, unlit and lit.
  ExpectTextsRead("MyRate", "rate");
  ASSERT_TRUE(PaintingWorld::Click("Star2"));
  w.tw.StepSeconds(0.5);
  Shoot("rate_lit");
  ExpectTextsRead("MyRate", "rate, three stars lit");
}

INSTANTIATE_TEST_SUITE_P(EveryThemeLightAndDark, PopupScreenshot,
                         ::testing::Combine(::testing::Values("ball", "worm", "disco"), ::testing::Bool()));

}  // namespace

}  // namespace painting
