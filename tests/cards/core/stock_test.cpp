/*
 * Checks drawing from the stock, turning the waste back into a stock, and undoing both. The end of
 * each list is its top: Draw takes cards from the end of ListCardResult and adds them to the end
 * of ListCardDrawed. Each draw or recycle leaves one undo record, and that record is all Undo has
 * to go by when it puts the cards back. No tableau cards are needed, so the boards hold only stock
 * and waste.
 */
#include <gtest/gtest.h>

#include "cards/core/game.h"
#include "tests/cards/board_fixture.h"

using namespace cards;

namespace {

using cards_test::Cards;
using cards_test::MakeBoard;
using SoliteGameData::eModeDraw;

TEST(Stock, DrawByModeAndCardsLeft) {
  struct Case {
    eModeDraw mode;
    const char* stock;
    DrawKind kind;
    const char* drawn;  // in draw order
    int moves;
    bool emptied;
  };
  // With two cards left, the three-card mode draws just one: 3S 4S gives 4S and does not empty the
  // stock. An empty stock recycles in either mode, which costs no move and does not count as
  // emptying it.
  const Case cases[] = {
      {eModeDraw::OneCard, "2S 3S 4S", DrawKind::One, "4S", 1, false},
      {eModeDraw::OneCard, "4S", DrawKind::One, "4S", 1, true},
      {eModeDraw::ThreeCard, "9H 2S 3S 4S", DrawKind::Three, "4S 3S 2S", 1, false},
      {eModeDraw::ThreeCard, "2S 3S 4S", DrawKind::Three, "4S 3S 2S", 1, true},
      {eModeDraw::ThreeCard, "3S 4S", DrawKind::One, "4S", 1, false},
      {eModeDraw::ThreeCard, "4S", DrawKind::One, "4S", 1, true},
      {eModeDraw::ThreeCard, "", DrawKind::Recycle, "", 0, false},
      {eModeDraw::OneCard, "", DrawKind::Recycle, "", 0, false},
  };
  for (const Case& c : cases) {
    SoluteBoard b = MakeBoard({{}, {}, c.stock, "", c.mode});
    DrawOutcome out = Draw(b);
    EXPECT_EQ(out.kind, c.kind) << c.stock;
    EXPECT_EQ(out.cards, Cards(c.drawn)) << c.stock;
    EXPECT_EQ(b.MoveCount, c.moves) << c.stock;
    EXPECT_EQ(out.stockEmptied, c.emptied) << c.stock;
    ASSERT_EQ(b.m_Undo.size(), 1u);
    for (int v : out.cards) EXPECT_TRUE(b.IsFaceUp(v));
  }
}

TEST(Stock, UndoRecordsOfDraws) {
  SoluteBoard b = MakeBoard({{}, {}, "9H 2S 3S 4S", "", eModeDraw::ThreeCard});
  Draw(b);
  // Index is the place of the stock's top card before the draw: 3 for four cards, then 0 for the
  // single 9H. The third draw finds no stock and writes 100 as both index and card, the mark of a
  // recycle.
  EXPECT_EQ(b.m_Undo.back(), SoluteUndo(3, 11, 11, Cards("4S 3S 2S"), false));
  Draw(b);
  EXPECT_EQ(b.m_Undo.back(), SoluteUndo(0, 11, 11, Cards("9H"), false));
  Draw(b);
  EXPECT_EQ(b.m_Undo.back(), SoluteUndo(100, 11, 11, 100, false));
}

TEST(Stock, RecycleTurnsTheWasteOverAndUndoRestoresIt) {
  SoluteBoard b = MakeBoard({{}, {}, "", "2S 5H 9D", eModeDraw::OneCard});
  Draw(b);
  // The waste is reversed, so 2S, drawn first, ends on top and the next round brings the cards in
  // the same order.
  EXPECT_EQ(b.ListCardResult, Cards("9D 5H 2S"));  // the first card drawn is on top again
  EXPECT_TRUE(b.ListCardDrawed.empty());
  EXPECT_EQ(b.MoveCount, 0);
  Undo(b);
  EXPECT_EQ(b.ListCardDrawed, Cards("2S 5H 9D"));
  EXPECT_TRUE(b.ListCardResult.empty());
  EXPECT_EQ(b.GetLastCardDrawed(), cards_test::C("9D"));
  // The recycle left the counter at 0, but undoing it adds one.
  EXPECT_EQ(b.MoveCount, 1);
}

// Even with nothing to turn over, a draw adds an undo record, so a full undo list does not prove
// that cards have moved.
TEST(Stock, EmptyStockAndWasteStillRecordsARecycle) {
  SoluteBoard b = MakeBoard({{}, {}, "", ""});
  EXPECT_EQ(Draw(b).kind, DrawKind::Recycle);
  EXPECT_EQ(b.m_Undo.size(), 1u);
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_TRUE(b.ListCardResult.empty() && b.ListCardDrawed.empty());
}

TEST(Stock, UndoOfAThreeCardDrawPutsTheFirstDrawnOnTopWhateverTheModeNow) {
  for (eModeDraw modeAtUndo : {eModeDraw::ThreeCard, eModeDraw::OneCard}) {
    SoluteBoard b = MakeBoard({{}, {}, "9H 2S 3S 4S", "", eModeDraw::ThreeCard});
    Draw(b);
    // The mode changes between draw and undo. The three cards must return by the record's list;
    // going by the current mode would bring back only one in the second round.
    b.MODEDRAW = modeAtUndo;
    ASSERT_TRUE(Undo(b).undone);
    // The record lists 4S 3S 2S in draw order, so they go back in reverse and 4S is on top again.
    EXPECT_EQ(b.ListCardResult, Cards("9H 2S 3S 4S"));
    EXPECT_TRUE(b.ListCardDrawed.empty());
    for (int v : b.ListCardResult) EXPECT_FALSE(b.IsFaceUp(v));
  }
}

TEST(Stock, TenDrawsFanThreeAndStackSeven) {
  SoluteBoard b = MakeBoard({{}, {}, "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS", ""});
  // Ten single draws from eleven cards start at JS and end with 2S, which leaves only AS in the
  // stock.
  for (int i = 0; i < 10; ++i) Draw(b);
  EXPECT_EQ(b.ListCardDrawed.size(), 10u);
  EXPECT_EQ(b.ListCardResult, Cards("AS"));
  EXPECT_EQ(b.GetLastCardDrawed(), cards_test::C("2S"));
}

}  // namespace
