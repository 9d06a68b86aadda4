#pragma once
// One level from its start to its end: reads the stored level, creates the
// world from the current theme, raises the one-shot launch event and ends
// the level once, won or failed.

#include <functional>
#include <optional>
#include <string>

#include "core/event.h"
#include "core/fire_event.h"
#include "core/numeric.h"
#include "core/scene_singleton.h"
#include "painting/flow/level_info.h"

namespace painting {

class PlayerAccount;
class GameConfig;

class WorldManager : public SceneSingleton<WorldManager> {
 public:
  static constexpr const char* kGameSceneName = "_GameScene";

  int Score() const { return _score; }
  bool IsGameLaunched() const { return _isGameLaunched; }
  int CurrentLevel() const { return _currentLevel; }
  int CurrentLevelNumHuman() const { return core::SaturatingAdd(_currentLevel, 1); }
  bool IsGameWin() const { return _isGameWin; }
  bool IsGameFailure() const { return _isGameFailure; }
  bool IsGameEnded() const { return _isGameEnd; }
  bool IsTutorialLevel();
  const PlintraLevelInfo& LevelInfo();

  void CheckLevel();
  void CreateWorld();
  // Runs at once when the level is already launched.
  void FireOnGameLaunch(std::function<void()> action);
  void EndGame(bool victory);
  void WinGame() { EndGame(true); }
  void FailGame() { EndGame(false); }
  void LoadNextScene();
  void LoadGameScene();
  void ReloadScene();

  core::Event<bool> OnLevelEndEvent;
  core::Event<> OnNextSceneLoadEvent;
  core::Event<> scoreChangedEvent;

 protected:
  void OnAwake() override;

 private:
  int _score = 0;
  bool _isGameLaunched = false;
  int _currentLevel = 0;
  bool _isGameWin = false;
  bool _isGameFailure = false;
  bool _isGameEnd = false;
  PlayerAccount* _playerAccount = nullptr;
  GameConfig* _gameConfig = nullptr;
  std::optional<PlintraLevelInfo> _levelInfo;
  FireEvent _initEvent;
};

}  // namespace painting
