/*
 * Checks which moves HandleCheckHint proposes and when CheckLose gives a game up. Small boards are
 * built from card names, with columns 0 to 6 first and foundations 7 to 10 after them, then the
 * face-down counts, stock and waste. The hint tests compare whole lists, so the order of hints and
 * of their destinations counts too. The lose tests need no hints for most boards, but the last one
 * takes hints, verdict and solver together to pin down a known limit of the rule.
 */
#include <gtest/gtest.h>

#include "cards/core/game.h"
#include "cards/core/solver.h"
#include "tests/cards/board_fixture.h"

using namespace cards;

namespace {

using cards_test::C;
using cards_test::Cards;
using cards_test::MakeBoard;
using SoliteGameData::eModeDraw;

// A hint from the waste has collum 0 and index 0, just like one for the bottom card of column 0,
// so only the cards tell the two apart.
struct Expected {
  int collum, index;
  std::vector<int> des;
  std::vector<int> cards;
};

// The size is asserted first because the loop indexes both lists. A failed ASSERT leaves only this
// helper, so the caller still goes on to its next case, and what names the board that failed.
void ExpectHints(const SoluteBoard& b, const std::vector<Expected>& expected, const char* what) {
  const std::vector<Hint> hints = HandleCheckHint(b);
  ASSERT_EQ(hints.size(), expected.size()) << what;
  for (size_t i = 0; i < hints.size(); ++i) {
    EXPECT_EQ(hints[i].Collum, expected[i].collum) << what << " hint " << i;
    EXPECT_EQ(hints[i].Index, expected[i].index) << what << " hint " << i;
    EXPECT_EQ(hints[i].ListDes, expected[i].des) << what << " hint " << i;
    EXPECT_EQ(hints[i].ListCard, expected[i].cards) << what << " hint " << i;
  }
}

TEST(Hints, SearchOrderAndRules) {
  struct Case {
    const char* what;
    cards_test::BoardSpec board;
    std::vector<Expected> hints;
  };
  // In the first row, column 1 has one face-down card, so 2H at index 1 is the lowest face-up
  // card; it fits the ace in foundation 7 and the 3S in column 3, giving {7, 3}. In the second, 9D
  // 8S would fit on TC but lies on the face-up TS, so moving it would uncover nothing.
  const std::vector<Case> cases = {
      {"a two on a face-down card, foundation first",
       {{"", "9D 2H", "", "3S", "", "", "", "AH"}, {0, 1}},
       {{1, 1, {7, 3}, Cards("2H")}}},
      {"a run on a face-up card gives no tableau hint",
       {{"", "TS 9D 8S", "", "TC"}, {0, 0}},
       {}},
      {"its last card alone may still reach a foundation",
       {{"", "TS 9D 2H", "", "", "", "", "", "AH"}, {0, 0}},
       {{1, 2, {7}, Cards("2H")}}},
      {"a king at the bottom gives no hint to an empty column",
       {{"KS", ""}},
       {}},
      {"a king on a face-down card does",
       {{"5D KS", ""}, {1}},
       {{0, 1, {1, 2, 3, 4, 5, 6}, Cards("KS")}}},
      {"only the top waste card",
       {{"", "", "", "", "", "", "", "AS"}, {}, "", "2S 9H"},
       {}},
      {"the waste card comes last",
       {{"9D 2H", "3S", "", "", "", "", "", "AH"}, {1}, "", "2S KH"},
       {{0, 1, {7, 1}, Cards("2H")}, {0, 0, {2, 3, 4, 5, 6}, Cards("KH")}}},
      {"an ace goes to every empty foundation",
       {{"", "", "AD"}},
       {{2, 0, {7, 8, 9, 10}, Cards("AD")}}},
  };
  for (const Case& c : cases) ExpectHints(MakeBoard(c.board), c.hints, c.what);
}

TEST(Hints, WasteHintWithoutATableauHint) {
  SoluteBoard b = MakeBoard({{"TS 9D"}, {0}, "", "4C 2S"});
  b.Collums[7] = Cards("AS");
  const std::vector<Hint> hints = HandleCheckHint(b);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].ListCard, Cards("2S"));
  EXPECT_EQ(hints[0].ListDes, (std::vector<int>{7}));
}

TEST(Lose, VerdictByDrawModeAndWastePosition) {
  struct Case {
    const char* what;
    eModeDraw mode;
    const char* stock;
    const char* waste;  // bottom first; 2S is the only playable card
    bool lost;
  };
  // Waste positions count from 0 at the bottom, the first card drawn. After a recycle the cards
  // come out in the same order, by threes while three are left and then singly. Six cards show
  // positions 2 and 5; five show 2, 3 and 4; four show 2 and 3. So 2S at position 1 of 4 stays
  // buried.
  const Case cases[] = {
      {"never while the stock holds cards", eModeDraw::OneCard, "9H", "7D", false},
      {"one card: any waste position counts", eModeDraw::OneCard, "", "2S 7D 7H 9C 9H 4D", false},
      {"one card: nothing playable", eModeDraw::OneCard, "", "7D 7H 9C", true},
      {"three: position 0 of 6 never comes up", eModeDraw::ThreeCard, "", "2S 7D 7H 9C 9H 4D", true},
      {"three: position 2 of 6 comes up", eModeDraw::ThreeCard, "", "7D 7H 2S 9C 9H 4D", false},
      {"three: position 3 of 5 is among the last two", eModeDraw::ThreeCard, "", "7D 7H 9C 2S 4D", false},
      {"three: position 1 of 4 does not come up", eModeDraw::ThreeCard, "", "7D 2S 9C 4D", true},
      {"an empty waste", eModeDraw::ThreeCard, "", "", true},
  };
  for (const Case& c : cases) {
    SoluteBoard b = MakeBoard({{"8D"}, {}, c.stock, c.waste, c.mode});
    b.Collums[7] = Cards("AS");
    EXPECT_EQ(CheckLose(b), c.lost) << c.what;
  }
}

// The lose rule looks only at the waste. A run resting on a face-up card
// can move away and free the card under it: the rule declares this game
// lost, yet it can be won (a foundation card on the board is the only way on).
TEST(Lose, RuleDeclaresLostAGameThatCanBeWon) {
  // The way to win: 4S moves from 5H to 5D, 5H goes on 4H, and KC turns up and goes on QC. Then 3S
  // and 4D reach their foundations, followed by 4S and 5D. The first step gives no hint because 4S
  // lies on a face-up card.
  SoluteBoard b = MakeBoard({{"5D", "4D 3S KC 5H 4S", "", "", "", "", "", "AH 2H 3H 4H", "AS 2S",
                              "AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC", "AD 2D 3D"},
                             {0, 3}});
  ASSERT_TRUE(HandleCheckHint(b).empty());
  EXPECT_TRUE(CheckLose(b));
  EXPECT_EQ(SolveBounded(b, 20000), SolveResult::Win);
}

}  // namespace
