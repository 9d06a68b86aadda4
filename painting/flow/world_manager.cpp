#include "painting/flow/world_manager.h"

#include "engine/log/log.h"
#include "engine/object/prefab.h"
#include "engine/scene/scene_manager.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/flow/player_account.h"
#include "painting/play/player.h"

namespace painting {

void WorldManager::OnAwake() {
  _playerAccount = PlayerAccount::GetOrCreateInstance();
  _gameConfig = GameConfig::HasInstance() ? GameConfig::GetInstance() : nullptr;
  CheckLevel();
  CreateWorld();
}

void WorldManager::CheckLevel() {
  if (_levelInfo) return;
  PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
  _currentLevel = account->PlayableLevel();
  if (DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr) {
    _levelInfo = data->GetLevelInfo(_currentLevel);
  } else {
    engine::Log::Error("No DataManager: level " + std::to_string(CurrentLevelNumHuman()) + " has no record");
    _levelInfo.emplace();
    _levelInfo->SetNum(_currentLevel);
  }
}

const PlintraLevelInfo& WorldManager::LevelInfo() {
  CheckLevel();
  return *_levelInfo;
}

bool WorldManager::IsTutorialLevel() { return LevelInfo().NumHuman == 1; }

void WorldManager::CreateWorld() {
  DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
  const std::shared_ptr<ThemeData> theme = data ? data->CurrentTheme() : nullptr;
  if (!theme) {
    engine::Log::Error("No theme: the level cannot be built");
    return;
  }
  if (PlintrGrid* grid = PlintrGrid::HasInstance() ? PlintrGrid::GetInstance() : nullptr)
    grid->tileTemplate = theme->tileTemplate;
  if (theme->themeMaterialManagerTemplate) engine::Instantiate(theme->themeMaterialManagerTemplate);
  if (Player::HasInstance()) {
    engine::Log::Info("Destroying old player");
    // Gives up the slot at once: a deferred destroy would leave the old piece
    // registered and the new one would destroy itself as a duplicate.
    Player::GetInstance()->DestroySingleton();
  }
  if (theme->playerViewTemplate) {
    engine::GameObject& piece = engine::Instantiate(theme->playerViewTemplate);
    piece.SetActive(true);
    if (Player* player = piece.GetComponent<Player>()) player->SetReady();
  }
  _isGameLaunched = true;
  _initEvent.Invoke();
}

void WorldManager::FireOnGameLaunch(std::function<void()> action) { _initEvent.AddListener(std::move(action)); }

void WorldManager::EndGame(bool victory) {
  if (_isGameEnd) {
    engine::Log::Error("WTF!!!");
    return;
  }
  _isGameEnd = true;
  if (victory) {
    _isGameWin = true;
    PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
    // The level after the one played: a stored level refused at read does not carry on, and the last level stays.
    account->CurrentLevel.SetValue(core::SaturatingAdd(_currentLevel, 1));
    // Flushed now: waiting for the next scene load loses the win if the app dies first.
    account->SaveData();
  } else {
    _isGameFailure = true;
  }
  OnLevelEndEvent.Invoke(victory);
}

void WorldManager::LoadNextScene() {
  OnNextSceneLoadEvent.Invoke();
  engine::SceneManager::LoadScene(kGameSceneName);
}

void WorldManager::LoadGameScene() { engine::SceneManager::LoadScene(kGameSceneName); }

void WorldManager::ReloadScene() { engine::SceneManager::LoadScene(kGameSceneName); }

}  // namespace painting
