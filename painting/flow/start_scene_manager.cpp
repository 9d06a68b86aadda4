/*
 * Holds back a background scene load until it may be shown. Start either releases it at once or
 * sets a timer, and then the attribution data or the timer, whichever comes first, leads to
 * StartGameScene. That method stores the flag that lets later launches skip the wait.
 */
#include "painting/flow/start_scene_manager.h"

#include "core/extensions/routine_extensions.h"
#include "engine/object/game_object.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"

namespace painting {

void StartSceneManager::Start() {
  _playerAccount = PlayerAccount::GetOrCreateInstance();
  _loadSceneOperation = engine::SceneManager::LoadSceneAsync(WorldManager::kGameSceneName);
  _loadSceneOperation.SetAllowSceneActivation(false);
  // The delayed call belongs to this component, so its object has to outlive the scene change.
  engine::DontDestroyOnLoad(gameObject());
  if (_playerAccount->AttributionWaitLaunchPerformed.Value()) {
    if (loadingObject) loadingObject->SetActive(false);
    StartGameScene();
    return;
  }
  if (loadingObject) loadingObject->SetActive(true);
  Extensions::Invoke(*this, AttributionMaxWaitTime, [this] { OnAttributionWaitFailed(); });
}

void StartSceneManager::OnAttributionReceivedData(const std::map<std::string, std::any>& data) {
  // Data that comes after the timeout is ignored, as the scene is already released.
  if (SceneLoadOrdered) return;
  _attributionThemeReceived = true;
  (void)data.count(themeIdAttributionKey);  // the theme it names is not used further
  StartGameScene();
}

void StartSceneManager::OnAttributionWaitFailed() {
  // The timer is not cancelled when data arrives, so it still fires and this check stops a second
  // start.
  if (!_attributionThemeReceived) StartGameScene();
}

void StartSceneManager::StartGameScene() {
  SceneLoadOrdered = true;
  if (_playerAccount) _playerAccount->AttributionWaitLaunchPerformed.SetValue(true);
  // Kept across the load, the loading object would stay on screen over the game: it goes with the wait.
  if (loadingObject) loadingObject->SetActive(false);
  _loadSceneOperation.SetAllowSceneActivation(true);
}

std::string StartSceneManager::FindFragment(const std::string& id) const {
  std::string found;
  // The loop runs to the end, so order matters: with "red" before "redwood", the id "ad_redwood"
  // gives "redwood". Empty entries are skipped because they would match any id.
  for (const std::string& v : themeIdValues)
    if (!v.empty() && id.find(v) != std::string::npos) found = v;
  return found;
}

std::string StartSceneManager::GetGameThemeFromId(const std::string& id) const {
  const std::string f = FindFragment(id);
  return f.empty() ? "PELLVOR_" : f;
}

// An id with no known fragment comes back unchanged, not as a fixed default.
std::string StartSceneManager::GetAdThemeFromId(const std::string& id) const {
  const std::string f = FindFragment(id);
  return f.empty() ? id : f;
}

}  // namespace painting
