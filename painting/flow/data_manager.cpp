/*
 * Turns level numbers into level records and stored ids into themes. A record takes its map and
 * board rotation from the level lists and its colour scheme from the current theme. That theme is
 * looked up anew on each CurrentTheme call from the id in the player account, and _currentTheme
 * only holds the latest result.
 */
#include "painting/flow/data_manager.h"

#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "painting/flow/game_config.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"
#include "painting/level/level_table.h"

namespace painting {

void DataManager::Init() {
  if (_inited) return;
  _inited = true;
  _gameConfig = GameConfig::HasInstance() ? GameConfig::GetInstance() : nullptr;
}

PlintraLevelInfo DataManager::GetLevelInfo(int levelNum) {
  Init();
  _random = std::make_unique<engine::SystemRandom>(levelNum);
  PlintraLevelInfo info;
  info.TargetScore = 10;
  info.SetNum(levelNum);
  // GetTMX also writes the board rotation through its second argument.
  info.TargetTMX = GetTMX(levelNum, info.fieldRotationParameter);
  info.TargetColorScheme = GetColorScheme(levelNum);
  return info;
}

std::string DataManager::GetTMX(int i, EFieldRotation& fieldRotation) const {
  // targets keeps the order of predefinedLevels, so an index into one fits the other.
  std::vector<int> targets;
  for (const PredefinedLevel& p : predefinedLevels) targets.push_back(p.targetLevel);
  const LevelMapChoice choice =
      ChooseLevelMap(i, targets, static_cast<int>(firstLevels.size()), static_cast<int>(loopLevels.size()));
  fieldRotation = choice.rotation;
  switch (choice.list) {
    case LevelMapChoice::List::Predefined:
      return predefinedLevels[static_cast<size_t>(choice.index)].textAsset;
    case LevelMapChoice::List::First:
      return firstLevels[static_cast<size_t>(choice.index)];
    case LevelMapChoice::List::Loop:
      return loopLevels[static_cast<size_t>(choice.index)];
    default:
      return {};
  }
}

// Compares with the 1-based targetLevel without converting; the first matching entry wins.
std::string DataManager::GetPredefinedLevel(int levelNum) const {
  for (const PredefinedLevel& p : predefinedLevels)
    if (p.targetLevel == levelNum) return p.textAsset;
  return {};
}

const LevelColorScheme* DataManager::GetColorScheme(int i) {
  const std::shared_ptr<ThemeData>& theme = CurrentTheme();
  return theme ? theme->colorSchemeManager.GetColorScheme(i) : nullptr;
}

// With the default scores, -2 gives 10, 2 gives 30 and 9 gives 50, the last entry.
int DataManager::GetScore(int i) const {
  if (targetScores.empty()) return 0;
  if (i < 0) i = 0;
  return i < static_cast<int>(targetScores.size()) ? targetScores[static_cast<size_t>(i)] : targetScores.back();
}

// Returns a reference to _currentTheme, which the next call assigns again: copy the pointer to
// hold on to a theme.
const std::shared_ptr<ThemeData>& DataManager::CurrentTheme() {
  PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
  std::string id = account->StoredThemeId.Value();
  if (id.empty()) {
    // A stored level of 0 counts as 1 and gets the new default; 3 counts as 4 and gets the
    // original. The id is stored, so the choice does not flip once the player advances.
    const std::shared_ptr<ThemeData>& first = account->CurrentLevelNumHuman() > 1 ? originalThemeData : newDefaultThemeData;
    if (first) {
      id = first->id;
      account->StoredThemeId.SetValue(id);
    }
  }
  _currentTheme = GetThemeData(id);
  return _currentTheme;
}

std::shared_ptr<ThemeData> DataManager::GetThemeData(const std::string& id) const {
  if (themes.empty()) {
    engine::Log::Error("No themes");
    return nullptr;
  }
  if (id.empty()) {
    engine::Log::Info("Loading default theme");
    return themes.front();
  }
  for (const std::shared_ptr<ThemeData>& t : themes)
    if (t && t->id == id) return t;
  // The stored id is left as it is, so a missing theme logs this on each lookup.
  engine::Log::Error("Missing theme with id = " + id);
  return themes.front();
}

void DataManager::LoadTheme(const std::shared_ptr<ThemeData>& selectedTheme) {
  if (!selectedTheme) return;
  // Stored before the scene load, since the rebuilt level finds its theme by this id; setting
  // _currentTheme alone would be undone by the next lookup.
  PlayerAccount::GetOrCreateInstance()->StoredThemeId.SetValue(selectedTheme->id);
  _currentTheme = selectedTheme;
  if (WorldManager* world = WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr)
    world->ReloadScene();
  else
    engine::SceneManager::LoadScene(WorldManager::kGameSceneName);
  onUserLoadedNewThemeEvent.Invoke(selectedTheme);
}

}  // namespace painting
