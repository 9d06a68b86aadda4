#pragma once
// The play's score and the stored best score, the stored money, and the
// continue offer: one continue per play, paid with a rewarded video during a
// 5-second countdown (free when the scene has no ad placement manager).

#include <string>

#include "core/event.h"
#include "engine/ui/text.h"
#include "snake/game.h"
#include "snake/menus.h"

namespace UniActivation {
class Activator;
}

namespace GameFramework::SimpleGame {

class ScoreManager : public GameBehaviourSingletonTemplate<ScoreManager> {
 public:
  static constexpr const char* bestScore_saveKey = "BestScore";
  static inline core::Event<> onScoreChange;
  static inline core::Event<> onBestScoreChange;

  int Score() const { return score; }
  void SetScore(int value);
  // Read from the store on every access.
  static int BestScore();
  bool HighScoreBeaten() const { return highScoreBeaten; }
  // Saturates at int's limits.
  void AddScore(int v);

 protected:
  void OnLoadGame() override;

 private:
  int score = 0;
  bool highScoreBeaten = false;
};

class MoneyManager : public engine::Component {
 public:
  static constexpr const char* money_saveKey = "Money";
  static inline core::Event<> onMoneyChange;
  static MoneyManager* Instance() { return instance.get(); }

  static int Money();
  static void SetMoney(int value);
  // Saturates at int's limits.
  void AddMoney(int v);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<MoneyManager> instance;
};

class ContinueManager : public GameBehaviourSingletonTemplate<ContinueManager> {
 public:
  int maxContinueByPlay = 1;
  float continueCountdownDuration = 5;

  static inline core::Event<> onContinue;
  static inline core::Event<bool> onContinueCountdownToggle;
  static inline core::Event<> onGameOverConfirmed;

  float CountdownRemainingTime() const { return continueCountdownRemainingTime; }
  bool CountdownInProgress() const { return continueCountdownInProgress; }
  int ContinueUsedThisPlay() const { return continueUsedThisPlay; }
  bool WaitingForReward() const { return waitingForReward; }
  // Free when the scene has no ad placement manager; else a rewarded video must be ready.
  static bool CanContinue();

  void AskForContinue();
  // Grants the continue. Only a play that is over and waiting for it (the
  // countdown runs, or a video was asked for) continues; a late or stray
  // reward is logged and ignored.
  void Continue();
  void OnGameOverConfirmed() { onGameOverConfirmed.Invoke(); }
  void OnRewardedAdEnd(bool success);
  void StopCountdown();

  void Update() override;

 protected:
  void OnGameOver() override;
  void OnLoadGame() override;
  void OnLoadGameEnd() override;

 private:
  void SetCountdown(bool running);

  bool continueCountdownInProgress = false;
  float continueCountdownRemainingTime = 0;
  int continueUsedThisPlay = 0;
  bool waitingForReward = false;
};

// ---- displays ----

class ScoreCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> textComponent;
  bool hideZeroScore = false;
  void Refresh();
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

class BestScoreCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> textComponent;
  void Refresh();
  void Start() override;
  void OnEnable() override {
    if (started) Refresh();
  }
  void OnDestroy() override;

 private:
  bool started = false;
  core::ListenerId listener_ = 0;
};

class MoneyCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> textComponent;
  void Refresh();
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

 private:
  core::ListenerId listener_ = 0;
};

class CountdownCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> textComponent;
  void Update() override;
};

class ActivateOnlyWhenHaveABestScore : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activationRoot;
  void Apply();
  void Start() override {
    started = true;
    Apply();
  }
  void OnEnable() override {
    if (started) Apply();
  }

 private:
  bool started = false;
};

class ActivatorController_Continue : public engine::Component {
 public:
  engine::Ref<UniActivation::Activator> activator;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Select(bool running);
  core::ListenerId listener_ = 0;
};

class ContinueButton : public MenuButton {
 protected:
  void OnClick() override;
};

// The ceiling of the remaining time as the countdown shows it (5, 4, 3, 2, 1; 0 once over).
std::string CountdownText(float remaining);

}  // namespace GameFramework::SimpleGame
