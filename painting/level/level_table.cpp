/*
 * Turns a level index into a list entry by plain arithmetic, with no state kept between calls, so
 * equal arguments give equal choices. The map choice counts through the loop list in order, while
 * the colour choice draws an entry from it. Both log an error and fall back to the opening list
 * when they need a loop list that is empty.
 */
#include "painting/level/level_table.h"

#include <cstdint>

#include "core/numeric.h"
#include "engine/log/log.h"
#include "engine/random/random.h"

namespace painting {

LevelMapChoice ChooseLevelMap(int levelIndex, const std::vector<int>& predefinedTargets, int firstCount, int loopCount) {
  LevelMapChoice choice;
  // Compared in 64 bits because adding 1 to the largest int would overflow; the first of two equal
  // targets wins.
  for (size_t p = 0; p < predefinedTargets.size(); ++p)
    if (static_cast<int64_t>(predefinedTargets[p]) == static_cast<int64_t>(levelIndex) + 1) {
      choice.list = LevelMapChoice::List::Predefined;
      choice.index = static_cast<int>(p);
      return choice;
    }
  if (levelIndex < 0) levelIndex = 0;  // the test menu once stored -1 here
  if (levelIndex < firstCount) {
    choice.list = LevelMapChoice::List::First;
    choice.index = levelIndex;
    return choice;
  }
  if (loopCount <= 0) {
    // Nothing to loop through: play the last opening level again rather than divide by zero.
    engine::Log::Error("No loop levels: level " + std::to_string(core::SaturatingAdd(levelIndex, 1)) + " falls back");
    if (firstCount > 0) {
      choice.list = LevelMapChoice::List::First;
      choice.index = firstCount - 1;
    }
    return choice;
  }
  // With 10 opening and 5 loop maps, index 17 gives j = 7: entry 2 on pass 1, so _180.
  const int j = levelIndex - firstCount;
  static constexpr EFieldRotation kPasses[] = {EFieldRotation::_90, EFieldRotation::_180, EFieldRotation::_270,
                                               EFieldRotation::_360};
  choice.list = LevelMapChoice::List::Loop;
  choice.index = j % loopCount;
  choice.rotation = kPasses[(j / loopCount) % 4];
  return choice;
}

ColorSchemeChoice ChooseColorScheme(int levelIndex, int firstCount, int loopCount) {
  if (levelIndex < 0) levelIndex = 0;
  if (levelIndex < firstCount) return {false, levelIndex};
  if (loopCount <= 0) {
    engine::Log::Error("No loop colour schemes: level " + std::to_string(core::SaturatingAdd(levelIndex, 1)) + " falls back");
    return {false, firstCount > 0 ? firstCount - 1 : -1};
  }
  // Seeding with the level index makes a replayed level draw the same scheme again.
  engine::SystemRandom random(levelIndex);
  return {true, random.Next(0, loopCount)};
}

}  // namespace painting
