// How a game ends on the table: the automatic finish offered, declined and
// run from the Auto button, and the lose pop-up after a fruitless hint.

#include <gtest/gtest.h>

#include "cards/screens/play_game_controller.h"
#include "cards/table/card.h"
#include "core/input/modal_input.h"
#include "tests/cards/board_fixture.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::C;
using cards_test::Put;
using cards_test::ScreenOfCard;
using cards_test::Shown;
using cards_test::TableWorld;

std::string UndoCaption() { return engine::GameObject::Find("Canvas/PlayGame/Undo/Text")->GetComponent<engine::Text>()->text(); }

TEST(TableEndings, DeclinedFinishRunsFromTheAutoButton) {
  TableWorld w;
  ASSERT_TRUE(w.StartClassic());
  ASSERT_TRUE(w.MoveIntoTheFinishOffer());
  // The offer is modal: a press on a card behind it moves nothing.
  EXPECT_TRUE(core::ModalInput::IsOpen());
  const int moves = TableWorld::Board().MoveCount;
  w.Tap(ScreenOfCard(C("6S")));
  w.Settle();
  EXPECT_EQ(TableWorld::Board().MoveCount, moves);
  ASSERT_TRUE(TableWorld::Click("Canvas/AutoWinPopUp/Box/No"));
  EXPECT_FALSE(Shown("Canvas/AutoWinPopUp"));
  EXPECT_FALSE(core::ModalInput::IsOpen());
  EXPECT_EQ(UndoCaption(), "Auto");
  ASSERT_TRUE(TableWorld::Click("Canvas/PlayGame/Undo"));
  ASSERT_TRUE(w.Settle());
  const SoluteBoard& b = TableWorld::Board();
  EXPECT_TRUE(b.won);
  EXPECT_EQ(b.FoundationCount(), 52);
  EXPECT_EQ(CheckBoardWhole(b), "");
  EXPECT_TRUE(Shown("Canvas/ResultPopUp"));
  // Every card lies on its foundation, where the board has it.
  for (int v = 0; v < 52; ++v) {
    const CardPlace place = b.Find(v);
    EXPECT_EQ(TableWorld::table().Cards[static_cast<size_t>(v)]->Collum(), place.collum);
  }
  // A new deal turns the button back to Undo.
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  ASSERT_TRUE(w.tw.StepUntil([] { return TableWorld::table().isDealing(); }, 2000));
  EXPECT_EQ(UndoCaption(), "Undo");
}

TEST(TableEndings, HintOnAStuckGameShowsTheLoss) {
  TableWorld w;
  ASSERT_TRUE(w.StartClassic());
  // Nothing moves: two twos without their aces, a three in the waste, an empty stock.
  Put(cards_test::MakeBoard({{"2S", "2H"}, {}, "", "3C"}));
  ASSERT_TRUE(TableWorld::Click("Canvas/PlayGame/Hint"));
  ASSERT_TRUE(w.Settle());
  EXPECT_TRUE(Shown("Canvas/LosePopUp"));
  for (Card* card : TableWorld::table().Cards) EXPECT_FALSE(card->boxEnabled());
  ASSERT_TRUE(TableWorld::Click("Canvas/LosePopUp/Box/NewGame"));
  EXPECT_FALSE(Shown("Canvas/LosePopUp"));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(CheckBoardWhole(TableWorld::Board()), "");
}

TEST(TableEndings, HintWithCardsInTheStockOnlyHighlightsTheStock) {
  TableWorld w;
  ASSERT_TRUE(w.StartClassic());
  Put(cards_test::MakeBoard({{"2S", "2H"}, {}, "9D", "3C"}));
  ASSERT_TRUE(TableWorld::Click("Canvas/PlayGame/Hint"));
  ASSERT_TRUE(w.Settle());
  EXPECT_FALSE(Shown("Canvas/LosePopUp"));
  EXPECT_TRUE(engine::GameObject::Find("Table/Stock/Border") != nullptr) << "the stock's frame is on";
}

}  // namespace
