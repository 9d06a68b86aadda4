// The dealt table fits between the play screen's top and bottom bars, inside
// the screen, on tall, standard, tablet and landscape screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cards/table/card.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::TableWorld;

struct ScreenSize {
  int width, height;
};

std::string Name(const ScreenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Screen pixels, bottom-left origin.
struct Box {
  float x0, y0, x1, y1;
};

Box BoxOfRect(const char* path) {
  const engine::GameObject* object = engine::GameObject::Find(path);
  EXPECT_NE(object, nullptr) << path;
  if (!object) return {};
  const auto c = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// A card's box on the screen when its centre stands at `centre` (world units).
Box BoxOfCard(const engine::Vector3& centre) {
  using namespace SoliteGameData;
  const engine::Vector2 a = TableWorld::ScreenOf({centre.x - CARD_WIDTH / 2, centre.y - CARD_HEIGHT / 2, centre.z});
  const engine::Vector2 b = TableWorld::ScreenOf({centre.x + CARD_WIDTH / 2, centre.y + CARD_HEIGHT / 2, centre.z});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Every card as dealt, the places of the foundations, the stock and the
// waste, and the longest column a game can hold lie on the screen between
// the play screen's bars.
void ExpectTableBetweenTheBars(const ScreenSize& screen) {
  const Box top = BoxOfRect("Canvas/PlayGame/TopBar");
  const Box bottom = BoxOfRect("Canvas/PlayGame/BottomBar");
  const float slack = 1;
  auto expectClear = [&](const Box& card, const std::string& what) {
    EXPECT_GE(card.x0, -slack) << what;
    EXPECT_LE(card.x1, static_cast<float>(screen.width) + slack) << what;
    EXPECT_LE(card.y1, top.y0 + slack) << what << " reaches under the top bar";
    EXPECT_GE(card.y0, bottom.y1 - slack) << what << " reaches under the bottom bar";
  };
  for (size_t i = 0; i < TableWorld::table().Cards.size(); ++i)
    expectClear(BoxOfCard(TableWorld::table().Cards[i]->transform().position()), "card " + std::to_string(i));
  for (int d = 7; d < 11; ++d) {
    const engine::Vector2 slot = SlotPosition(d);
    expectClear(BoxOfCard({slot.x, slot.y, 0}), "foundation " + std::to_string(d - 7));
  }
  expectClear(BoxOfCard({PositionOrigin().x, PositionOrigin().y, 0}), "the stock");
  expectClear(BoxOfCard({PositionDraw().x, PositionDraw().y, 0}), "the waste");
  // Six face-down cards under a run from king to ace: its last card is on
  // the screen and shows at least its upper half (rank and suit) above the bottom bar.
  const Box last = BoxOfCard(CardPlacement(6, 18, 6));
  EXPECT_GE(last.y0, -slack) << "the last card of the longest column is off the screen";
  EXPECT_GE((last.y0 + last.y1) / 2, bottom.y1) << "the last card of the longest column is hidden by the bottom bar";
}

class TableFraming : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(TableFraming, TableLiesBetweenTheBarsAndOnTheScreen) {
  const ScreenSize screen = GetParam();
  TableWorld w(screen.width, screen.height);
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.tw.Step();
  ExpectTableBetweenTheBars(screen);
}

// A window that changes shape during a game: the panels follow it, and so does the table.
TEST_P(TableFraming, TableFollowsAWindowThatChangesShape) {
  const ScreenSize screen = GetParam();
  TableWorld w(800, 800);
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{screen.width, screen.height, 0});
  w.tw.Step(3);
  ExpectTableBetweenTheBars(screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableFraming,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}, ScreenSize{768, 1024},
                                           ScreenSize{1280, 720}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
