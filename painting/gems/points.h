#pragma once
// The stored points of the run with their best value, and the combo counter
// that turns hits into points. Nothing in this game feeds the combo, so the
// points only change when a failed level resets them.

#include <memory>

#include "core/scene_singleton.h"
#include "core/template_event.h"
#include "engine/audio/audio_clip.h"

namespace painting {

class PlayerAccount;
class WorldManager;
class GameConfig;

class GamePointsManager : public SceneSingleton<GamePointsManager> {
 public:
  enum class EGamePointsType { Simple = 0, Combo = 1, Fever = 2, None = 3 };

  int ActualGamePoints() const;
  int BestGamePoints() const;
  void AddPoints(int addPoints, EGamePointsType pointsType);
  void OnLevelEnd(bool victory);

  TemplateEvent<int, EGamePointsType> OnGamePointsChangedEvent;

  void Start() override;

 protected:
  void OnAwake() override;

 private:
  PlayerAccount* _playerAccount = nullptr;
};

class ComboManager : public SceneSingleton<ComboManager> {
 public:
  std::shared_ptr<engine::AudioClip> comboArrowClip;
  float pitchStep = 0.3f;
  TemplateEvent<int> arrowComboEvent;

  int ComboArrows() const { return _comboArrows; }
  int ComboArrowsNum() const { return std::max(0, _comboArrows - 2); }
  float Delay() const;

  void OnGoodHit(bool isFire, bool wasFeverHit);
  void OnFeverFire() { PerformCombo(); }
  void PerformCombo();

 protected:
  void OnAwake() override;

 private:
  int _comboArrows = 0;
  float _lastCircleRemovedTime = 0;
};

}  // namespace painting
