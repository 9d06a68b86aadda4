#pragma once
// The level lists and themes, kept across the level reloads until the way
// back to the hub destroys the "_DataManager" object, and the translation of
// a 0-based level number into its level record.

#include <memory>
#include <string>
#include <vector>

#include "core/scene_singleton.h"
#include "core/template_event.h"
#include "engine/random/random.h"
#include "painting/flow/level_info.h"
#include "painting/themes/theme_data.h"

namespace painting {

class GameConfig;

class DataManager : public SceneSingleton<DataManager> {
 public:
  struct PredefinedLevel {
    int targetLevel = 0;      // 1-based level number
    std::string textAsset;    // map resource name
  };

  std::vector<int> targetScores{10, 20, 30, 40, 50};
  std::vector<PredefinedLevel> predefinedLevels;
  std::vector<std::string> firstLevels;  // map resource names; an empty name lets the generator make the board
  std::vector<std::string> loopLevels;
  std::vector<std::shared_ptr<ThemeData>> themes;
  std::shared_ptr<ThemeData> originalThemeData;
  std::shared_ptr<ThemeData> newDefaultThemeData;
  TemplateEvent<std::shared_ptr<ThemeData>> onUserLoadedNewThemeEvent;

  void Init();
  PlintraLevelInfo GetLevelInfo(int levelNum);
  std::string GetTMX(int i, EFieldRotation& fieldRotation) const;
  std::string GetPredefinedLevel(int levelNum) const;
  const LevelColorScheme* GetColorScheme(int i);
  int GetScore(int i) const;
  const std::shared_ptr<ThemeData>& CurrentTheme();
  std::shared_ptr<ThemeData> GetThemeData(const std::string& id) const;
  void LoadTheme(const std::shared_ptr<ThemeData>& selectedTheme);

 protected:
  bool OrderKeepAcrossScenes() const override { return true; }

 private:
  std::unique_ptr<engine::SystemRandom> _random;
  GameConfig* _gameConfig = nullptr;
  bool _inited = false;
  std::shared_ptr<ThemeData> _currentTheme;
};

}  // namespace painting
