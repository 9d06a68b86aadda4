// The Klondike saved board ("DATA_GAME_KLONDIKE") and its undo records.
#include "cards/core/save_codec.h"
#include "tests/fuzz/fuzz_target.h"

using namespace cards;

FUZZ_TARGET(cards_board) {
  std::string error;
  if (auto loaded = ParseBoardText(fuzz::Text(data, size), &error)) (void)SaveBoardText(loaded->board, loaded->level);
  (void)UndoFromJson(fuzz::Text(data, size));
}
