#pragma once
// The saved board: one text of fields joined by "*".
//   0 the arcade level, or -1 in the classic mode
//   1 52 entries V_F_C joined by "-": V the value at deal position i, F the
//     face of card i (1 up), C its touch box (always 1)
//   2 the 11 columns, values joined by "_", columns by "-"
//   3 the undo records as JSON objects joined by "-"
//   4 the seven face-down counts joined by "_"
//   5 the time in seconds   6 the move count
//   7 the stock, 8 the waste (top last), values joined by "_"
//   9 the draw mode (0 one card, 1 three); older texts have nine fields
// A text is checked whole before anything of it is used.

#include <optional>
#include <string>
#include <string_view>

#include "cards/core/board.h"

namespace cards {

std::string SaveBoardText(const SoluteBoard& board, int level);

struct LoadedBoard {
  SoluteBoard board;
  int level = -1;
  bool hasDrawMode = false;  // false for a nine-field text: the stored setting decides
};

// Empty with `error` set when the text is not a whole board.
std::optional<LoadedBoard> ParseBoardText(std::string_view text, std::string* error = nullptr);

std::string UndoToJson(const SoluteUndo& undo);
std::optional<SoluteUndo> UndoFromJson(std::string_view text);

}  // namespace cards
