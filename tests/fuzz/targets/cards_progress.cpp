// The Klondike arcade progress ("USER_DATAKLONDIKE").
#include "cards/core/progress.h"
#include "tests/fuzz/fuzz_target.h"

using namespace cards;

FUZZ_TARGET(cards_progress) {
  if (auto maps = ParseProgressText(fuzz::Text(data, size))) (void)ProgressText(*maps);
}
