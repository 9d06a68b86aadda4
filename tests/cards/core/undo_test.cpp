/*
 * Checks undo and the automatic finish on boards written out as card names. Each undo case copies
 * a board, applies one move or draw, undoes it and compares cards and undo list with the copy,
 * while the move counter goes on rising. Two more tests cover an empty undo list and a record that
 * contradicts the board. The finish tests ask for 52 cards home and for free foundations handed
 * out in suit order.
 */
#include <gtest/gtest.h>

#include "cards/core/game.h"
#include "tests/cards/board_fixture.h"

using namespace cards;

namespace {

using cards_test::C;
using cards_test::Cards;
using cards_test::MakeBoard;

TEST(Undo, EachKindOfRecordRestoresTheBoard) {
  struct Case {
    const char* what;
    cards_test::BoardSpec board;
    std::function<void(SoluteBoard&)> act;
    int recovered;  // card turned face down again by the undo, or -1
  };
  // In the first case 9H 8S leaves indices 4 and 5, and 5S at index 3, the last of four face-down
  // cards, turns up; the undo must turn it down again. Where the card beneath was already face up,
  // like TD in the third case, recovered is -1.
  const Case cases[] = {
      {"a run from column 3 (first index 4) to column 5",
       {{"", "", "", "2S 3S 4S 5S 9H 8S", "", "TC"}, {0, 0, 0, 4}},
       [](SoluteBoard& b) { ASSERT_TRUE(CommitMove(b, 3, 4, 5).committed); },
       C("5S")},
      {"a move that uncovered nothing",
       {{"", "", "", "9D 8S", "", "9H"}, {0, 0, 0, 0}},
       [](SoluteBoard& b) { ASSERT_TRUE(CommitMove(b, 3, 1, 5).committed); },
       -1},
      {"a run resting on a face-up card",
       {{"", "", "", "4S TD 9S", "", "TH"}, {0, 0, 0, 1}},
       [](SoluteBoard& b) { ASSERT_TRUE(CommitMove(b, 3, 2, 5).committed); },
       -1},
      {"a waste card played onto a column",
       {{"TC"}, {}, "2S", "5H 9H"},
       [](SoluteBoard& b) { ASSERT_TRUE(CommitMove(b, 12, 0, 0).committed); },
       -1},
      {"a foundation card brought back",
       {{"4S", "", "", "", "", "", "", "AH 2H 3H"}},
       [](SoluteBoard& b) { ASSERT_TRUE(CommitMove(b, 7, 2, 0).committed); },
       -1},
      {"a one-card draw", {{}, {}, "2S 3S", "4D"}, [](SoluteBoard& b) { Draw(b); }, -1},
      {"a three-card draw",
       {{}, {}, "2S 3S 4S 5S", "", SoliteGameData::eModeDraw::ThreeCard},
       [](SoluteBoard& b) { Draw(b); },
       -1},
      {"a recycle", {{}, {}, "", "2S 3S 4S"}, [](SoluteBoard& b) { Draw(b); }, -1},
  };
  for (const Case& c : cases) {
    SoluteBoard b = MakeBoard(c.board);
    const SoluteBoard before = b;
    c.act(b);
    const int movesAfter = b.MoveCount;
    UndoOutcome out = Undo(b);
    ASSERT_TRUE(out.undone) << c.what;
    EXPECT_TRUE(b.SameCards(before)) << c.what;
    EXPECT_EQ(b.m_Undo, before.m_Undo) << c.what;
    EXPECT_EQ(b.MoveCount, movesAfter + 1) << c.what << ": an undo counts as a move";
    EXPECT_EQ(out.recovered, c.recovered) << c.what;
  }
}

TEST(Undo, EmptyListDoesNothing) {
  SoluteBoard b = MakeBoard({{"5S"}});
  EXPECT_FALSE(Undo(b).undone);
  EXPECT_EQ(b.MoveCount, 0);
}

TEST(Undo, RecordThatDoesNotFitTheBoardIsDroppedNotApplied) {
  SoluteBoard b = MakeBoard({{"5S", "9H"}});
  b.m_Undo.emplace_back(0, 0, 1, Cards("4D"), false);  // 4D is not on column 1
  const SoluteBoard before = b;
  EXPECT_FALSE(Undo(b).undone);
  EXPECT_TRUE(b.SameCards(before));
  // The record goes although nothing was undone; left in the list, it would be met again by the
  // next undo.
  EXPECT_TRUE(b.m_Undo.empty());
}

TEST(AutoFinish, SendsEveryCardHomeAndLeavesAWholeWonBoard) {
  // Tableau all face up, five cards left in stock and waste, hearts already started.
  SoluteBoard b = cards_test::Complete(MakeBoard({{"KS QH", "", "", "", "", "", "", "AH 2H"}, {}, "", "9D 3S"}));
  ASSERT_TRUE(ChecAutokWin(b));
  RunAutoWin(b);
  EXPECT_TRUE(b.won);
  EXPECT_EQ(b.FoundationCount(), 52);
  EXPECT_EQ(CheckBoardWhole(b), "");
  // Hearts began on column 7 and must stay there, although an empty set of foundations would give
  // that column to suit 0.
  EXPECT_EQ(CardSuit(b.Collums[7][0]), CardSuit(C("AH")));
  for (int c = 0; c < 7; ++c) EXPECT_EQ(b.GetLenghtCollum(c), 0);
  EXPECT_TRUE(b.ListCardResult.empty() && b.ListCardDrawed.empty());
}

TEST(AutoFinish, EmptyFoundationsTakeTheMissingSuitsInOrder) {
  SoluteBoard b = MakeBoard({{}, {}, "", "", SoliteGameData::eModeDraw::OneCard});
  b.Collums[8] = Cards("AH");  // suit 2 on foundation 8
  // Hearts hold column 8, so the suits left over, 0, 1 and 3, fill columns 7, 9 and 10 in rising
  // order.
  EXPECT_EQ(GetListAttributeDesCollum(b), (std::array<int, 4>{0, 2, 1, 3}));
}

}  // namespace
