#pragma once
// The race scene's manager: applies the settings, starts every race, chooses
// the map, builds the level with all runners at its start, runs the countdown,
// applies the finish rules and takes the player's choice after a race. Its
// static events drive every race component; listeners run in the order they
// subscribed.
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/object/component.h"
#include "engine/object/prefab.h"
#include "engine/routine/routine.h"
#include "race/race_types.h"
#include "race/run_s2_remote_settings.h"

namespace engine {
class Light;
class ParticleSystem;
class Image;
class Text;
class GameObject;
}  // namespace engine

namespace race {

class Controller;
class RunInHouseLevel;

class RunS2GameManager final : public engine::Component {
 public:
  using GameMode = race::GameMode;

  static RunS2GameManager* Instance() { return instance_.get(); }

  static inline core::Event<> StartSearchingEvent;
  static inline core::Event<RunInHouseLevel*> LevelCreatedEvent;
  static inline core::Event<RunInHouseLevel*> GameStartedEvent;
  static inline core::Event<GameMode, int> GameFinishedEvent;
  static inline core::Event<> LoadingFinishedEvent;
  static inline core::Event<int> GoldCountChanged;

  // Scene data and race state, in the order the design lists them.
  GameMode gameMode = GameMode::fixedLap;
  int lapCount = 3;
  // One template per map; index = map index.
  std::vector<engine::PrefabPtr> levels;
  std::vector<engine::PrefabPtr> marketingLevels;
  engine::Ref<RunInHouseLevel> currentLevel;
  int currentLevelIndex = 0;
  bool levelComplated = false;
  // Every runner of the scene, the player's first.
  std::vector<engine::Ref<Controller>> players;
  std::vector<engine::Ref<Controller>> finishedPlayers;
  engine::Ref<engine::GameObject> countDownImage;
  bool showMapPopup = false;
  int currentMapIndex = 0;
  int activePlayerCount = 0;
  engine::Ref<engine::ParticleSystem> finishFx;
  std::optional<LevelPlayerInfo> lpi;
  std::vector<int> levelWinPoints;
  std::vector<int> mapList;
  engine::Ref<engine::Light> lightSource;
  bool MapRecordDebugBuild = false;
  bool isRecordMode = false;
  GameMode defaultGameMode = GameMode::fixedLap;
  engine::Ref<engine::Text> mapID;
  engine::Ref<engine::GameObject> NativeAds;

  UserActionOnFinish userActionOnFinish() const { return userActionOnFinish_; }
  void ClearUserActionOnFinish() { userActionOnFinish_ = UserActionOnFinish::Nothing; }

  int GoldCount() const { return goldCount_; }
  void SetGoldCount(int value);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void InitGame();
  void LoadingFinished();
  void StartSearching();
  void StartGame(int mapId, bool useCustomMap);
  void CreateLevel(int mapId, bool useCustomMap);
  void StartGameToWorldRecord(int mapID);
  void ChooseMapID();
  void SetActivePlayers();
  void SetPlayerRanksForStart();

  int GetPlayerCountOnBattleRoyale(int mapID) const;
  int GetWinCount(int level) const;
  void AddCompletedMapIDsToPrefs(int id);
  int GetCurrentMapID() const;
  std::string GetPlayerName() const;
  void SavePlayerName(const std::string& name);
  void AddGoldForSettings() { SetGoldCount(GoldCount() + 500); }

  std::vector<Controller*> GetActivePlayers() const;
  int GetActivePlayerOnGame() const { return static_cast<int>(GetActivePlayers().size()); }
  int GetActivePlayerCount() const { return activePlayerCount; }
  std::vector<Controller*> GetAllPlayers() const;
  GameMode GetCurrentGameMode() const { return gameMode; }
  int GetCurrentLevelID() const { return currentMapIndex; }
  bool IsInRecordMode() const { return isRecordMode; }
  const std::vector<engine::Ref<Controller>>& GetFinishedPlayers() const { return finishedPlayers; }
  int GetLivePlayerCount() const;

  bool ShouldGoBonusMode() const { return false; }
  bool IsInBonusMode() const { return false; }
  static bool DEVELOPMENT_MODE() { return false; }

  // Developer map picker.
  void GoToNextMap();
  void GoToPreviousMap();
  void GoToLastMap();
  void GoToFirstMap();
  void CombineMarketingLevelsAndNormalLevels();
  void ChangeScene(int levelIndex);
  void GoToPP() {}

  // Finish rules and the player's choice.
  void OnPlayerFinished(Controller* player);
  void FixedLapFinish(Controller* collisionPlayer);
  void BattleRoyaleFinish(Controller* collisionPlayer);
  void FinishGame(Controller* player, bool winState, int rank);
  void UpdateFinishedPlayers(Controller* finishedPlayer);
  void SetUserActionOnFinish(UserActionOnFinish userAction);

  // Every static instance and event of the race cleared (the return to the hub).
  static void ClearStatics();

 private:
  engine::Routine CountDown();
  engine::Routine FinishRoutine(engine::Ref<Controller> player, bool winState, int rank);
  void WriteMapLabel();
  bool IsFinished(const Controller* c) const;

  static inline engine::Ref<RunS2GameManager> instance_;
  int goldCount_ = 0;
  UserActionOnFinish userActionOnFinish_ = UserActionOnFinish::Nothing;
};

}  // namespace race
