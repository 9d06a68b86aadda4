/*
 * Takes a race from the settings to the start signal. LoadingFinished applies the remote settings
 * through InitGame; StartSearching picks mode, map and runner count and raises
 * StartSearchingEvent; StartGame builds the level and starts the countdown, whose end raises
 * GameStartedEvent. The field currentMapIndex carries the chosen map from ChooseMapID or
 * StartGameToWorldRecord to CreateLevel. Map numbers come in two forms: ids in mapList and in the
 * level info count from 1, while currentMapIndex and the stored completed maps count from 0.
 */
#include "race/run_s2_game_manager.h"

#include <algorithm>
#include <string>

#include "core/data_storage.h"
#include "core/numeric.h"
#include "core/routines/basic_routine_handler.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "race/ai_levels.h"
#include "race/ai_skin_manager.h"
#include "race/camera_follower.h"
#include "race/coin_manager.h"
#include "race/controller.h"
#include "race/race_screen_calls.h"
#include "race/ranking_manager.h"
#include "race/run_in_house_level.h"
#include "race/season_manager.h"
#include "race/settings_manager.h"
#include "race/theme_manager.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"

namespace race {

namespace {

CameraFollower* RaceCamera() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->GetComponent<CameraFollower>() : nullptr;
}

// C++ gives the remainder the sign of value, so -1 with count 5 yields -1, which is moved up to 4.
// The count must not be zero.
int PositiveModulo(int value, int count) {
  const int r = value % count;
  return r < 0 ? r + count : r;
}

}  // namespace

void RunS2GameManager::Awake() {
  if (!core::ClaimStaticInstanceQuietly(instance_, *this)) return;
  engine::Time::SetTargetFrameRate(60);
  goldCount_ = -1;  // so that a stored value other than the cache is taken and announced
  SetGoldCount(DataStorage().GetValue(RunS2PlayerPrefKeys::GoldCount, 350));
}

void RunS2GameManager::Start() {
  // Awake's early return does not by itself keep Start from running on a second manager, so the
  // check is repeated; two managers would otherwise both handle each finish.
  if (instance_.get() != this) return;
  SeasonManager::Instance().Initialize();
  Controller::LapFinishedEvent.AddListener(this, &RunS2GameManager::OnPlayerFinished);
  currentLevelIndex = 0;
  if (mapID) mapID->SetText("Map 1");
  SetPlayerRanksForStart();
}

void RunS2GameManager::Update() { Call(ScreenCalls().RecordMyUpdate); }

void RunS2GameManager::OnDestroy() {
  Controller::LapFinishedEvent.RemoveListener(this, &RunS2GameManager::OnPlayerFinished);
  core::ReleaseStaticInstance(instance_, *this);
}

// The value is stored before listeners hear of it, so one that reads the store finds the new
// amount. An unchanged value causes neither a write nor an event.
void RunS2GameManager::SetGoldCount(int value) {
  if (value == goldCount_) return;
  goldCount_ = value;
  DataStorage().SetValue(RunS2PlayerPrefKeys::GoldCount, value);
  GoldCountChanged.Invoke(value);
}

