/*
 * Checks the rules of a move in two stages: Destinations lists where a card or run may go, and
 * CommitMove carries out one such move on the board. The table covers the choice of targets, while
 * the later tests follow a commit into its outcome, the face-down counts, the move counter and the
 * undo list. The last test plays the winning move and shows that the won flag then stops moves,
 * draws and undo alike.
 */
#include <gtest/gtest.h>

#include "cards/core/game.h"
#include "tests/cards/board_fixture.h"

using namespace cards;

namespace {

using cards_test::BoardSpec;
using cards_test::C;
using cards_test::Cards;
using cards_test::MakeBoard;

constexpr int kWaste = SoliteGameData::WASTE_COLLUM;

TEST(MoveRules, DestinationsInRuleOrder) {
  struct Case {
    const char* what;
    BoardSpec board;
    int collum, index;
    std::vector<int> expected;  // foundations first, then tableau
  };
  // Index is the place of the lowest card picked up, and all cards above it go along. For the
  // waste, index 0 still means the top card: with 9D 2S it is 2S that goes to the ace in 7 and the
  // 3H in column 1. The column a card comes from is not among its targets, as the king on 5D
  // shows.
  const Case cases[] = {
      {"a two on the ace of its suit", {{"9S 2H", "", "", "", "", "", "", "AH"}, {1}}, 0, 1, {7}},
      {"a covered two goes to no foundation", {{"2H AS", "", "", "", "", "", "", "AH"}, {0}}, 0, 0, {}},
      {"an ace goes to every empty foundation", {{"AS", "", "", "", "", "", "", "AH", "", "AD"}}, 0, 0, {8, 10}},
      {"a king goes to every empty column", {{"KS", "5H", "", "4D"}}, 0, 0, {2, 4, 5, 6}},
      {"a king on a face-down card", {{"5D KS", "", "3H", ""}, {1}}, 0, 1, {1, 3, 4, 5, 6}},
      {"nothing fits a five of hearts", {{"KS", "5H", "", "4D"}}, 1, 0, {}},
      {"a queen does not go to an empty column", {{"QS", ""}}, 0, 0, {}},
      {"a run of two moves onto a red nine", {{"KD 8S 7H", "9H", "9C", "9D"}, {1}}, 0, 1, {1, 3}},
      {"a broken run cannot be picked up", {{"8S 6H", "7D"}}, 0, 0, {}},
      {"a foundation card may come back", {{"", "", "4S", "", "", "", "", "AH 2H 3H"}}, 7, 2, {2}},
      {"only a foundation's top card", {{"", "", "4S", "", "", "", "", "AH 2H 3H"}}, 7, 1, {}},
      {"the top waste card", {{"", "3H", "", "", "", "", "", "AS"}, {}, "", "9D 2S"}, kWaste, 0, {7, 1}},
      {"a stale index picks nothing up", {{"5S"}}, 0, 3, {}},
      {"a face-down card is not picked up", {{"5S 4H", "5D"}, {1}}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SoluteBoard b = MakeBoard(c.board);
    EXPECT_EQ(Destinations(b, c.collum, c.index), c.expected) << c.what;
  }
}

TEST(MoveRules, FoundationFirstWhenBothFit) {
  SoluteBoard b = MakeBoard({{"3H", "4S", "", "", "", "", "", "AH 2H"}});
  EXPECT_EQ(Destinations(b, 0, 0), (std::vector<int>{7, 1}));
}

TEST(MoveRules, CommittedMoveUncoversRecordsAndCounts) {
  // Column 3: two face-down cards under a 5H; the 5H goes to the black six.
  SoluteBoard b = MakeBoard({{"6S", "", "", "KD QD 5H"}, {0, 0, 0, 2}});
  // Taking index 2 away leaves QD on top of column 3, so firstIndex is 1 and the face-down count
  // falls from 2 to 1. The undo record keeps the index, both columns, the moved cards and true for
  // the turned card, which is what Undo needs to turn QD down again.
  MoveOutcome out = CommitMove(b, 3, 2, 0);
  ASSERT_TRUE(out.committed);
  EXPECT_EQ(out.firstIndex, 1);
  EXPECT_EQ(out.cardflip, C("QD"));
  EXPECT_EQ(b.CardFlip[3], 1);
  EXPECT_EQ(b.MoveCount, 1);
  ASSERT_EQ(b.m_Undo.size(), 1u);
  EXPECT_EQ(b.m_Undo[0], SoluteUndo(2, 3, 0, Cards("5H"), true));
  EXPECT_TRUE(b.IsFaceUp(C("QD")));
  EXPECT_FALSE(b.IsFaceUp(C("KD")));
}

TEST(MoveRules, RefusedMoveChangesNothing) {
  SoluteBoard b = MakeBoard({{"6S", "", "", "KD QD 5S"}, {0, 0, 0, 2}});
  const SoluteBoard before = b;
  // 5S does not fit on 6S, since both are black. The next call asks for the face-down QD at index
  // 1.
  EXPECT_FALSE(CommitMove(b, 3, 2, 0).committed);
  EXPECT_FALSE(CommitMove(b, 3, 1, 1).committed);
  EXPECT_EQ(b, before);
}

TEST(MoveRules, LastFaceDownCardOffersTheFinish) {
  // The 9C is the only face-down card on this board, so turning it up leaves none and the outcome
  // offers the automatic finish.
  SoluteBoard b = MakeBoard({{"6S", "", "", "", "", "", "9C 5H"}, {0, 0, 0, 0, 0, 0, 1}});
  MoveOutcome out = CommitMove(b, 6, 1, 0);
  EXPECT_EQ(out.cardflip, C("9C"));
  EXPECT_TRUE(out.offerAutoWin);
}

TEST(MoveRules, TheWinningMoveLocksTheBoard) {
  SoluteBoard b;
  // A card's value is rank * 4 + suit. The loop fills each foundation with one suit but skips rank
  // 12 of suit 3, value 51, which is put in column 0 as the last card to play.
  for (int d = 0; d < 4; ++d)
    for (int r = 0; r < 13; ++r)
      if (!(d == 3 && r == 12)) b.Collums[static_cast<size_t>(7 + d)].push_back(r * 4 + d);
  b.Collums[0] = {48 + 3};
  b.ListCardResult.clear();
  MoveOutcome out = CommitMove(b, 0, 0, 10);
  EXPECT_TRUE(out.won);
  EXPECT_TRUE(b.won);
  // Nothing can be taken off again, drawn or undone: the game cannot be won twice.
  EXPECT_TRUE(Destinations(b, 10, 12).empty());
  // The king just placed could otherwise come back, as foundation cards may move and column 0 is
  // now empty.
  EXPECT_FALSE(CommitMove(b, 10, 12, 0).committed);
  EXPECT_EQ(Draw(b).kind, DrawKind::None);
  EXPECT_FALSE(Undo(b).undone);
}

}  // namespace
