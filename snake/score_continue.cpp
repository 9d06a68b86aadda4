/*
 * Keeps the play's score and the stored best score and money, and decides whether a finished play
 * may go on. A game over is confirmed at once or starts a countdown; a request during it leads to
 * a free continue or a video, while running out of time or a failed video confirms the game over.
 * The managers write a new value before invoking its static event, and the displays read it back
 * when they hear of it.
 */
#include "snake/score_continue.h"

#include <algorithm>
#include <cmath>

#include "core/activation/activator.h"
#include "core/data_storage.h"
#include "core/numeric.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "shell/ads_all.h"
#include "shell/ads_manager.h"

namespace GameFramework::SimpleGame {

// ---- score ----

// No play scores below 0: a stored best below it would be "beaten" by the 0
// every play starts with. It reads as none, and stays stored until a play
// beats it; each play's load says so once (the best is read at every point).
int ScoreManager::BestScore() { return std::max(DataStorage().GetValue(bestScore_saveKey, 0), 0); }

// Only a strictly higher score is a new best. It is stored before its event because
// BestScoreCounter reads it back from the store.
void ScoreManager::SetScore(int value) {
  score = value;
  if (BestScore() < score) {
    DataStorage().SetValue(bestScore_saveKey, score);
    onBestScoreChange.Invoke();
    highScoreBeaten = true;
  }
  onScoreChange.Invoke();
}

void ScoreManager::AddScore(int v) { SetScore(core::SaturatingAdd(score, v)); }

void ScoreManager::OnLoadGame() {
  if (!IsTheInstance()) return;
  if (const int stored = DataStorage().GetValue(bestScore_saveKey, 0); stored < 0)
    engine::Log::Warning(std::string("ScoreManager: the stored \"") + bestScore_saveKey + "\" of " +
                         std::to_string(stored) + " is not a score; read as 0");
  // BestScore() is never below 0, so this reset cannot count as a new best.
  SetScore(0);
  highScoreBeaten = false;
}

// ---- money ----

int MoneyManager::Money() { return DataStorage().GetValue(money_saveKey, 0); }

void MoneyManager::SetMoney(int value) {
  DataStorage().SetValue(money_saveKey, value);
  onMoneyChange.Invoke();
}

void MoneyManager::AddMoney(int v) { SetMoney(core::SaturatingAdd(Money(), v)); }

void MoneyManager::Awake() { core::ClaimStaticInstance(instance, *this); }
void MoneyManager::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

// ---- continue ----

bool ContinueManager::CanContinue() {
  if (!UniAds::AdsManager::Instance()) return true;
  const AdsAll* ads = AdsAll::Instance();
  return ads && ads->CheckVideoAvailable();
}

void ContinueManager::SetCountdown(bool running) {
  continueCountdownInProgress = running;
  onContinueCountdownToggle.Invoke(running);
}

void ContinueManager::OnGameOver() {
  if (!IsTheInstance()) return;
  waitingForReward = false;
  // With a maximum of 1, the first game over tests 0 >= 1 and may offer a continue; after one
  // continue, 1 >= 1 confirms at once.
  if (!CanContinue() || continueUsedThisPlay >= maxContinueByPlay) {
    OnGameOverConfirmed();
    return;
  }
  continueCountdownRemainingTime = continueCountdownDuration;
  SetCountdown(true);
}

void ContinueManager::Update() {
  if (!continueCountdownInProgress) return;
  continueCountdownRemainingTime -= engine::Time::deltaTime();
  if (continueCountdownRemainingTime <= 0) {
    SetCountdown(false);
    OnGameOverConfirmed();
  }
}

// A second press does nothing, as the countdown no longer runs. It is stopped before the video is
// shown, or it could run out meanwhile and confirm the game over.
void ContinueManager::AskForContinue() {
  if (!continueCountdownInProgress) return;
  SetCountdown(false);
  // Must be set before Continue(), which would refuse now that the countdown flag is cleared.
  waitingForReward = true;
  if (!UniAds::AdsManager::Instance()) {
    Continue();
    return;
  }
  if (AdsAll* ads = AdsAll::Instance()) ads->ShowVideo();
}

void ContinueManager::Continue() {
  Game* game = Game::Instance();
  if (!game || !game->IsGameOver() || !(continueCountdownInProgress || waitingForReward)) {
    engine::Log::Warning("ContinueManager: no play is waiting for a continue; ignored");
    return;
  }
  waitingForReward = false;
  continueCountdownInProgress = false;
  continueUsedThisPlay = core::SaturatingAdd(continueUsedThisPlay, 1);
  // After AskForContinue this is the second false that listeners receive, so they must tolerate a
  // repeat.
  onContinueCountdownToggle.Invoke(false);
  game->CancelGameOver();
  engine::Log::Info("Continue");
  onContinue.Invoke();
}

void ContinueManager::OnRewardedAdEnd(bool success) {
  // A reward still has to pass the checks in Continue(); a failed video does not reopen the
  // countdown.
  if (success) {
    Continue();
    return;
  }
  waitingForReward = false;
  OnGameOverConfirmed();
}

void ContinueManager::StopCountdown() {
  if (continueCountdownInProgress) SetCountdown(false);
}

void ContinueManager::OnLoadGame() {
  if (!IsTheInstance()) return;
  // A countdown left from the last play is dropped without confirming its game over.
  if (continueCountdownInProgress) SetCountdown(false);
  waitingForReward = false;
  continueUsedThisPlay = 0;
}

void ContinueManager::OnLoadGameEnd() {
  if (!IsTheInstance()) return;
  waitingForReward = false;
  // OnLoadGame stops an older countdown, so one running here started after it.
  if (continueCountdownInProgress) {
    SetCountdown(false);
    OnGameOverConfirmed();
  }
}

// ---- displays ----

std::string CountdownText(float remaining) {
  // Rounding up keeps 1 on show until the time is gone: 4.2 gives 5 and 0.1 gives 1. Update can
  // leave a time below 0, hence the floor.
  const int whole = static_cast<int>(std::ceil(remaining));
  return std::to_string(whole < 0 ? 0 : whole);
}

void ScoreCounter::Awake() {
  // The event is static and outlives this component, so OnDestroy has to remove the listener.
  listener_ = ScoreManager::onScoreChange.AddListener(this, &ScoreCounter::Refresh);
}
void ScoreCounter::OnDestroy() { ScoreManager::onScoreChange.RemoveListener(listener_); }

void ScoreCounter::Refresh() {
  engine::Text* text = textComponent.get();
  if (!text) return;
  const ScoreManager* score = ScoreManager::Instance();
  const int value = score ? score->Score() : 0;
  const bool hide = value <= 0 && hideZeroScore;
  text->SetEnabled(!hide);
  if (!hide) text->SetText(std::to_string(value));
}

void BestScoreCounter::Start() {
  // Until this is set OnEnable skips its refresh, so the first reading is the one below.
  started = true;
  listener_ = ScoreManager::onBestScoreChange.AddListener(this, &BestScoreCounter::Refresh);
  Refresh();
}
void BestScoreCounter::OnDestroy() { ScoreManager::onBestScoreChange.RemoveListener(listener_); }

void BestScoreCounter::Refresh() {
  if (engine::Text* text = textComponent.get()) text->SetText("BEST " + std::to_string(ScoreManager::BestScore()));
}

void MoneyCounter::Awake() { listener_ = MoneyManager::onMoneyChange.AddListener(this, &MoneyCounter::Refresh); }
void MoneyCounter::OnDestroy() { MoneyManager::onMoneyChange.RemoveListener(listener_); }
void MoneyCounter::Refresh() {
  if (engine::Text* text = textComponent.get()) text->SetText(std::to_string(MoneyManager::Money()));
}

void CountdownCounter::Update() {
  const ContinueManager* c = ContinueManager::Instance();
  if (engine::Text* text = textComponent.get(); text && c) text->SetText(CountdownText(c->CountdownRemainingTime()));
}

// Runs at Start and on enabling only; a first best score made in between shows at the next
// enabling.
void ActivateOnlyWhenHaveABestScore::Apply() {
  if (engine::GameObject* root = activationRoot.get()) root->SetActive(ScoreManager::BestScore() > 0);
}

void ActivatorController_Continue::Awake() {
  listener_ = ContinueManager::onContinueCountdownToggle.AddListener(this, &ActivatorController_Continue::Select);
  Select(false);
}
void ActivatorController_Continue::OnDestroy() { ContinueManager::onContinueCountdownToggle.RemoveListener(listener_); }
void ActivatorController_Continue::Select(bool running) {
  if (UniActivation::Activator* a = activator.get()) a->SetSelectedIndex(running ? 1 : 0);
}

void ContinueButton::OnClick() {
  if (ContinueManager* c = ContinueManager::Instance()) c->AskForContinue();
}

}  // namespace GameFramework::SimpleGame
