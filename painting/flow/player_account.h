#pragma once
// The player's stored values: levels completed, points, settings and the
// chosen theme. Lives for the whole run; flushes the store after every
// scene load, when the app pauses or quits, and at once after a win.

#include <memory>

#include "core/data_storage.h"
#include "core/numeric.h"
#include "core/scene_singleton.h"
#include "core/stored_value.h"

namespace painting {

class PlayerAccount : public SceneSingleton<PlayerAccount> {
  // First, so the stored values below are made over a built wrapper.
  DataStorage _dataStorage;

 public:
  PlayerAccount();

  StoredBoolValue ThemesAttentionMarkerDisplay;
  StoredIntValue CurrentLevel;
  StoredIntValue ActualGamePoints;
  StoredIntValue BestGamePoints;
  StoredBoolValue RemovedAds;
  StoredBoolValue IsSfxOn;
  StoredBoolValue IsVibroOn;
  StoredBoolValue IsDarkModeOn;
  StoredBoolValue IsAndroidRated;
  StoredBoolValue AttributionWaitLaunchPerformed;
  StoredStringValue StoredThemeId;

  // The stored level to play; a negative one is no level and reads as the first (logged).
  int PlayableLevel() const;
  int CurrentLevelNumHuman() const { return core::SaturatingAdd(CurrentLevel.Value(), 1); }

  void OrderRemoveAds() { RemovedAds.SetValue(true); }
  // Every value back to its default but the themes marker.
  void Reset();
  // The sound switch is read by every play of a game sound (game_sound.h): nothing to apply here.
  void UpdateSound() {}
  void SaveData() { _dataStorage.SaveData(); }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  bool OrderKeepAcrossScenes() const override { return true; }
  void OnAwake() override;
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) override;
};

}  // namespace painting