void RunS2GameManager::InitGame() {
  using S = RunS2RemoteSettings;
  if (S::ClassicModeOn) {
    gameMode = GameMode::fixedLap;
    activePlayerCount = 5;
  } else {
    gameMode = GameMode::battleRoyale;
    activePlayerCount = S::BattleRoyalePlayerCount;
  }
  if (MapRecordDebugBuild) {
    gameMode = GameMode::fixedLap;
    S::ShowRecordOnFinishUi = true;
  }
  // Taken after the record build's override, and used by StartSearching to bring the mode back
  // after a record run has forced fixedLap.
  defaultGameMode = gameMode;
  if (lightSource) lightSource->SetShadows(S::ShadowOnStatus ? engine::LightShadows::Soft : engine::LightShadows::None);
  lapCount = 3;
  engine::Log::Info("lap count: " + std::to_string(lapCount) + " --- " + GameModeName(gameMode));
  if (CameraFollower* cam = RaceCamera()) cam->zDistance = S::CameraDistance;
  if (S::levelWinPoints.empty()) S::levelWinPoints = "1,2,10000";
  if (S::MapIDList.empty()) S::MapIDList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
  engine::Log::Info("****************** " + S::levelInfoJson);
  lpi = ParseLevelPlayerInfo(S::levelInfoJson);
  levelWinPoints = ParseIntList(S::levelWinPoints);
  mapList.clear();
  for (int id : ParseIntList(S::MapIDList)) {
    // A map id names a template from 1 on; ids outside the templates are dropped.
    if (id > static_cast<int>(levels.size()) || id < 1) {
      engine::Log::Info("map id limit exceeded: " + std::to_string(id));
      continue;
    }
    mapList.push_back(id);
  }
  // Done once per stored profile: a player in season 4 gets the first three maps of the list
  // marked as completed. mapList has to be filled before this.
  if (!Values::OldUserCompletedMapIDsOperationFinished()) {
    const int season = SeasonManager::Instance().CurrentSeason();
    for (int i = 0; i < season - 1 && i < static_cast<int>(mapList.size()); ++i)
      AddCompletedMapIDsToPrefs(mapList[static_cast<size_t>(i)] - 1);
    Values::SetOldUserCompletedMapIDsOperationFinished(true);
  }
  AILevels& ai = AILevels::Instance();
  // The remote start value replaces the AI level a single time. While ValueTaken is false the flag
  // stays unset, so a later InitGame can still apply it.
  if (!ai.AIStartValueTaken() && S::ValueTaken) {
    ai.SetCurrentAILevel(S::AIStartValue);
    ai.SetAIStartValueTaken(true);
  }
  ai.SetIncreaseAmount(S::AIIncreaseValue);
  ai.SetDecreaseAmount(S::AIDecreaseValue);
  // After the first counted game, each InitGame lowers the AI level by the session amount, for
  // example from 30 to 20 with an amount of 10. Subtracting in 64 bits avoids an overflow before
  // the clamp.
  if (Values::GameCount() >= 1)
    ai.SetCurrentAILevel(core::ClampToInt(static_cast<int64_t>(ai.CurrentAILevel()) - S::AISessionDecreaseValue));
  engine::Log::Info("AILevels.Instance().CurrentAILevel: " + std::to_string(ai.CurrentAILevel()));
  if (ThemeManager* theme = ThemeManager::instance()) theme->ChangeBackgroundType(S::BackgroundType);
  Call(ScreenCalls().CheckForBonusLevel);
}

void RunS2GameManager::LoadingFinished() {
  InitGame();
  LoadingFinishedEvent.Invoke();
}

void RunS2GameManager::StartSearching() {
  if (MyAds* ads = MyAds::instance()) ads->Show(0);
  isRecordMode = false;
  SetPlayerRanksForStart();
  engine::Log::Info("current season: " + std::to_string(SeasonManager::Instance().CurrentSeason()));
  // With no listener the call ends here: record mode is off and the ranks are reset, but mode, map
  // and runner count keep their old values.
  if (!StartSearchingEvent.HasListeners()) return;
  engine::Log::Info("go to normal mode");
  gameMode = defaultGameMode;
  // Comes before the count below, which in battle royale is looked up by the chosen map's id.
  ChooseMapID();
  const SettingsManager* dev = SettingsManager::instance();
  if (dev && dev->isOnePlayer)
    activePlayerCount = 1;
  else if (gameMode == GameMode::fixedLap)
    activePlayerCount = 4;
  else
    activePlayerCount = GetPlayerCountOnBattleRoyale(currentMapIndex + 1);
  lapCount = 3;
  StartSearchingEvent.Invoke();
}

void RunS2GameManager::SetPlayerRanksForStart() {
  for (size_t i = 0; i < players.size(); ++i)
    if (Controller* c = players[i].get()) {
      c->playerRank = static_cast<int>(i) + 1;
      c->playerID = static_cast<int>(i);
    }
}

