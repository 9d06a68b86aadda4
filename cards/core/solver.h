#pragma once
// A bounded search for a win from a board: every legal move, draw and
// recycle, depth first, each position visited once. It answers "won" when it
// reaches 52 cards on the foundations, "no win" when it ran out of positions,
// and "unknown" when it stopped at its budget.

#include "cards/core/board.h"

namespace cards {

enum class SolveResult { Win, NoWin, Unknown };

SolveResult SolveBounded(const SoluteBoard& board, int maxPositions);

}  // namespace cards
