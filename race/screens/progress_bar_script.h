#pragma once
// The season bar: one part per race a season needs, filled for the races
// already won; a new win fills its part with an animation.

#include <functional>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "race/screens/screen_rules.h"

namespace race::GameUI {

class ProgressBarScript : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::RectTransform> emptyBarParent;
  engine::Ref<engine::RectTransform> filledBarParent;
  engine::Ref<engine::Image> progressBarBg;
  engine::SpritePtr progressBarPartSprite;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> nextLevelText;
  std::function<void()> onFillAnimCompleted;
  float barFillSpeed = 1;
  engine::AnimationCurve fillBarAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  static inline const engine::Color kFilledColor{253 / 255.0f, 152 / 255.0f, 39 / 255.0f, 1};
  static inline const engine::Color kEmptyColor{161 / 255.0f, 191 / 255.0f, 208 / 255.0f, 1};

  void SetStageCountInSeason(int value);
  void SetCompletedLevelCount(int value);
  void IncreaseCompletedStageCount();
  void ClearAllBars();
  void UpdateSeasonTexts();
  engine::Image& CreateNewBarPart(bool filledBar);
  // Where the stage marker stands, along the bar from its centre: just right
  // of the last filled part, or at the first part when none is filled.
  float GetCurrentBarPosition() const;
  bool FillAnimRunning() const { return fillAnimRunning_; }

  int stageCountInSeason() const { return _stageCountInSeason; }
  int completedLevelCount() const { return _completedLevelCount; }
  const BarGeometry& geometry() const { return geometry_; }
  int filledPartCount() const { return static_cast<int>(_activeBars.size()); }
  int emptyPartCount() const { return static_cast<int>(_activeEmptyBars.size()); }
  const std::vector<engine::Ref<engine::Image>>& filledParts() const { return _activeBars; }

  void OnGameLoaded();
  void OnSeasonCompleted(int season);
  void OnStageCompleted(int stage);
  void OnSeasonFailed(int season);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Fill(engine::Ref<engine::Image> part);
  void ApplyGeometry();

  int _stageCountInSeason = 0;
  int _completedLevelCount = 0;
  engine::Ref<engine::HorizontalLayoutGroup> _filledProgressBarLayout, _emptyProgressBarLayout;
  std::vector<engine::Ref<engine::Image>> _activeBars, _activeEmptyBars;
  float _totalBarWidth = 0;
  BarGeometry geometry_;
  bool fillAnimRunning_ = false;
  int fillRun_ = 0;
  bool subscribed_ = false;
};

}  // namespace race::GameUI
