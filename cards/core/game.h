#pragma once
// The actions of the card table on the board value: moves, draws, undo,
// the automatic finish, hints and the lose verdict. The scene animates what
// these functions decided; nothing here waits.

#include <vector>

#include "cards/core/board.h"
#include "cards/core/rule.h"

namespace cards {

struct MoveOutcome {
  bool committed = false;
  int target = -1;        // destination column
  int firstIndex = -1;    // index of the first moved card in the destination
  std::vector<int> cards; // the moved values, bottom first
  int cardflip = -1;      // the card uncovered by the move, or -1
  bool offerAutoWin = false;  // no face-down card is left
  bool won = false;       // the 52 cards are on the foundations
};

// The run from `index` of `collum` (0..10, or 12 for the top waste card) goes
// to `target`, which must be one of its legal destinations; otherwise nothing
// changes. An undo record is kept, the uncovered card turns up, one move counts.
MoveOutcome CommitMove(SoluteBoard& board, int collum, int index, int target);
// The legal destinations of the run from `index` of `collum`, empty when it cannot be picked up.
std::vector<int> Destinations(const SoluteBoard& board, int collum, int index);

// Turns the top card of the first tableau column whose face-up part is gone
// (columns 1..6); -1 when none. May set `offerAutoWin`.
int IsFlipCard(SoluteBoard& board, bool& offerAutoWin);
// The seven face-down counts sum to 0.
bool ChecAutokWin(const SoluteBoard& board);

enum class DrawKind { None, Recycle, One, Three };
struct DrawOutcome {
  DrawKind kind = DrawKind::None;
  std::vector<int> cards;  // the cards that went to the waste, in draw order
  bool stockEmptied = false;
};
// One press on the stock in the board's draw mode.
DrawOutcome Draw(SoluteBoard& board);

struct UndoOutcome {
  bool undone = false;
  SoluteUndo record;
  int recovered = -1;  // the card turned face down again, or -1
};
// Takes back the newest record; a record that does not match the board is
// dropped and logged, leaving the board as it was.
UndoOutcome Undo(SoluteBoard& board);

// Every card to the foundation of its suit; the tableau, stock and waste end
// empty, the board is won. Empty foundations take the missing suits in order.
void RunAutoWin(SoluteBoard& board);
// Suit of each foundation 7..10 for the automatic finish (bottom card's, or a missing one).
std::array<int, 4> GetListAttributeDesCollum(const SoluteBoard& board);

// The hint search in its order: tableau runs column by column from the lowest
// face-up card upward, then the top waste card.
std::vector<Hint> HandleCheckHint(const SoluteBoard& board);
// The lose verdict, for a board on which the search found nothing.
bool CheckLose(const SoluteBoard& board);

}  // namespace cards
