/*
 * Binds the player's values to keys and defaults in one store and flushes it at turning points of
 * the app's life.
 */
#include "painting/flow/player_account.h"

#include "engine/log/log.h"

namespace painting {

// Keys can differ from member names, as with ActualGamePoints and "TotalScoreLevel"; a changed key
// would no longer find the value saved under the old one.
PlayerAccount::PlayerAccount()
    : ThemesAttentionMarkerDisplay("ThemesAttentionMarkerDisplayed", _dataStorage, true),
      CurrentLevel("CurrentLevel", _dataStorage, 0),
      ActualGamePoints("TotalScoreLevel", _dataStorage, 0),
      BestGamePoints("BestGamePoints", _dataStorage, 0),
      RemovedAds("RemovedAds", _dataStorage, false),
      IsSfxOn("IsSfxOn", _dataStorage, false),
      IsVibroOn("IsVibroOn", _dataStorage, true),
      IsDarkModeOn("IsDarkModeOn", _dataStorage, false),
      IsAndroidRated("IsAndroidRated", _dataStorage, false),
      AttributionWaitLaunchPerformed("AttributionWaitLaunchPerformed", _dataStorage, false),
      StoredThemeId("StoredThemeId", _dataStorage, std::string()) {}

// Corrects only the result, not the store: a stored -3 plays as level 0, and winning that level
// then stores 1.
int PlayerAccount::PlayableLevel() const {
  const int stored = CurrentLevel.Value();
  if (stored >= 0) return stored;
  engine::Log::Warning("Stored CurrentLevel " + std::to_string(stored) + " is no level: playing the first one");
  return 0;
}

void PlayerAccount::OnAwake() {
  IsSfxOn.OnValueChangedEvent.AddListener([this] { UpdateSound(); });
  UpdateSound();
}

void PlayerAccount::Reset() {
  CurrentLevel.Reset();
  ActualGamePoints.Reset();
  BestGamePoints.Reset();
  RemovedAds.Reset();
  IsSfxOn.Reset();
  IsVibroOn.Reset();
  IsDarkModeOn.Reset();
  IsAndroidRated.Reset();
  AttributionWaitLaunchPerformed.Reset();
  StoredThemeId.Reset();
}

void PlayerAccount::OnSceneLoaded(engine::Scene, engine::LoadSceneMode) { SaveData(); }

// Mobile systems can end a paused app without a quit call, so the save cannot wait for
// OnApplicationQuit.
void PlayerAccount::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void PlayerAccount::OnApplicationQuit() { SaveData(); }

}  // namespace painting
