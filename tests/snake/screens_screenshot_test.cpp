// The snake's main screens drawn off-screen at 540 x 960: the pieces land
// where they belong (cover title and snake, a block and the score in play,
// the continue offer after a game over, the rate pop-up's stars).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/snake/snake_panels.h"
#include "engine/render/camera.h"
#include "engine/testing/screenshot_test.h"
#include "engine/testing/text_contrast.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/snake_rate_manager.h"
#include "snake/menus.h"
#include "tests/snake/snake_world.h"

namespace {

using snake::testing::SnakeWorld;

class SnakeScreens : public engine::testing::ScreenshotTest<> {
 protected:
  void SetUp() override {
    SkipWhereLeaksAreChecked();
    if (IsSkipped()) return;
    ScreenshotTest::SetUp();
  }
  void Draw() {
    Capture();
    SaveIfAsked("SNAKE_SCREENSHOTS", "snake_" + std::to_string(shots_++) + ".png");
  }
  int shots_ = 0;
  // y from the top, as on screen.
  Pixel At(int x, int yFromTop) const { return AtFromTop(x, yFromTop); }
  int BrightIn(int x0, int y0, int x1, int y1) const {
    return CountFromTop(x0, y0, x1, y1, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; });
  }
  static bool Yellow(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 120; }
};

TEST_F(SnakeScreens, CoverPlayAndGameOver) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Send(engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  w.tw.Step(2);
  Draw();
  // Cover: the title in the upper half, the hint, and the snake's head 5 units under the centre.
  EXPECT_GT(BrightIn(100, 200, 440, 260), 400) << "no title";
  EXPECT_GT(BrightIn(100, 400, 440, 440), 300) << "no tap hint";
  EXPECT_TRUE(Yellow(At(270, 730))) << "the snake is not where it starts";
  EXPECT_EQ(BrightIn(200, 20, 340, 80), 0) << "the score shows on the cover";

  // Play: the score in the top bar and a block above the head, in its colour.
  SnakeWorld::PlaceBlock(3, 4);
  SnakeWorld::Tap();
  w.tw.Step(2);
  Draw();
  EXPECT_GT(BrightIn(230, 20, 310, 80), 50) << "no score in the top bar";
  const float headY = w.Head().transform().position().y;
  const float camY = engine::Camera::main()->transform().position().y;
  const int blockY = static_cast<int>(480 - (headY + 4 - camY) * 50);
  const Pixel block = At(270 - 35, blockY);
  const engine::Color expected = Vordle::BlockColorManager::Instance()->GetBlockColor(3);
  EXPECT_NEAR(block.r, expected.r * 255, 12);
  EXPECT_NEAR(block.g, expected.g * 255, 12);
  EXPECT_NEAR(block.b, expected.b * 255, 12);
  const Pixel back = At(40, 48);
  EXPECT_GT(back.b, back.r) << "no back button in the top-left corner";

  // Game over with the continue offer: its green button under the countdown.
  w.Game().GameOver();
  w.tw.Step(2);
  Draw();
  EXPECT_GT(BrightIn(100, 240, 440, 320), 400) << "no GAME OVER title";
  const Pixel button = At(160, 960 - 390);
  EXPECT_GT(button.g, 150);
  EXPECT_LT(button.r, 100) << "no continue button";
  int countdown = 0;
  for (int y = 450; y < 510; ++y)
    for (int x = 240; x < 300; ++x) {
      const Pixel p = At(x, y);
      countdown += p.b > 200 && p.r < 120;
    }
  EXPECT_GT(countdown, 100) << "no countdown over the button";

  // The rate pop-up over everything: five unlit stars in a row, the close button under them.
  UniRate::SnakeRateManager::onAskToRate.Invoke();
  w.tw.Step(2);
  Draw();
  auto starCentre = [&](int i) { return At(120 + 75 * i, 492); };
  auto between = [&](int i) { return At(120 + 75 * i + 37, 470); };
  for (int i = 0; i < 5; ++i) {
    const Pixel star = starCentre(i);
    EXPECT_GT(star.r, 60) << "star " << i + 1;
    EXPECT_LT(std::abs(star.r - star.b), 40) << "star " << i + 1 << " is not unlit";
    // A star's shape, not a box: the corner between two stars shows the pop-up.
    if (i < 4) {
      EXPECT_LT(between(i).r, 60) << "a box between stars " << i + 1 << " and " << i + 2;
    }
  }
  EXPECT_GT(BrightIn(100, 330, 440, 380), 300) << "no title on the rate pop-up";

  // The third star pressed: it and the two before it light up, the last two stay unlit.
  w.MouseDown(120 + 75 * 2, kHeight - 492);
  w.tw.Step();
  w.MouseUp(120 + 75 * 2, kHeight - 492);
  // Past the stars' fade, before the choice closes the pop-up half a second on.
  w.tw.StepSeconds(0.25);
  Draw();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Yellow(starCentre(i)), i < 3) << "star " << i + 1;
}

