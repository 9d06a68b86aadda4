/*
 * Turns runs of good hits into points and keeps the current and best totals in the player account.
 * ComboManager counts hits in a row, prices a hit by that count and the level, and hands the
 * result to GamePointsManager::AddPoints, which stores it and tells listeners. Losing a level
 * zeroes the current total and leaves the best one; winning carries both on.
 */
#include "painting/gems/points.h"

#include "painting/flow/game_sound.h"
#include "core/numeric.h"
#include "engine/audio/audio_source.h"
#include "engine/time/time.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"

namespace painting {

void GamePointsManager::OnAwake() { _playerAccount = PlayerAccount::GetOrCreateInstance(); }

void GamePointsManager::Start() {
  if (WorldManager::HasInstance())
    WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &GamePointsManager::OnLevelEnd);
}

int GamePointsManager::ActualGamePoints() const { return _playerAccount ? _playerAccount->ActualGamePoints.Value() : 0; }
int GamePointsManager::BestGamePoints() const { return _playerAccount ? _playerAccount->BestGamePoints.Value() : 0; }

void GamePointsManager::AddPoints(int addPoints, EGamePointsType pointsType) {
  if (!_playerAccount) return;
  // The sum saturates, so a huge total stays at the limit instead of wrapping; the best total is
  // raised only when the new sum passes it.
  const int now = core::SaturatingAdd(ActualGamePoints(), addPoints);
  _playerAccount->ActualGamePoints.SetValue(now);
  if (_playerAccount->BestGamePoints.Value() < now) _playerAccount->BestGamePoints.SetValue(now);
  OnGamePointsChangedEvent.Invoke(addPoints, pointsType);
}

void GamePointsManager::OnLevelEnd(bool victory) {
  if (victory || !_playerAccount) return;
  _playerAccount->ActualGamePoints.SetValue(0);
  OnGamePointsChangedEvent.Invoke(0, EGamePointsType::None);
}

void ComboManager::OnAwake() {
  _comboArrows = 0;
  _lastCircleRemovedTime = engine::Time::realtimeSinceStartup();
}

float ComboManager::Delay() const { return engine::Time::realtimeSinceStartup() - _lastCircleRemovedTime; }

void ComboManager::OnGoodHit(bool isFire, bool wasFeverHit) {
  _lastCircleRemovedTime = engine::Time::realtimeSinceStartup();
  int base = 1;
  auto kind = GamePointsManager::EGamePointsType::Simple;
  if (isFire) {
    _comboArrows = 0;
    base = 10;
    kind = GamePointsManager::EGamePointsType::Fever;
  } else {
    _comboArrows = core::SaturatingAdd(_comboArrows, 1);
    if (_comboArrows >= 3) {
      if (comboArrowClip)
        if (engine::AudioSource* s = PlayGameSound(comboArrowClip).get())
          s->SetPitch(s->pitch() + pitchStep * static_cast<float>(_comboArrows));
      // From the third hit on, the price is the count less one: a fourth hit in a row pays 3, and
      // with CurrentLevel at 4 that becomes 3 * (4 + 1) = 15 points.
      base = _comboArrows - 1;
      kind = GamePointsManager::EGamePointsType::Combo;
    }
  }
  // A fever hit outranks both prices above, yet the count they left behind still stands.
  if (wasFeverHit) {
    base = 20;
    kind = GamePointsManager::EGamePointsType::Fever;
  }
  const int level = WorldManager::HasInstance() ? WorldManager::GetInstance()->CurrentLevel() : 0;
  if (GamePointsManager::HasInstance()) GamePointsManager::GetInstance()->AddPoints(core::SaturatingMul(base, core::SaturatingAdd(level, 1)), kind);
}

void ComboManager::PerformCombo() {
  const bool ended = WorldManager::HasInstance() && WorldManager::GetInstance()->IsGameEnded();
  if (_comboArrows > 0 && !ended) {
    // Listeners run before the count is cleared, so ComboArrows() still gives them the finished
    // run.
    arrowComboEvent.Invoke(_comboArrows);
    _comboArrows = 0;
  }
}

}  // namespace painting
