#pragma once
// Which map and rotation a 0-based level index plays, and which colour
// scheme it gets: the opening list in order, then the loop list again and
// again, each pass rotated one step further (the first pass is already
// transposed, every fourth shows the maps as drawn). Pinned levels win and
// are never rotated.

#include <vector>

#include "painting/level/board_rotation.h"

namespace painting {

struct LevelMapChoice {
  enum class List { None, Predefined, First, Loop };
  List list = List::None;   // None: no map, the generator makes the board
  int index = 0;            // entry of that list
  EFieldRotation rotation = EFieldRotation::_360;
};

// `predefinedTargets` are the 1-based level numbers of the pinned maps, in list order.
LevelMapChoice ChooseLevelMap(int levelIndex, const std::vector<int>& predefinedTargets, int firstCount, int loopCount);

// Entry of the first list below its length, else an entry of the loop list
// from the first draw of the subtractive generator seeded with the level
// index. -1 when the list it needs is empty.
struct ColorSchemeChoice {
  bool fromLoop = false;
  int index = -1;
};
ColorSchemeChoice ChooseColorScheme(int levelIndex, int firstCount, int loopCount);

}  // namespace painting