// Tries the sources in order: the developer's picked map, a marketing map, a random map, then the
// first entry of mapList not yet completed. The last two also store their choice under
// LastBonusLevelID.
void RunS2GameManager::ChooseMapID() {
  const SettingsManager* dev = SettingsManager::instance();
  const int templates = static_cast<int>(levels.size());
  if (dev && dev->useCustomMap) {
    currentMapIndex = currentLevelIndex;
    return;
  }
  if (dev && dev->useMarketingMaps) {
    // Relies on the marketing maps sitting at the end of levels, where
    // CombineMarketingLevelsAndNormalLevels puts them: with 12 templates, 2 of them marketing,
    // marketingMapID 0 gives index 10.
    currentLevelIndex = dev->marketingMapID + templates - dev->marketingLevelCount;
    currentMapIndex = currentLevelIndex;
    return;
  }
  if (RunS2RemoteSettings::RandomMap) {
    currentMapIndex = Values::GameCount() == 0 || templates <= 0 ? 0 : engine::Random::Range(0, templates);
    DataStorage().SetValue("LastBonusLevelID", currentMapIndex);
    return;
  }
  // With mapList 1,2,3 and completed indexes 0 and 1, entry 3 is the first one left and gives
  // index 2.
  const std::vector<int> completed = Values::GetCompletedMapIDs();
  bool found = false;
  for (int entry : mapList)
    if (std::find(completed.begin(), completed.end(), entry - 1) == completed.end()) {
      currentMapIndex = entry - 1;
      found = true;
      break;
    }
  if (!found) {
    // Everything completed: draw again, never the list's first map, unless the list has
    // nothing else (one entry, or none left after dropping unknown ids).
    if (mapList.size() >= 2)
      currentMapIndex = mapList[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(mapList.size())))] - 1;
    else if (mapList.size() == 1)
      currentMapIndex = mapList[0] - 1;
    else
      currentMapIndex = 0;
  }
  DataStorage().SetValue("LastBonusLevelID", currentMapIndex);
}

// The first entry for the map wins; without level info or a matching entry, the general battle
// royale count applies.
int RunS2GameManager::GetPlayerCountOnBattleRoyale(int id) const {
  if (lpi)
    for (const LevelInfo& info : lpi->levelInfos)
      if (info.mapID == id) return info.playerCount;
  return RunS2RemoteSettings::BattleRoyalePlayerCount;
}

// Returns the position, from 1, of the first threshold that is at least level. With 1,2,10000,
// level 1 gives 1, level 2 gives 2 and level 3 gives 3. The thresholds must ascend, and a level
// above all of them gives 3.
int RunS2GameManager::GetWinCount(int level) const {
  for (size_t i = 0; i < levelWinPoints.size(); ++i)
    if (levelWinPoints[i] >= level) return static_cast<int>(i) + 1;
  return 3;
}

// Takes a map index from 0, not a mapList id. The last completed map is rewritten on each call,
// while the list gains an index only once, so replaying a map does not lengthen it.
void RunS2GameManager::AddCompletedMapIDsToPrefs(int id) {
  DataStorage().SetValue("LastCompletedMapID", id);
  const std::vector<int> completed = Values::GetCompletedMapIDs();
  if (std::find(completed.begin(), completed.end(), id) == completed.end())
    Values::SetCompletedMapIDs(Values::CompletedMapIDs() + "_" + std::to_string(id));
}

// Makes the same search as ChooseMapID but changes no state; with every listed map completed it
// returns 0.
int RunS2GameManager::GetCurrentMapID() const {
  const std::vector<int> completed = Values::GetCompletedMapIDs();
  for (int entry : mapList)
    if (std::find(completed.begin(), completed.end(), entry - 1) == completed.end()) return entry - 1;
  return 0;
}

std::string RunS2GameManager::GetPlayerName() const { return DataStorage().GetValue("nickname", "Player1"); }
void RunS2GameManager::SavePlayerName(const std::string& name) { DataStorage().SetValue("nickname", name); }

std::vector<Controller*> RunS2GameManager::GetActivePlayers() const {
  std::vector<Controller*> out;
  for (const auto& p : players)
    if (p && p->isPlayerActive) out.push_back(p.get());
  return out;
}

std::vector<Controller*> RunS2GameManager::GetAllPlayers() const {
  std::vector<Controller*> out;
  for (const auto& p : players)
    if (p) out.push_back(p.get());
  return out;
}

