/*
 * Runs the cycle of a play: load, start, game over, and the end of that load before the next one.
 * Game sets its state flags, walks the registered behaviours, then raises the static events, so
 * hooks and listeners see the new state. GameBehaviour keeps loaded and started flags of its own,
 * which let one created or enabled late catch up through the same LoadStep. Taps drive the cycle
 * through GameScreenButton, and the panels follow onGameStateChange.
 */
#include "snake/game.h"

#include <algorithm>

#include "core/activation/activator.h"
#include "core/layout/primary_pointer.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "shell/ads_all.h"
#include "shell/main_all.h"

namespace GameFramework {

// ---- Game ----

// A second game in a scene leaves without a word.
void Game::Awake() { core::ClaimStaticInstanceQuietly(instance, *this); }

void Game::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

void Game::Update() {
  const float dt = engine::Time::deltaTime();
  if (gameOver)
    timeSinceGameOver += dt;
  else if (gameStarted)
    playTime += dt;
}

template <class F>
void Game::Walk(F&& call) {
  // Just the outermost walk clears the flag and applies the queues: a hook may set off another
  // walk, say by calling GameStart from OnLoadGame, and the outer loop is then still iterating the
  // list.
  const bool outer = !loopingThroughGameBehaviours;
  loopingThroughGameBehaviours = true;
  for (IGameBehaviour* b : gameBehaviours) call(*b);
  if (!outer) return;
  loopingThroughGameBehaviours = false;
  DelayedRegister();
}

// Additions go before removals, and a removal erases the first match. With A and B listed,
// unregistering and re-registering A in one walk gives A, B, A and then B, A, so A stays listed
// but moves to the end.
void Game::DelayedRegister() {
  for (IGameBehaviour* b : gamebehavioursToRegister) gameBehaviours.push_back(b);
  gamebehavioursToRegister.clear();
  for (IGameBehaviour* b : gamebehavioursToUnregister)
    if (auto it = std::find(gameBehaviours.begin(), gameBehaviours.end(), b); it != gameBehaviours.end())
      gameBehaviours.erase(it);
  gamebehavioursToUnregister.clear();
}

void Game::Register(IGameBehaviour* b) {
  if (!b) return;
  if (loopingThroughGameBehaviours)
    gamebehavioursToRegister.push_back(b);
  else
    gameBehaviours.push_back(b);
}

void Game::Unregister(IGameBehaviour* b) {
  if (!b) return;
  if (loopingThroughGameBehaviours) {
    // A behaviour queued and gone within one walk must not be added after it.
    if (auto it = std::find(gamebehavioursToRegister.begin(), gamebehavioursToRegister.end(), b);
        it != gamebehavioursToRegister.end()) {
      gamebehavioursToRegister.erase(it);
      return;
    }
    gamebehavioursToUnregister.push_back(b);
    return;
  }
  if (auto it = std::find(gameBehaviours.begin(), gameBehaviours.end(), b); it != gameBehaviours.end())
    gameBehaviours.erase(it);
}

void Game::LoadGame() {
  // A reload first ends the previous load, which also clears gameStarted; without that, GameStart
  // below would return early.
  if (gameLoaded) LoadGameEnd();
  playTime = 0;
  timeSinceGameOver = 0;
  gameLoaded = true;
  // firstGameLoadEnd is set after the hooks and listeners have run, so IsFirstGameLoad stays true
  // for the whole first load and turns false at the second.
  if (firstGameLoadEnd) firstGameLoad = false;
  gameOver = false;
  // Set before the walk: a behaviour awakened by a hook is queued and missed by this walk, and
  // LateLoadCheck relies on this flag to load it.
  gameLoadedAtLeastOnce = true;
  Walk([](IGameBehaviour& b) { b.NotifyLoadGame(); });
  onLoadGame.Invoke();
  firstGameLoadEnd = true;
  if (immediateStart) GameStart();
  onGameStateChange.Invoke();
}

void Game::LoadGameEnd() {
  gameLoaded = false;
  gameStarted = false;
  Walk([](IGameBehaviour& b) { b.NotifyLoadGameEnd(); });
  onLoadGameEnd.Invoke();
}

void Game::CallFirstLoadGame() {
  if (!gameLoadedAtLeastOnce) LoadGame();
}

void Game::CallManualLoadGameEnd() {
  if (gameLoaded) LoadGameEnd();
}

void Game::GameStart() {
  if (gameStarted) return;
  gameStarted = true;
  Walk([](IGameBehaviour& b) { b.NotifyGameStart(); });
  onGameStart.Invoke();
  onGameStateChange.Invoke();
}

void Game::GameOver() {
  if (gameOver) return;
  gameOver = true;
  Walk([](IGameBehaviour& b) { b.NotifyGameOver(); });
  onGameOver.Invoke();
  onGameStateChange.Invoke();
}

// Behaviours get no call here; the return to play is told through the event alone.
void Game::CancelGameOver() {
  if (!gameOver) return;
  gameOver = false;
  onGameStateChange.Invoke();
}

void Game::Restart() {
  switch (restartMode) {
    case EGameRestartMode::HardSceneReload:
      engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
      break;
    case EGameRestartMode::ManagedRestart:
      LoadGame();
      break;
  }
}

void Game::BackMM() {
  // The hub is reached through the app shell's return path; no scene of this game's own leads there.
  MainAll* main = GetComponent<MainAll>();
  if (!main) main = &gameObject().AddComponent<MainAll>();
  main->BackMM();
}

// ---- GameBehaviour ----

void GameBehaviour::Awake() {
  if (awaken) return;
  if (Game* game = Game::Instance()) game->Register(this);
  OnAwake();
  awaken = true;
  LateLoadCheck();
}

void GameBehaviour::LateLoadCheck() {
  if (Game* game = Game::Instance(); game && game->IsGameLoadedAtLeastOnce()) LoadStep();
}

void GameBehaviour::Start() {
  if (started) return;
  OnStart();
  started = true;
  // Covers a behaviour that appears during a play; if the walk has already told it, the
  // gameStarted check in StartStep stops a second call.
  if (Game* game = Game::Instance(); game && game->IsGameStarted()) StartStep();
}

void GameBehaviour::OnEnable() {
  if (levelLoadedWhenInactive) LateLoadCheck();
}

void GameBehaviour::OnDestroy() {
  if (started) {
    OnStartEnd();
    started = false;
  }
  if (awaken) {
    if (Game* game = Game::Instance()) game->Unregister(this);
    OnAwakeEnd();
    awaken = false;
  }
}

void GameBehaviour::NotifyLoadGame() {
  // A new load allows a new start, so the last play's flag must not block StartStep.
  gameStarted = false;
  LoadStep();
}

void GameBehaviour::LoadStep() {
  if (IsDead() || gameLoaded) return;
  // A behaviour inactive at its first load puts it off until OnEnable; once it has been loaded,
  // later loads reach it even while inactive.
  if (!isActiveAndEnabled() && !haveBehaviourKnownAGameLoadAtLeastOnce) {
    levelLoadedWhenInactive = true;
    return;
  }
  gameLoaded = true;
  OnLoadGame();
  // Cleared after the hook, so FirstLevelStart is still true inside the first OnLoadGame.
  firstLevelLoad = false;
  haveBehaviourKnownAGameLoadAtLeastOnce = true;
  levelLoadedWhenInactive = false;
  if (gameStartedBeforeLoad) StartStep();
}

void GameBehaviour::NotifyLoadGameEnd() {
  if (IsDead() || !gameLoaded) return;
  gameLoaded = false;
  gameStartedBeforeLoad = false;
  OnLoadGameEnd();
}

void GameBehaviour::NotifyGameStart() { StartStep(); }

void GameBehaviour::StartStep() {
  if (IsDead() || gameStarted) return;
  gameStarted = true;
  if (gameLoaded)
    OnGameStart();
  else
    gameStartedBeforeLoad = true;
}

void GameBehaviour::NotifyGameOver() {
  gameStarted = false;
  OnGameOver();
}

// ---- GameScreenButton ----

void GameScreenButton::Awake() {
  if (!core::ClaimStaticInstance(instance, *this)) return;
  // The press that is held now was seen by the scene before this one (a tap
  // that reloaded it); it produces no down here, so nothing is swallowed yet.
  ignoreNextDown = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
}

void GameScreenButton::Update() {
  // That held press never arrives as a down: once it is released, the next press is a real tap.
  if (ignoreNextDown && !engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0) ignoreNextDown = false;
}

void GameScreenButton::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

void GameScreenButton::TriggerDown() {
  if (ignoreNextDown) {
    ignoreNextDown = false;
    return;
  }
  Game* game = Game::Instance();
  // A press before delayBeforeCanRestart has passed matches neither branch, as a game that is over
  // still counts as started; it just raises onDown.
  if (game && handleRestart && game->CanRestart()) {
    if (AdsAll* ads = AdsAll::Instance()) ads->ShowInterstitial();
    game->Restart();
  } else if (game && !game->IsGameStarted()) {
    game->GameStart();
  }
  onDown.Invoke();
}

void CallFirstLoadGame_OnStart::Start() {
  if (Game* game = Game::Instance()) game->CallFirstLoadGame();
}

namespace SimpleGame {

void ActivatorController_GameState::Awake() {
  // The listener holds a Ref instead of a bare this, so a call after the component is gone does
  // nothing.
  listener_ = Game::onGameStateChange.AddListener([self = engine::Ref<ActivatorController_GameState>(this)] {
    if (auto* s = self.get()) s->OnGameStateChange();
  });
  // The event tells of later changes, so the state already reached is shown at once.
  OnGameStateChange();
}

void ActivatorController_GameState::OnDestroy() { Game::onGameStateChange.RemoveListener(listener_); }

void ActivatorController_GameState::OnGameStateChange() {
  UniActivation::Activator* a = activator.get();
  Game* game = Game::Instance();
  if (!a || !game) return;
  a->SetSelectedIndex(static_cast<int>(game->State()));
}

}  // namespace SimpleGame

}  // namespace GameFramework
