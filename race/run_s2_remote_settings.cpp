/*
 * Supplies default settings and turns text into values for the race. The game manager's InitGame
 * runs the level info and the comma lists through the parsers here; malformed text ends in a log
 * warning and a missing result, not in an exception the caller must handle. Values and
 * RunS2PlayerPrefKeys fix the keys of the stored player data, so a changed key loses sight of what
 * was saved under the old one.
 */
#include "race/run_s2_remote_settings.h"

#include <charconv>
#include <stdexcept>

#include "core/data_storage.h"
#include "engine/log/log.h"
#include "engine/resources/json.h"
#include "shell/encrypt_manager.h"

namespace race {

namespace {

// Succeeds only when the whole piece, less its outer spaces, is an int in range: " 12 " gives 12,
// while "12a" fails. A failed call may already have written a partial number to out, so use it
// only when the result is true.
bool ParseInt(std::string_view piece, int& out) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (piece.empty()) return false;
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(piece.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

void RunS2RemoteSettings::ResetToDefaults() {
  ClassicModeOn = true;
  // With no level info, ParseLevelPlayerInfo yields nothing and battle royale uses
  // BattleRoyalePlayerCount for every map.
  levelInfoJson.clear();
  levelWinPoints = "1,2,10000";
  CameraDistance = 25.0f;
  CameraTween = false;
  ShadowOnStatus = false;
  NewTheme = true;
  BackgroundType = 0;
  BattleRoyalePlayerCount = 4;
  IndicatorOn = true;
  AIStartValue = 30;
  AIIncreaseValue = 5;
  AIDecreaseValue = 5;
  ShowEliminatePlayer = false;
  RandomMap = false;
  MapIDList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30";
  SeasonRewardedStatus = true;
  InGameGold = false;
  BonusModeFrequency = 2;
  ShowLapOnBR = true;
  LapCountOnBonus = 2;
  AISessionDecreaseValue = 10;
  AIMaxValue = 90;
  ShowRecordOnFinishUi = true;
  RecordOn = true;
  ValueTaken = false;
}

// Logs a selection of the settings and changes just one: RecordOn goes off, whatever it was
// before.
void RunS2RemoteSettings::SetValues() {
  using engine::Log;
  Log::Info("Set values triggered");
  RecordOn = false;
  Log::Info("ClassicModeOn: " + Flag(ClassicModeOn));
  Log::Info("LevelInfo: " + levelInfoJson);
  Log::Info("LevelWinPoints: " + levelWinPoints);
  Log::Info("ShadowOn: " + Flag(ShadowOnStatus));
  Log::Info("Background Type: " + std::to_string(BackgroundType));
  Log::Info("NewTheme: " + Flag(NewTheme));
  Log::Info("level win points: " + levelWinPoints);
  Log::Info("random map: " + Flag(RandomMap));
  Log::Info("map id list: " + MapIDList);
  Log::Info("InGameGold: " + Flag(InGameGold));
  Log::Info("BonusModeFrequency: " + std::to_string(BonusModeFrequency));
  Log::Info("AISessionDecreaseValue: " + std::to_string(AISessionDecreaseValue));
  Log::Info("AIMaxValue: " + std::to_string(AIMaxValue));
}

void from_json(const engine::Json& j, LevelInfo& info) {
  // A missing key throws here, so one incomplete entry makes ParseLevelPlayerInfo give up the
  // whole list.
  info.mapID = j.at("mapID").get<int>();
  info.playerCount = j.at("playerCount").get<int>();
}

std::optional<LevelPlayerInfo> ParseLevelPlayerInfo(std::string_view json) {
  // Empty text is an ordinary case and gets no warning. An object without levelInfos is accepted
  // too and yields an empty list.
  if (json.empty()) return std::nullopt;
  try {
    const engine::Json parsed = engine::Json::parse(json);
    if (!parsed.is_object()) throw std::invalid_argument("not an object");
    LevelPlayerInfo info;
    if (parsed.contains("levelInfos")) {
      const engine::Json& list = parsed.at("levelInfos");
      if (!list.is_array()) throw std::invalid_argument("levelInfos is not a list");
      for (const auto& e : list) info.levelInfos.push_back(e.get<LevelInfo>());
    }
    return info;
  } catch (const std::exception&) {
    engine::Log::Warning("json failed: " + std::string(json));
    return std::nullopt;
  }
}

std::vector<int> ParseIntList(std::string_view text) {
  std::vector<int> out;
  size_t start = 0;
  // Running while start equals the size lets the empty piece after a final comma be seen: "4,x,7,"
  // gives 4 and 7 and warns twice. The last piece moves start past the size, which ends the loop.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view piece = text.substr(start, comma - start);
    int value = 0;
    if (ParseInt(piece, value))
      out.push_back(value);
    else
      engine::Log::Warning("not a number in a settings list: \"" + std::string(piece) + "\"");
    start = comma + 1;
  }
  return out;
}

int Values::GameCount() { return DataStorage().GetValue("GameCount", 0); }
void Values::SetGameCount(int value) { DataStorage().SetValue("GameCount", value); }
std::string Values::CompletedMapIDs() { return DataStorage().GetValue("CompletedMapIDs", ""); }
void Values::SetCompletedMapIDs(const std::string& value) { DataStorage().SetValue("CompletedMapIDs", value); }
bool Values::OldUserCompletedMapIDsOperationFinished() {
  return DataStorage().GetValue("OldUserCompletedMapIDsOperationFinished", false);
}
void Values::SetOldUserCompletedMapIDsOperationFinished(bool value) {
  DataStorage().SetValue("OldUserCompletedMapIDsOperationFinished", value);
}
// Only text that decrypts to exactly "True" counts as set.
bool Values::NoAds() { return EncryptManager::Decrypt(DataStorage().GetValue("NoAds", "")) == "True"; }
void Values::SetNoAds(bool value) { DataStorage().SetValue("NoAds", EncryptManager::Encrypt(value ? "True" : "False")); }

// Reads back the list that AddCompletedMapIDsToPrefs extends, "_0_3" becoming 0 and 3. Pieces that
// are not numbers, such as the empty one before a leading separator, are skipped without a
// warning.
std::vector<int> Values::GetCompletedMapIDs() {
  std::vector<int> out;
  const std::string text = CompletedMapIDs();
  size_t start = 0;
  while (start <= text.size()) {
    size_t sep = text.find('_', start);
    if (sep == std::string::npos) sep = text.size();
    int value = 0;
    if (ParseInt(std::string_view(text).substr(start, sep - start), value)) out.push_back(value);
    start = sep + 1;
  }
  return out;
}

// The item type's name is part of the key, so renaming a type cuts it off from its stored
// purchases.
std::string RunS2PlayerPrefKeys::PurchasedStoreItems(GameUI::StoreItemType itemType) {
  return std::string("PurchasedStoreItems_") + GameUI::StoreItemTypeName(itemType);
}
std::string RunS2PlayerPrefKeys::StoreItemInUse(GameUI::StoreItemType itemType) {
  return std::string("StoreItemInUse_") + GameUI::StoreItemTypeName(itemType);
}

}  // namespace race
