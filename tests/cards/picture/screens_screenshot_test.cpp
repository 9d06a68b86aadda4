// The card scene drawn off-screen: the home panel and the dealt table show
// their pieces where they belong.

#include <gtest/gtest.h>

#include <string>

#include "cards/screens/play_game_controller.h"
#include "cards/screens/popup_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/card.h"
#include "engine/testing/screenshot_test.h"
#include "engine/testing/text_contrast.h"
#include "engine/ui/text.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::TableWorld;

class CardsScreenshotTest : public engine::testing::ScreenshotTest<> {
 protected:
  void Render() { Capture(); }
  // Share of the pixels in the box (centre, half size; from the bottom-left corner) that pass the test.
  template <class F>
  float Share(engine::Vector2 centre, int halfW, int halfH, F test) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(centre.y) - halfH; y <= static_cast<int>(centre.y) + halfH; ++y)
      for (int x = static_cast<int>(centre.x) - halfW; x <= static_cast<int>(centre.x) + halfW; ++x, ++all)
        hits += test(At(x, y)) ? 1 : 0;
    return static_cast<float>(hits) / static_cast<float>(all);
  }

  // COLLECTION_KEEP_SCREENSHOT=DIR keeps each picture there for a person to look at.
  void Keep(const char* name) const { SaveIfAsked("COLLECTION_KEEP_SCREENSHOT", std::string("cards-") + name + ".png"); }
};

using Pixel = CardsScreenshotTest::Pixel;

bool White(const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }
bool Blue(const Pixel& p) { return p.b > p.r + 40 && p.b > p.g + 20; }
bool Felt(const Pixel& p) { return p.g > p.r + 30 && p.g > p.b + 20; }

TEST_F(CardsScreenshotTest, HomeAndDealtTable) {
  TableWorld w;
  w.Start();
  Render();
  Keep("home");
  // The home: the classic button (green) in the middle, the arcade one (orange) above it.
  const Pixel classic = At(150, 490), arcade = At(150, 600);
  EXPECT_GT(classic.g, classic.r + 40) << "the classic button is missing";
  EXPECT_GT(arcade.r, arcade.b + 80) << "the arcade button is missing";

  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.tw.Step();
  Render();
  const SoluteBoard& b = TableWorld::Board();
  for (int c = 0; c < 7; ++c) {
    // Every column's top card shows its face: mostly white paper.
    const engine::Vector2 top = TableWorld::ScreenOf(TableWorld::table().Cards[static_cast<size_t>(b.LastCard(c))]->transform().position());
    EXPECT_GT(Share(top, 28, 30, White), 0.5f) << "column " << c;
    // Its first card is a back when the column has face-down cards.
    if (c > 0) {
      const engine::Vector2 first = TableWorld::ScreenOf(TableWorld::table().Cards[static_cast<size_t>(b.Collums[static_cast<size_t>(c)][0])]->transform().position());
      EXPECT_GT(Share({first.x, first.y + 40}, 25, 4, Blue), 0.5f) << "the back on column " << c;
    }
  }
  // The stock shows a back; the middle of the table is felt; the buttons sit above the bottom banner.
  EXPECT_GT(Share(TableWorld::ScreenOf({PositionOrigin().x, PositionOrigin().y, 0}), 20, 30, Blue), 0.5f);
  EXPECT_GT(Share({270, 420}, 60, 60, Felt), 0.9f);
  EXPECT_GT(Share({57, 140}, 30, 20, Blue), 0.5f) << "the New button";
  Keep("table");

  // A won classic game: the result pop-up over the table, its Next button at the bottom of its box.
  SoluteBoard won;
  for (int d = 0; d < 4; ++d)
    for (int r = 0; r < 13; ++r) won.Collums[static_cast<size_t>(7 + d)].push_back(r * 4 + d);
  TableWorld::Board() = won;
  TableWorld::table().LayoutAll();
  if (PlayGameController* screen = PlayGameController::instance) screen->ShowWin();
  w.tw.Step(2);
  Render();
  Keep("result");
  // The box is raised 150 pixels above the middle: Next at (375, 465), the box's lower left empty.
  EXPECT_GT(Share({375, 465}, 60, 20, Blue), 0.5f) << "the Next button of the result";
  EXPECT_GT(Share({150, 440}, 70, 4, [](const Pixel& p) { return p.r < 80 && p.g < 80 && p.b > p.r; }), 0.9f)
      << "the result's box";

  // The same in the arcade mode: three stars for a quick win, and the level.
  if (PopupController* popup = PopupController::instance) popup->HidePopup();
  SoluteSceneManager::instance->m_GameMode = GameMode::Arcade;
  SoluteSceneManager::instance->CurrentLevel = 4;
  PlayGameController::instance->ShowWin();
  w.tw.Step(2);
  Render();
  Keep("arcade-result");
  auto gold = [](const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 100; };
  for (int star = 0; star < 3; ++star)
    EXPECT_GT(Share({175.0f + 95.0f * static_cast<float>(star), 650}, 8, 8, gold), 0.5f) << "star " << star;
}

