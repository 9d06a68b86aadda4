#pragma once
// The move rules and the hint rules, as plain functions of the board.

#include <array>
#include <vector>

#include "cards/core/board.h"

namespace cards {

// One suggested move.
struct Hint {
  int Index = 0;                 // position of the first moving card (0 for the waste hint)
  int Collum = 0;                // source column (0 for the waste hint)
  std::vector<int> ListDes;      // every destination, foundations first
  std::vector<std::array<float, 3>> ListPos;  // filled by the table: a position per destination
  std::vector<int> ListCard;     // the moving cards, bottom first
  friend bool operator==(const Hint&, const Hint&) = default;
};

struct Rule {
  using Columns = std::array<std::vector<int>, 11>;

  // Can the run from `index` of `collum` be picked up? A waste card (collum > 11) always can.
  static bool CheckInCollum(const Columns& collums, int index, int collum);
  // Legal destinations of a picked-up run whose first card is `value`, in
  // rule order: foundations 7..10, then tableau 0..6. `runLength` cards move.
  static std::vector<int> CheckAllCollum(const Columns& collums, int value, int collum, int runLength);

  // Is there a hint for the run from `index` of tableau column `collum`?
  static bool CheckHintAllCollum(const SoluteBoard& board, int value, int collum, int index);
  // Fills Index, Collum and ListDes of a tableau hint.
  static void ComputeHintDes(const SoluteBoard& board, int value, int collum, int index, Hint& hint);
  // Can the waste card at `index` (the top one when -1) be played?
  static bool CheckHintDrawCard(const SoluteBoard& board, int index = -1);
  static void ComputeHintDrawCard(const SoluteBoard& board, Hint& hint);
};

}  // namespace cards
