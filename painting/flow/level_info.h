#pragma once
// What one level plays: its number, map, board rotation and colour scheme.

#include <string>

#include "core/numeric.h"

#include "painting/level/board_rotation.h"

namespace painting {

class LevelColorScheme;

class PlintraLevelInfo {
 public:
  int NumHuman = 1;
  const LevelColorScheme* TargetColorScheme = nullptr;
  int TargetScore = 10;
  // Resource name of the level's map; empty: the builder generates the board.
  std::string TargetTMX;
  bool fieldRotationEnabled = false;
  EFieldRotation fieldRotationParameter = EFieldRotation::_360;

  // Stores n + 1 for the 0-based level n (the last level stays the last).
  void SetNum(int n) { NumHuman = core::SaturatingAdd(n, 1); }
};

}  // namespace painting