// Every text of the home, the table's bars and each pop-up reads at 3:1 at
// least against what lies behind it.
TEST_F(CardsScreenshotTest, EveryTextOnTheScreensReads) {
  TableWorld w;
  w.Start();
  auto expectTextsRead = [&](const char* root, const char* what) {
    Render();
    Keep(what);
    engine::GameObject* object = engine::GameObject::Find(root);
    ASSERT_NE(object, nullptr) << what;
    int seen = 0;
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>()) {
      if (text->text().empty()) continue;
      ++seen;
      EXPECT_GE(engine::testing::TextContrast(frame(), text->gameObject()), 3.0) << what << ": \"" << text->text() << "\"";
    }
    EXPECT_GT(seen, 0) << what;
  };
  expectTextsRead("Canvas/Home", "home");

  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.tw.Step();
  expectTextsRead("PlayGame", "table");

  PlayGameController& screen = *PlayGameController::instance;
  screen.ShowLose();
  w.tw.Step(2);
  expectTextsRead("LosePopUp", "lose");
  screen.HideLosePopUp();
  w.tw.Step(2);

  screen.ShowAutoWin();
  w.tw.Step(2);
  expectTextsRead("AutoWinPopUp", "auto-finish");
  screen.HideAutoPopUp();
  w.tw.Step(2);

  screen.ShowWin();
  w.tw.Step(2);
  expectTextsRead("ResultPopUp", "classic result");
  PopupController::instance->HidePopup();
  SoluteSceneManager::instance->m_GameMode = GameMode::Arcade;
  SoluteSceneManager::instance->CurrentLevel = 4;
  screen.ShowWin();
  w.tw.Step(2);
  expectTextsRead("ResultPopUp", "arcade result");
  PopupController::instance->HidePopup();
  w.tw.Step(2);

  PopUpRateController::instance->ShowPopUpRate();
  w.tw.Step(2);
  expectTextsRead("RatePopUp", "rate");
}

// On a landscape screen the panels keep their portrait area in the middle;
// the arcade map's second page, parked beside the one on screen, is not drawn
// beside the panel.
TEST(CardsWideScreenshot, TheParkedMapPageStaysHidden) {
  constexpr int kWide = 1280, kLow = 720;
  engine::testing::OffscreenFrame frame(kWide, kLow);
  if (!frame.valid()) GTEST_SKIP() << frame.error();
  TableWorld w(kWide, kLow);
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  w.tw.StepSeconds(1);
  frame.Capture();
  if (const char* dir = std::getenv("COLLECTION_KEEP_SCREENSHOT"))
    engine::gl::WriteScreenshot(std::string(dir) + "/cards-wide-map.png", kWide, kLow);
  engine::GameObject* parked = engine::GameObject::Find("Canvas/Map/MapBox2");
  ASSERT_NE(parked, nullptr);
  const auto corners = parked->GetComponent<engine::RectTransform>()->GetWorldCorners();
  ASSERT_LT(corners[0].x, kWide) << "the parked page lies beside the panel, on the screen";
  // Its first level button, where it would be drawn: the table's felt shows there, not the button's grey.
  const engine::Transform* level = parked->transform().GetChild(1);  // after the map's name
  ASSERT_NE(level, nullptr);
  const engine::Vector3 at = level->position();
  ASSERT_LT(at.x, kWide);
  const Pixel p = frame.At(static_cast<int>(at.x), static_cast<int>(at.y) + 25);
  EXPECT_TRUE(Felt(p)) << "a level button of the parked page shows: " << p.r << "," << p.g << "," << p.b;
  // The page on screen still shows its buttons.
  engine::GameObject* shown = engine::GameObject::Find("Canvas/Map/MapBox1");
  const engine::Vector3 first = shown->transform().GetChild(1)->position();
  const Pixel q = frame.At(static_cast<int>(first.x), static_cast<int>(first.y));
  EXPECT_FALSE(Felt(q)) << "the page on screen lost its level button";
}

}  // namespace