TEST_F(SnakeScreens, NothingOfTheWorldIsDrawnUnderTheTopBarOrTheBannerStrip) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Send(engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  SnakeWorld::Tap();
  w.tw.Step(2);
  // A row passing under the top bar's height, and a block sinking into the banner strip.
  const engine::Camera& camera = *engine::Camera::main();
  const float camY = camera.transform().position().y, half = camera.orthographicSize();
  Vordle::Block& top = SnakeWorld::PlaceBlock(3);
  top.transform().SetPosition({0, camY + half, 0});
  Vordle::Block& low = SnakeWorld::PlaceBlock(3);
  low.transform().SetPosition({-4, camY - half, 0});
  Vordle::BallItem& pickup = *Vordle::BallItemFactory::Instance()->CreateBallItem();
  pickup.SetValue(2);
  pickup.transform().SetPosition({4, camY - half, 0});
  w.tw.Step();
  Draw();
  const engine::Color c = Vordle::BlockColorManager::Instance()->GetBlockColor(3);
  auto isBlock = [&](Pixel p) {
    return std::abs(p.r - c.r * 255) < 14 && std::abs(p.g - c.g * 255) < 14 && std::abs(p.b - c.b * 255) < 14;
  };
  auto blockPixels = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += isBlock(At(x, y));
    return n;
  };
  const int barBottom = static_cast<int>(snake::kTopBarHeight), stripTop = kHeight - static_cast<int>(snake::kBannerStripHeight);
  // The top row shows just under the bar and not at all inside it.
  EXPECT_GT(blockPixels(225, 245, barBottom + 2, barBottom + 30), 400);
  EXPECT_EQ(blockPixels(0, kWidth, 0, barBottom - 1), 0) << "a block drawn under the top bar";
  // The low block shows just above the strip and not at all inside it.
  EXPECT_GT(blockPixels(40, 100, stripTop - 30, stripTop - 2), 1000);
  EXPECT_EQ(blockPixels(0, kWidth, stripTop + 1, kHeight), 0) << "a block drawn under the banner strip";
  // Nor a pickup: its lower half is cut at the strip's edge.
  auto yellowIn = [&](int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kWidth; ++x) n += Yellow(At(x, y));
    return n;
  };
  EXPECT_GT(yellowIn(stripTop - 14, stripTop - 1), 50);
  EXPECT_EQ(yellowIn(stripTop + 1, kHeight), 0) << "a pickup drawn under the banner strip";
}

// Every text a player sees on the cover, the game-over offer, the options
// panel and the rate pop-up reads at 3:1 at least against what lies behind it.
TEST_F(SnakeScreens, EveryTextOnTheScreensReads) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Send(engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  w.tw.Step(2);
  // Every shown text, or those of one pop-up (what lies under its dim cover is meant to fade).
  auto expectTextsRead = [&](const std::string& what, const char* popup = nullptr) {
    Draw();
    std::vector<engine::Text*> texts = engine::FindObjectsOfType<engine::Text>();
    if (popup) {
      engine::GameObject* root = engine::GameObject::Find(popup);
      ASSERT_NE(root, nullptr) << what;
      texts = root->GetComponentsInChildren<engine::Text>();
    }
    int seen = 0;
    for (engine::Text* text : texts) {
      if (text->text().empty() || !text->gameObject().activeInHierarchy()) continue;
      ++seen;
      EXPECT_GE(engine::testing::TextContrast(frame(), text->gameObject()), 3.0) << what << ": \"" << text->text() << "\"";
    }
    EXPECT_GT(seen, 0) << what;
  };
  expectTextsRead("cover");

  SnakeWorld::Tap();
  w.tw.Step(2);
  w.Game().GameOver();
  w.tw.Step(2);
  expectTextsRead("game over with the continue offer");

  engine::GameObject::Find("Options")->GetComponent<engine::Button>()->onClick.Invoke();
  w.tw.StepSeconds(0.5);
  expectTextsRead("options", "OptionsPanel");
  engine::FindObjectOfType<GameFramework::SimpleGame::OptionsMenu>()->Close();
  w.tw.Step(2);

  UniRate::SnakeRateManager::onAskToRate.Invoke();
  w.tw.Step(2);
  expectTextsRead("rate pop-up", "RatePopUp");
}

}  // namespace

