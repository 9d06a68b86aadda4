#pragma once
// The race's class-wide settings with their built-in defaults (nothing is
// fetched), the per-map runner counts, and the accessors of the race's
// stored keys.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "race/race_types.h"

namespace race {

class RunS2RemoteSettings final : public engine::Component {
 public:
  static inline bool ClassicModeOn = true;
  // Per-map runner counts of the elimination mode as JSON; empty means none.
  static inline std::string levelInfoJson;
  static inline std::string levelWinPoints = "1,2,10000";
  static inline float CameraDistance = 25.0f;
  static inline bool CameraTween = false;
  static inline bool ShadowOnStatus = false;
  static inline bool NewTheme = true;
  static inline int BackgroundType = 0;
  static inline int BattleRoyalePlayerCount = 4;
  static inline bool IndicatorOn = true;
  static inline int AIStartValue = 30;
  static inline int AIIncreaseValue = 5;
  static inline int AIDecreaseValue = 5;
  static inline bool ShowEliminatePlayer = false;
  static inline bool RandomMap = false;
  static inline std::string MapIDList =
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30";
  static inline bool SeasonRewardedStatus = true;
  static inline bool InGameGold = false;
  static inline int BonusModeFrequency = 2;
  static inline bool ShowLapOnBR = true;
  static inline int LapCountOnBonus = 2;
  static inline int AISessionDecreaseValue = 10;
  static inline int AIMaxValue = 90;
  static inline bool ShowRecordOnFinishUi = true;
  static inline bool RecordOn = true;
  static inline bool ValueTaken = false;

  // Every setting back to its built-in default (a new run, or a test).
  static void ResetToDefaults();

  void Start() override { ValueTaken = false; }
  void DisplayData() { SetValues(); }
  void SetValues();
  void DisplayAllKeys() {}
  void FetchComplete() {}
};

struct LevelInfo {
  int mapID = 0;
  int playerCount = 0;
  LevelInfo() = default;
  LevelInfo(int id, int count) : mapID(id), playerCount(count) {}
};

struct LevelPlayerInfo {
  std::vector<LevelInfo> levelInfos;
};

// The JSON form: {"levelInfos":[{"mapID":1,"playerCount":5},...]}. Empty text
// gives none; broken text gives none with the warning "json failed: " + text.
std::optional<LevelPlayerInfo> ParseLevelPlayerInfo(std::string_view json);

struct RunHouseMapData {
  int mapID = 0;
  float time = 0;
};

// Comma-separated decimal integers. A piece that is not one is skipped with a
// logged warning (the settings are meant to be well formed; a bad piece must
// not stop the race from starting).
std::vector<int> ParseIntList(std::string_view text);

class Values {
 public:
  static int GameCount();
  static void SetGameCount(int value);
  static std::string CompletedMapIDs();
  static void SetCompletedMapIDs(const std::string& value);
  static bool OldUserCompletedMapIDsOperationFinished();
  static void SetOldUserCompletedMapIDsOperationFinished(bool value);
  static bool NoAds();
  static void SetNoAds(bool value);
  // The stored "_0_3_12" as 0, 3, 12; pieces that are not numbers are skipped.
  static std::vector<int> GetCompletedMapIDs();
};

class RunS2PlayerPrefKeys {
 public:
  static constexpr const char* GoldCount = "PlayerGoldCount";
  static std::string PurchasedStoreItems(GameUI::StoreItemType itemType);
  static std::string StoreItemInUse(GameUI::StoreItemType itemType);
};

}  // namespace race