int RunS2GameManager::GetLivePlayerCount() const {
  int n = 0;
  for (const auto& p : players)
    if (p && p->isGamePlaying) ++n;
  return n;
}

void RunS2GameManager::StartGame(int mapId, bool useCustomMap) {
  const SettingsManager* dev = SettingsManager::instance();
  ThemeManager* theme = ThemeManager::instance();
  if (theme && !(dev && dev->useCustomTheme)) {
    if (RunS2RemoteSettings::NewTheme)
      theme->ChangeNewTheme();
    else
      theme->ChangeTheme();
  }
  if (theme) theme->ChangeBackgroundType(RunS2RemoteSettings::BackgroundType);
  finishedPlayers.clear();
  if (RankingManager* ranking = RankingManager::Instance()) ranking->ResetRanking();
  CreateLevel(mapId, useCustomMap);
  // Ends a countdown still running from an earlier start, which would otherwise raise
  // GameStartedEvent a second time.
  StopAllCoroutines();
  StartCoroutine(CountDown());
}

void RunS2GameManager::SetActivePlayers() {
  for (size_t i = 0; i < players.size(); ++i)
    if (Controller* c = players[i].get()) {
      if (static_cast<int>(i) < activePlayerCount)
        c->SetActivePlayer();
      else
        c->DeActivePlayer();
    }
}

// Both arguments go unused: currentMapIndex selects the template, wrapped into the range of
// levels, so it must be set beforehand. The active runners are settled first because the new
// level's Start collects them.
void RunS2GameManager::CreateLevel(int, bool) {
  SetActivePlayers();
  if (currentLevel) engine::Destroy(&currentLevel->gameObject());
  currentLevel = nullptr;
  if (levels.empty()) {
    engine::Log::Error("the race has no level templates");
    return;
  }
  const int index = PositiveModulo(currentMapIndex, static_cast<int>(levels.size()));
  engine::GameObject& level = engine::Instantiate(levels[static_cast<size_t>(index)]);
  currentLevel = level.GetComponent<RunInHouseLevel>();
  if (!currentLevel) {
    engine::Log::Error("level template \"" + level.name() + "\" has no RunInHouseLevel");
    return;
  }
  // Listeners run before the runners are moved, so they cannot count on start positions.
  LevelCreatedEvent.Invoke(currentLevel.get());
  const Vector3 start = currentLevel->GetStartPosition();
  const int ai = AILevels::Instance().CurrentAILevel();
  for (const auto& ref : players) {
    Controller* c = ref.get();
    if (!c) continue;
    if (auto* body = c->GetRigidbody())
      body->SetPosition(start);
    else
      c->transform().SetPosition(start);
    c->SetStartDirection(currentLevel->startDirection);
    // Each AI runner draws its own hardness around the shared level: at level 30 the bounds are 24
    // and 35.
    if (c->isAIPlayer) c->SetAIHardness(engine::Random::Range(ai - ai / 5, ai + 5));
  }
  if (RankingManager* ranking = RankingManager::Instance()) ranking->SetRanking();
  if (CameraFollower* cam = RaceCamera()) cam->SetCamera();
  currentLevel->SetGoldType(RunS2RemoteSettings::InGameGold ? LevelGoldType::Normal : LevelGoldType::None);
}

engine::Routine RunS2GameManager::CountDown() {
  // Lets the frame that built the level end before the coins are made and the camera starts its
  // move.
  co_await engine::WaitForEndOfFrame();
  if (CoinManager* coins = CoinManager::instance()) coins->CreateLevelCoins();
  if (CameraFollower* cam = RaceCamera()) cam->AnimateCamera();
  if (countDownImage) countDownImage->SetActive(false);
  MyTipView::ShowTips("3", 0.75f);
  Call(ScreenCalls().PlaySoundFXLoop, 0);
  co_await engine::WaitForSeconds(1.0f);
  MyTipView::ShowTips("2", 0.75f);
  Call(ScreenCalls().PlaySoundFXLoop, 0);
  co_await engine::WaitForSeconds(1.0f);
  Call(ScreenCalls().PlaySoundFXLoop, 0);
  MyTipView::ShowTips("1", 0.75f);
  co_await engine::WaitForSeconds(1.0f);
  MyTipView::ShowTips("GO! GO! GO!", 0.75f);
  Call(ScreenCalls().PlaySoundBG, 0);
  co_await engine::WaitForSeconds(0.5f);
  levelComplated = false;
  // Reached 3.5 seconds of waiting after the first tip. The level begins ranking on this event,
  // and the stopwatches start once its listeners have run.
  GameStartedEvent.Invoke(currentLevel.get());
  if (TimerTovik* stopwatch = TimerTovik::instance()) stopwatch->StartTimer();
  Call(ScreenCalls().StopwatchStart);
  Call(ScreenCalls().RecordStartTimer);
}