namespace {

struct ScreenShape {
  int width, height;
};

std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The same screens on every shape the collection is played on, portrait,
// tall, near-square and landscape: every text a player sees reads at 3:1,
// lies whole on the screen, and no control sits in the banner strip.
class SnakeScreenShapes : public engine::testing::ScreenshotTest<::testing::TestWithParam<ScreenShape>> {
 protected:
  void SetUp() override {
    SkipWhereLeaksAreChecked();
    if (IsSkipped()) return;
    OpenFrame(GetParam().width, GetParam().height);
  }
  void ExpectScreenReads(const std::string& what, const char* popup = nullptr) {
    Capture();
    SaveIfAsked("SNAKE_SCREENSHOTS", "snake_" + what + "_" + ShapeName({GetParam(), 0}) + ".png");
    std::vector<engine::Text*> texts = engine::FindObjectsOfType<engine::Text>();
    if (popup) {
      engine::GameObject* root = engine::GameObject::Find(popup);
      ASSERT_NE(root, nullptr) << what;
      texts = root->GetComponentsInChildren<engine::Text>();
    }
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    int seen = 0;
    for (engine::Text* text : texts) {
      if (text->text().empty() || !text->gameObject().activeInHierarchy()) continue;
      ++seen;
      EXPECT_GE(engine::testing::TextContrast(frame(), text->gameObject()), 3.0) << what << ": \"" << text->text() << "\"";
      const auto c = text->rectTransform().GetWorldCorners();
      EXPECT_TRUE(c[0].x >= -0.5f && c[0].y >= -0.5f && c[2].x <= w + 0.5f && c[2].y <= h + 0.5f)
          << what << ": \"" << text->text() << "\" runs off the screen";
    }
    EXPECT_GT(seen, 0) << what;
    // The strip at the bottom is the shell's: none of the game's controls in it.
    const float scale = std::min(w / 540.0f, h / 960.0f);
    for (const engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
      if (button->gameObject().name().rfind("Promo", 0) == 0) continue;
      const auto c = button->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
      if (c[2].x - c[0].x >= w - 1) continue;  // a full-screen pop-up cover
      EXPECT_GE(c[0].y, snake::kBannerStripHeight * scale - 0.5f)
          << what << ": " << button->gameObject().name() << " in the banner strip";
    }
  }
};

TEST_P(SnakeScreenShapes, EveryScreenReadsAndKeepsClearOfTheBannerStrip) {
  SnakeWorld w({.adPlacements = false, .spawner = false});
  w.Send(engine::ScreenEvent{GetParam().width, GetParam().height, 96});
  w.Start();
  w.tw.StepSeconds(1);
  ExpectScreenReads("cover");

  SnakeWorld::Tap();
  w.tw.Step(2);
  SnakeWorld::PlaceBlock(3, 4);
  w.tw.Step(2);
  ExpectScreenReads("play");

  w.Game().GameOver();
  w.tw.Step(2);
  ExpectScreenReads("continue_offer");
  w.tw.StepSeconds(6);
  ExpectScreenReads("restart");

  engine::GameObject::Find("Options")->GetComponent<engine::Button>()->onClick.Invoke();
  w.tw.StepSeconds(0.5);
  ExpectScreenReads("options", "OptionsPanel");
  engine::FindObjectOfType<GameFramework::SimpleGame::OptionsMenu>()->Close();
  w.tw.Step(2);

  UniRate::SnakeRateManager::onAskToRate.Invoke();
  w.tw.Step(2);
  ExpectScreenReads("rate", "RatePopUp");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SnakeScreenShapes,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{1080, 2400}, ScreenShape{768, 1024},
                                           ScreenShape{1280, 720}),
                         ShapeName);

}  // namespace
