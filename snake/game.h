#pragma once
// The frame every play of the ball-snake game runs in: one Game per scene
// holds the state of the current play (cover, play, game over) and tells
// every registered play-aware component, in registration order, when a play
// is loaded, ended before the next load, started and over.

#include <vector>

#include "core/event.h"
#include "core/static_instance.h"
#include "engine/object/component.h"
#include "engine/ui/event_data.h"

namespace UniActivation {
class Activator;
}

namespace GameFramework {

enum class EGameState { Cover = 0, Play = 1, GameOver = 2 };
enum class EGameRestartMode { HardSceneReload = 0, ManagedRestart = 1 };

class IGameBehaviour {
 public:
  virtual ~IGameBehaviour() = default;
  virtual void NotifyLoadGame() = 0;
  virtual void NotifyLoadGameEnd() = 0;
  virtual void NotifyGameStart() = 0;
  virtual void NotifyGameOver() = 0;
};

class Game : public engine::Component {
 public:
  bool immediateStart = false;
  float delayBeforeCanRestart = 0.5f;
  EGameRestartMode restartMode = EGameRestartMode::HardSceneReload;

  static inline core::Event<> onLoadGame;
  static inline core::Event<> onLoadGameEnd;
  static inline core::Event<> onGameStart;
  static inline core::Event<> onGameOver;
  static inline core::Event<> onGameStateChange;

  static Game* Instance() { return instance.get(); }
  bool IsFirstGameLoad() const { return firstGameLoad; }
  bool IsGameLoadedAtLeastOnce() const { return gameLoadedAtLeastOnce; }
  bool IsGameLoaded() const { return gameLoaded; }
  bool IsGameStarted() const { return gameStarted; }
  bool IsGameOver() const { return gameOver; }
  float PlayTime() const { return playTime; }
  float TimeSinceGameOver() const { return timeSinceGameOver; }
  bool CanRestart() const { return gameOver && timeSinceGameOver >= delayBeforeCanRestart; }
  EGameState State() const {
    if (!gameStarted) return EGameState::Cover;
    return gameOver ? EGameState::GameOver : EGameState::Play;
  }

  void LoadGame();
  void CallFirstLoadGame();
  void CallManualLoadGameEnd();
  void GameStart();
  void GameOver();
  void CancelGameOver();
  void Restart();
  void Register(IGameBehaviour* behaviour);
  void Unregister(IGameBehaviour* behaviour);
  // Back to the hub through the app shell's return path.
  void BackMM();

  const std::vector<IGameBehaviour*>& GameBehaviours() const { return gameBehaviours; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadGameEnd();
  template <class F>
  void Walk(F&& call);
  void DelayedRegister();

  static inline engine::Ref<Game> instance;
  std::vector<IGameBehaviour*> gameBehaviours;
  std::vector<IGameBehaviour*> gamebehavioursToRegister;
  std::vector<IGameBehaviour*> gamebehavioursToUnregister;
  bool loopingThroughGameBehaviours = false;
  bool firstGameLoad = true;
  bool firstGameLoadEnd = false;
  bool gameLoaded = false;
  bool gameLoadedAtLeastOnce = false;
  bool gameStarted = false;
  bool gameOver = false;
  float playTime = 0;
  float timeSinceGameOver = 0;
};

// Base of every play-aware component; derived components override the On* hooks.
class GameBehaviour : public engine::Component, public IGameBehaviour {
 public:
  bool FirstLevelStart() const { return firstLevelLoad; }
  bool HaveLevelStartAtLeastOnce() const { return haveBehaviourKnownAGameLoadAtLeastOnce; }
  bool Started() const { return started; }
  bool Awaken() const { return awaken; }
  Game* GetGame() const { return Game::Instance(); }

  void NotifyLoadGame() override;
  void NotifyLoadGameEnd() override;
  void NotifyGameStart() override;
  void NotifyGameOver() override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  virtual void OnLoadGame() {}
  virtual void OnLoadGameEnd() {}
  virtual void OnGameStart() {}
  virtual void OnGameOver() {}
  virtual void OnAwake() {}
  virtual void OnAwakeEnd() {}
  virtual void OnStart() {}
  virtual void OnStartEnd() {}

 private:
  void LateLoadCheck();
  void LoadStep();
  void StartStep();

  bool awaken = false;
  bool started = false;
  bool levelLoadedWhenInactive = false;
  bool gameStartedBeforeLoad = false;
  bool firstLevelLoad = true;
  bool haveBehaviourKnownAGameLoadAtLeastOnce = false;
  bool gameLoaded = false;
  bool gameStarted = false;
};

// The singleton pattern of the game's managers: the first one holds the slot,
// a later one logs the warning and destroys its own object.
template <class T>
class GameBehaviourSingletonTemplate : public GameBehaviour {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  void OnAwake() override;
  void OnAwakeEnd() override { core::ReleaseStaticInstance(instance_, static_cast<const T&>(*this)); }
  bool IsTheInstance() const { return instance_.get() == static_cast<const T*>(this); }

 private:
  static inline engine::Ref<T> instance_;
};

class GameBehaviourTemplate : public GameBehaviour {};

// The tap zone: starts the play from the cover and restarts after a game over.
class GameScreenButton : public engine::Component, public engine::IPointerDownHandler {
 public:
  bool handleRestart = false;
  static inline core::Event<> onDown;
  static GameScreenButton* Instance() { return instance.get(); }

  void TriggerDown();
  bool IgnoresNextDown() const { return ignoreNextDown; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData&) override { TriggerDown(); }

 private:
  static inline engine::Ref<GameScreenButton> instance;
  bool ignoreNextDown = false;
};

// Calls the first load on its object's first frame.
class CallFirstLoadGame_OnStart : public engine::Component {
 public:
  void Start() override;
};

namespace SimpleGame {

// Shows the panel group of the current state (0 cover, 1 play, 2 game over).
class ActivatorController_GameState : public engine::Component {
 public:
  engine::Ref<UniActivation::Activator> activator;
  void OnGameStateChange();
  void Awake() override;
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

}  // namespace SimpleGame

}  // namespace GameFramework

namespace GameFramework {

template <class T>
void GameBehaviourSingletonTemplate<T>::OnAwake() {
  core::ClaimStaticInstance(instance_, static_cast<T&>(*this));
}

}  // namespace GameFramework
