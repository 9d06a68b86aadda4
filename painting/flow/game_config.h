#pragma once
// Game-wide switches and tuning values, kept across the level reloads until
// the way back to the hub destroys the "_GameConfig" object.

#include "core/scene_singleton.h"

namespace painting {

class GameConfig : public SceneSingleton<GameConfig> {
 public:
  bool DebugEnabledInReleaseMode = false;
  bool GemEnabled = false;
  int ReviewRequestStart = 10;
  int ReviewRequestStep = 30;
  int CollisionHapticPower = 1;
  int PaintTileHapticPower = 2;
  bool DEBUG_UsePredefinedColorScheme = false;
  int DEBUG_PredefinedColorScheme = 0;
  bool VictoryAnimationSwapColorEnabled = true;
  bool RandomFloorColor = true;
  bool BlockTilesEnabled = false;
  bool PaintTileAnimationEnabled = false;
  int ColorSchemeStepMin = 3;
  int ColorSchemeStepMax = 8;
  float slowWaveSpeed = 0.5f;
  float expandAnimTime = 0.1f;
  float shrinkAnimTime = 0.3f;

  // The rate dialog's levels: (n - start) a whole number of steps, or n = start with a step of 0.
  bool IsRatePopupLevel(int levelNum) const;
  static bool IsRatePopupLevel(int levelNum, int start, int step);

  void Start() override;

 protected:
  bool OrderKeepAcrossScenes() const override { return true; }
  void OnAwake() override;
};

}  // namespace painting