// Works with a map index from 0, not a mapList id. The race itself starts at the end of the frame,
// after the empty panel has been requested.
void RunS2GameManager::StartGameToWorldRecord(int id) {
  engine::Log::Info("start map: " + std::to_string(id) + " to break record");
  currentMapIndex = id;
  isRecordMode = true;
  activePlayerCount = 1;
  Call(ScreenCalls().ShowPanel, RacePanel::Empty);
  BasicRoutineHandler::Instance().WaitForEndOfFrame(
      [self = engine::Ref<RunS2GameManager>(this), id] {
        // The manager may be destroyed before the frame ends, so the reference is checked before
        // use.
        if (!self) return;
        self->gameMode = GameMode::fixedLap;
        self->lapCount = 3;
        Call(ScreenCalls().ShowPanel, RacePanel::GamePlay);
        self->StartGame(id, true);
      },
      this);
}

void RunS2GameManager::WriteMapLabel() {
  if (!mapID || levels.empty()) return;
  mapID->SetText("Map " + std::to_string(currentLevelIndex % static_cast<int>(levels.size()) + 1));
}

void RunS2GameManager::GoToNextMap() {
  const SettingsManager* dev = SettingsManager::instance();
  const int marketing = dev ? dev->marketingLevelCount : 0;
  // Stops at the last normal map: with 12 templates and 2 marketing maps the index goes no higher
  // than 9.
  if (currentLevelIndex < static_cast<int>(levels.size()) - marketing - 1) ++currentLevelIndex;
  WriteMapLabel();
}

void RunS2GameManager::GoToPreviousMap() {
  if (currentLevelIndex > 0) --currentLevelIndex;
  WriteMapLabel();
}

void RunS2GameManager::GoToLastMap() {
  const SettingsManager* dev = SettingsManager::instance();
  currentLevelIndex = static_cast<int>(levels.size()) - (dev ? dev->marketingLevelCount : 0) - 1;
  WriteMapLabel();
}

void RunS2GameManager::GoToFirstMap() {
  currentLevelIndex = 0;
  WriteMapLabel();
}

void RunS2GameManager::CombineMarketingLevelsAndNormalLevels() {
  if (marketingLevels.empty()) return;
  // Appending keeps the indexes of the normal maps, and clearing the source makes a second call do
  // nothing.
  levels.insert(levels.end(), marketingLevels.begin(), marketingLevels.end());
  marketingLevels.clear();
}

void RunS2GameManager::ChangeScene(int levelIndex) { engine::SceneManager::LoadScene(levelIndex); }

// Statics outlive the scene, so listeners of the old race would otherwise still be subscribed in
// the next one. Afterwards Instance() returns null until a new manager claims the place in Awake.
void RunS2GameManager::ClearStatics() {
  instance_.reset();
  StartSearchingEvent.RemoveAllListeners();
  LevelCreatedEvent.RemoveAllListeners();
  GameStartedEvent.RemoveAllListeners();
  GameFinishedEvent.RemoveAllListeners();
  LoadingFinishedEvent.RemoveAllListeners();
  Controller::LapFinishedEvent.RemoveAllListeners();
  SeasonManager::Clear();
  CoinManager::ClearInstance();
  ThemeManager::ClearInstance();
  AiSkinManager::ClearInstance();
  RankingManager::ClearInstance();
  SettingsManager::ClearInstance();
  TimerTovik::ClearInstance();
}

}  // namespace race
