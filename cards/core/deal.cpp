#include "cards/core/deal.h"

#include <algorithm>
#include <utility>

namespace cards {

void CardControl(std::array<int, 52>& values, SoliteGameData::eCardControl control, const RandomRange& random) {
  const int n = static_cast<int>(values.size());
  if (control == SoliteGameData::eCardControl::Init) {
    for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = i;
    return;
  }
  // Every order equally likely: position i takes one of the cards not yet placed, itself included.
  // (A shuffle that forces every card away from its place always puts the last card next to last,
  // and after a win show that is the same ace every time.)
  for (int i = n - 1; i >= 1; --i) {
    const int j = std::clamp(random(0, i + 1), 0, i);
    std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(j)]);
  }
}

int SumNumber(int n) { return n <= 0 ? 0 : (n == 1 ? 1 : SumNumber(n - 1) + n); }

void ShufferCollum(std::array<int, 52>& values, int k) {
  const auto first = values.begin() + SumNumber(k);
  std::sort(first, first + k);
  std::reverse(first, first + k);
}

void CheckCollum(std::array<int, 52>& values, int k, const RandomRange& random) {
  const int s = SumNumber(k);
  if (values[static_cast<size_t>(s)] > 7) return;
  // Kept inside the column whatever the source answers for its bounds.
  const int j = std::clamp(random(s + 2, s + k - 1), s + 1, s + k);
  std::swap(values[static_cast<size_t>(s)], values[static_cast<size_t>(j)]);
}

void InitData(SoluteBoard& board) {
  for (auto& column : board.Collums) column.clear();
  for (int k = 0; k < 7; ++k) {
    board.CardFlip[static_cast<size_t>(k)] = k;
    const int s = SumNumber(k);
    for (int i = 0; i <= k; ++i) board.Collums[static_cast<size_t>(k)].push_back(board.CardValues[static_cast<size_t>(s + i)]);
  }
  board.ListCardResult.assign(board.CardValues.begin() + SoliteGameData::TOTALCARD_INCOLLUM, board.CardValues.end());
  board.ListCardDrawed.clear();
}

void Restart(SoluteBoard& board, const RandomRange& random) {
  CardControl(board.CardValues, SoliteGameData::eCardControl::Shuffer, random);
  ShufferCollum(board.CardValues, 5);
  ShufferCollum(board.CardValues, 6);
  CheckCollum(board.CardValues, 2, random);
  CheckCollum(board.CardValues, 3, random);
  CheckCollum(board.CardValues, 4, random);
  InitData(board);
  board.m_Undo.clear();
  board.MoveCount = 0;
  board.Time = 0;
  board.won = false;
}

}  // namespace cards
