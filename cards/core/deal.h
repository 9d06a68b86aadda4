#pragma once
// The shuffle, the shaping of the deal and the model deal. The random
// source is injected: Range(lo, hi) gives an integer in [lo, hi), and lo
// itself when hi <= lo (the platform's integer range).

#include <array>
#include <functional>

#include "cards/core/board.h"

namespace cards {

using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

// Fills (Init: values[i] = i) or shuffles in place from the current order (Shuffer).
void CardControl(std::array<int, 52>& values, SoliteGameData::eCardControl control, const RandomRange& random);

// n (n + 1) / 2: column k of the deal starts at deal position SumNumber(k).
int SumNumber(int n);

// Columns 5 and 6: their face-down cards in descending value from the bottom.
void ShufferCollum(std::array<int, 52>& values, int k);
// Columns 2 to 4: an ace or a two at the bottom changes place with a card above it.
void CheckCollum(std::array<int, 52>& values, int k, const RandomRange& random);

// A new game on `board`: shuffles its CardValues from their current order,
// shapes them, deals the tableau and the stock; undo, counters and the won
// flag start afresh. The draw mode is kept.
void Restart(SoluteBoard& board, const RandomRange& random);
// The model deal from a deal order as it stands (no shuffle).
void InitData(SoluteBoard& board);

}  // namespace cards
