// The race's main menu on a phone, a tall phone, a tablet and a wide window:
// the player's figure, which the scene's camera shows behind the menu, and
// every control of the menu stand whole on the screen and apart from one
// another, and the store's cards stand under its tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/ui/input_field.h"
#include "race/screens/main_menu_ui.h"
#include "race/store/store_manager.h"
#include "screens_fixture.h"

namespace race::testing {
namespace {

using Box = ScreenBox;

// Grows a box over the world corners of the component's rect. The game object must carry a
// RectTransform. The tests hold the box against the screen's width and height, so they count on
// the corners being in pixels.
Box BoxOf(const engine::Component& c) {
  Box b;
  for (const engine::Vector3& corner : c.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners())
    b.Add(corner.x, corner.y);
  return b;
}

struct Shape {
  int width, height;
};
// The test library finds this by argument-dependent lookup, so a failing case reads 540 x 960 and
// not a dump of bytes.
void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << " x " << s.height; }

class MenuLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(MenuLayout, TheFigureAndEveryControlStandWholeAndApart) {
  const Shape shape = GetParam();
  ScreensFixture f;
  // A queued event arrives only when its frame is stepped, so the resize goes in before the
  // loading is run and the menu is measured at the new size.
  f.race.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{shape.width, shape.height, 96});
  f.FinishLoading();
  f.race.tw.Step(2);
  GameUI::MainMenuUi& menu = *f.ui().mainMenuUi;
  ASSERT_GT(ScreensFixture::Alpha(&menu), 0.f);

  const Box figure = FigureOnScreen(f.race.player().gameObject());
  ASSERT_FALSE(figure.Empty()) << "the figure is drawn";
  EXPECT_TRUE(figure.Inside(static_cast<float>(shape.width), static_cast<float>(shape.height))) << "figure " << figure;

  struct Piece {
    std::string name;
    Box box;
  };
  std::vector<Piece> pieces;
  // Leaves out a control that is null or inactive without failing. The count below is what turns
  // such a gap into a failure.
  auto add = [&](const engine::Component* c, const std::string& name) {
    if (c && c->gameObject().activeInHierarchy()) pieces.push_back({name, BoxOf(*c)});
  };
  add(menu.playButton.get(), "PLAY");
  add(menu.nicknameInputField.get(), "name field");
  add(menu.openStoreButton.get(), "STORE");
  add(menu.recordButton.get(), "RECORDS");
  add(menu.noAdsButton.get(), "NO ADS");
  add(menu.progressBarScript.get(), "season bar");
  if (engine::Text* gold = menu.goldText.get()) add(gold->transform().parent()->GetComponent<engine::RectTransform>(), "gold");
  if (engine::GameObject* hub = engine::GameObject::Find("RaceScreens/MainMenu/Hub")) add(hub->GetComponent<engine::RectTransform>(), "HUB");
  if (engine::GameObject* title = engine::GameObject::Find("RaceScreens/MainMenu/MainPanel/NameTitle"))
    add(title->GetComponent<engine::RectTransform>(), "name title");
  // Nine calls of add can each give one piece, so a control missing from the scene stops the test
  // before the pairs are compared.
  ASSERT_EQ(pieces.size(), 9u);

  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& a = pieces[i];
    EXPECT_TRUE(a.box.Inside(static_cast<float>(shape.width), static_cast<float>(shape.height))) << a.name << " " << a.box;
    EXPECT_FALSE(a.box.Overlaps(figure)) << a.name << " " << a.box << " over the figure " << figure;
    // Starting at i + 1 compares each pair once: 36 pairs for nine pieces, and no piece with
    // itself.
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(a.box.Overlaps(pieces[j].box)) << a.name << " " << a.box << " and " << pieces[j].name << " " << pieces[j].box;
  }
}

// The store's cards stand right under its tabs, however tall the screen.
TEST_P(MenuLayout, TheStoreCardsStandUnderTheTabs) {
  const Shape shape = GetParam();
  ScreensFixture f;
  f.race.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{shape.width, shape.height, 96});
  f.FinishLoading();
  ScreensFixture::Click(*f.ui().mainMenuUi->openStoreButton);
  f.race.tw.Step(2);
  GameUI::StoreManager& store = *GameUI::StoreManager::Instance();
  for (const GameUI::ItemTypeData& tab : store.typeDatas) {
    store.SelectTab(static_cast<int>(tab.type));
    f.race.tw.Step(2);
    ASSERT_FALSE(tab.Items.empty());
    const Box tabBox = BoxOf(*tab.tab);
    const Box card = BoxOf(*tab.Items.front());
    // In the layout's units: the tab is 56 high.
    const float unit = (tabBox.y1 - tabBox.y0) / 56;
    // The y axis points up, so the gap runs from the tab's lower edge y0 to the card's upper edge
    // y1, and an overlap makes it negative. With a tab 112 pixels high the unit is 2, and 40
    // pixels between them count as 20.
    const float gap = (tabBox.y0 - card.y1) / unit;
    EXPECT_GT(gap, 5) << "tab " << static_cast<int>(tab.type) << ": the cards reach under the tabs";
    EXPECT_LT(gap, 60) << "tab " << static_cast<int>(tab.type) << ": the cards stand far below the tabs";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2400}, Shape{768, 1024}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // A test name may hold letters, digits and underscores alone, so an x
                           // joins the sizes, as in 540x960.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace race::testing
