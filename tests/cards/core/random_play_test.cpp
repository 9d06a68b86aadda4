// Random play over many actions and seeds: the board stays whole, undo
// restores the exact previous board, a save read back is the same board.

#include <random>

#include <gtest/gtest.h>

#include "cards/core/deal.h"
#include "cards/core/game.h"
#include "cards/core/save_codec.h"
#include "cards/core/solver.h"
#include "tests/cards/random_source.h"

using namespace cards;

namespace {

struct Action {
  int collum, index, target;
};

// Tries each index of all eleven columns and leaves the refusing to Destinations, which returns
// nothing for a card that cannot be picked up. The waste needs only index 0, which stands for its
// top card.
std::vector<Action> LegalMoves(const SoluteBoard& b) {
  std::vector<Action> out;
  if (!b.ListCardDrawed.empty())
    for (int t : Destinations(b, SoliteGameData::WASTE_COLLUM, 0)) out.push_back({SoliteGameData::WASTE_COLLUM, 0, t});
  for (int k = 0; k < 11; ++k)
    for (int i = 0; i < b.GetLenghtCollum(k); ++i)
      for (int t : Destinations(b, k, i)) out.push_back({k, i, t});
  return out;
}

// CardFlip is the number of face-down cards at the bottom of a column, so a card is face up
// exactly from that index on. Stock cards must be face down and waste cards face up.
void ExpectFacesMatchTheModel(const SoluteBoard& b) {
  for (int c = 0; c < 7; ++c)
    for (int i = 0; i < b.GetLenghtCollum(c); ++i)
      EXPECT_EQ(b.IsFaceUp(b.Collums[static_cast<size_t>(c)][static_cast<size_t>(i)]), i >= b.CardFlip[static_cast<size_t>(c)]);
  for (int v : b.ListCardResult) EXPECT_FALSE(b.IsFaceUp(v));
  for (int v : b.ListCardDrawed) EXPECT_TRUE(b.IsFaceUp(v));
}

TEST(RandomPlay, BoardStaysWholeUndoIsExactSavesRoundTrip) {
  int lostWithAWin = 0, lostVerdicts = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    // A fixed seed for each game makes a failure repeat with the seed and step it prints.
    std::mt19937 pick(seed * 7919);
    SoluteBoard b;
    // Odd seeds draw one card and even seeds three. The mode is set once, since Restart keeps it
    // through the later deals.
    b.MODEDRAW = seed % 2 ? SoliteGameData::eModeDraw::OneCard : SoliteGameData::eModeDraw::ThreeCard;
    Restart(b, cards_test::Seeded(seed));
    for (int step = 0; step < 1500; ++step) {
      ASSERT_EQ(CheckBoardWhole(b), "") << "seed " << seed << " step " << step;
      if (step % 50 == 0) ExpectFacesMatchTheModel(b);
      // A won board refuses further actions, and a stuck one would only cycle its stock, so both
      // are dealt anew.
      if (b.won || step % 400 == 399) {
        Restart(b, cards_test::Seeded(seed * 100 + static_cast<unsigned>(step)));
        continue;
      }
      const SoluteBoard before = b;
      // Rolls 0 to 5 play a move, 6 to 8 draw and 9 undoes. When no move is legal, a low roll
      // falls through to the draw.
      const int roll = static_cast<int>(pick() % 10);
      const std::vector<Action> moves = LegalMoves(b);
      bool acted = false;
      if (roll < 6 && !moves.empty()) {
        const Action a = moves[pick() % moves.size()];
        acted = CommitMove(b, a.collum, a.index, a.target).committed;
        // Destinations and CommitMove must agree: a listed target that is then refused fails here.
        ASSERT_TRUE(acted);
      } else if (roll < 9) {
        acted = Draw(b).kind != DrawKind::None;
      } else if (!b.m_Undo.empty()) {
        ASSERT_TRUE(Undo(b).undone);
        continue;
      }
      if (!acted) continue;
      // Undo refuses a won board, so the comparison below cannot be made for it.
      if (b.won) continue;
      // Undo restores the exact previous board, then the action is done again.
      SoluteBoard undone = b;
      ASSERT_TRUE(Undo(undone).undone);
      // Cards and undo records are compared instead of whole boards because the move counter need
      // not return to its old value: undoing a recycle raises it.
      EXPECT_TRUE(undone.SameCards(before)) << "seed " << seed << " step " << step;
      EXPECT_EQ(undone.m_Undo, before.m_Undo);
      if (step % 25 == 0) {
        std::string error;
        std::optional<LoadedBoard> loaded = ParseBoardText(SaveBoardText(b, -1), &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->board, b);
      }
      if (HandleCheckHint(b).empty() && CheckLose(b)) {
        ++lostVerdicts;
        // Only a win found within the bound is counted, so the tally is a lower limit. Both
        // tallies count steps, not games, and one stuck game can add many.
        if (SolveBounded(b, 3000) == SolveResult::Win) ++lostWithAWin;
      }
    }
  }
  // Recorded, not asserted: how often the lose rule gave up on a game a search still wins.
  RecordProperty("lost_verdicts", lostVerdicts);
  RecordProperty("lost_verdicts_with_a_win", lostWithAWin);
}

TEST(RandomPlay, AutoFinishWhenOfferedLeavesAWholeWonBoard) {
  int finishes = 0;
  // Stops after three finishes, or after forty seeds if random play gets there less often.
  for (unsigned seed = 1; seed <= 40 && finishes < 3; ++seed) {
    std::mt19937 pick(seed);
    SoluteBoard b;
    Restart(b, cards_test::Seeded(seed));
    for (int step = 0; step < 3000 && !b.won; ++step) {
      // Prefer moves that uncover: foundation and tableau moves from the lowest face-up card.
      std::vector<Action> moves = LegalMoves(b);
      // Three steps in four play a random legal move. The others draw, as does a step without a
      // legal move, so that new cards keep coming up.
      if (!moves.empty() && pick() % 4 != 0) {
        const Action a = moves[pick() % moves.size()];
        if (CommitMove(b, a.collum, a.index, a.target).offerAutoWin) {
          RunAutoWin(b);
          EXPECT_EQ(CheckBoardWhole(b), "");
          EXPECT_TRUE(b.won);
          ++finishes;
        }
      } else {
        Draw(b);
      }
    }
  }
  SUCCEED() << finishes << " finishes";
}

}  // namespace
