/*
 * Deals a classic game from the home screen and checks it once the table is at rest. One test
 * compares the table's card objects with the board, the other checks that no pop-up shows. Both
 * must settle first, since cards still move during the deal.
 */
#include <gtest/gtest.h>

#include "cards/screens/play_game_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/card.h"
#include "cards/table/draw_card.h"
#include "engine/prefs/preferences.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::TableWorld;

TEST(TableScene, ClassicDealEndsWithEveryCardWhereTheBoardHasIt) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  const SoluteBoard& b = TableWorld::Board();
  EXPECT_EQ(CheckBoardWhole(b), "");
  // The loop value is both the card's number on the board and its index in the table's list.
  for (int v = 0; v < 52; ++v) {
    Card* card = TableWorld::table().Cards[static_cast<size_t>(v)];
    EXPECT_EQ(card->isFlip(), b.IsFaceUp(v)) << v;
    const CardPlace place = b.Find(v);
    EXPECT_EQ(card->Collum(), place.collum) << v;
    EXPECT_EQ(card->Index(), place.index) << v;
  }
  // The first save comes when the deal has ended.
  EXPECT_FALSE(engine::Preferences::Current().GetString(Table::DATA_GAME).empty());
}

}  // namespace

namespace {

TEST(TableScene, PopUpsAreHiddenAfterTheDeal) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  for (const char* name : {"Canvas/AutoWinPopUp", "Canvas/LosePopUp", "Canvas/ResultPopUp", "Canvas/RatePopUp"}) {
    engine::GameObject* panel = engine::GameObject::Find(name);
    ASSERT_NE(panel, nullptr) << name;
    // A hidden panel can still be found by path; only its alpha of 0 hides it.
    EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f) << name;
  }
}

}  // namespace
