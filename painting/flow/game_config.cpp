#include "painting/flow/game_config.h"

#include "core/debug_helper.h"
#include "engine/time/time.h"

namespace painting {

bool GameConfig::IsRatePopupLevel(int levelNum, int start, int step) {
  if (step == 0) return levelNum == start;
  return (levelNum - start) % step == 0;
}

bool GameConfig::IsRatePopupLevel(int levelNum) const {
  return IsRatePopupLevel(levelNum, ReviewRequestStart, ReviewRequestStep);
}

// Only ever switches the developer build on: a release switch must not hide the tools of a development run.
void GameConfig::OnAwake() {
  if (DebugEnabledInReleaseMode) DebugHelper::SetDebugBuild(true);
}

void GameConfig::Start() { engine::Time::SetTargetFrameRate(60); }

}  // namespace painting
