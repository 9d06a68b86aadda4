#pragma once
// The painting game's authored scene "_GameScene" (and the developer test
// menu "_TestMenuScene"), its level lists and themes, and the line that
// plugs it into the shell:
//   painting::RegisterPaintingScenes();
// Maps are Tiled TMX files under content/painting/maps, themes JSON files
// under content/painting/themes.

#include <memory>
#include <string>
#include <vector>

#include "painting/themes/theme_data.h"

namespace painting {

inline constexpr int kGameIndex = 5;

// Resource names of the opening levels (level 1 teaches the game) and of the loop.
const std::vector<std::string>& FirstLevelMaps();
const std::vector<std::string>& LoopLevelMaps();
// Every theme as authored, with its templates; the first is the fallback.
std::vector<std::shared_ptr<ThemeData>> LoadThemes();

void BuildGameScene();
void BuildTestMenuScene();
// The scene builders and the shell's hooks of game 5.
void RegisterPaintingScenes();

}  // namespace painting
