/*
 * Draws season progress as two rows of parts, one empty and one filled, built under separate
 * parents with the same padding and spacing so that they line up. Loading and season events
 * rebuild the rows, while a stage win adds one filled part and animates it. Part widths come from
 * geometry_, so the stage count must be set before parts are made. fillRun_ numbers the
 * animations: raising it makes a running Fill stop at its next frame.
 */
#include "race/screens/progress_bar_script.h"

#include <algorithm>

#include "core/numeric.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "race/run_s2_game_manager.h"
#include "race/season_manager.h"

namespace race::GameUI {

void ProgressBarScript::Awake() {
  if (engine::RectTransform* p = filledBarParent.get()) _filledProgressBarLayout = p->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
  if (engine::RectTransform* p = emptyBarParent.get()) _emptyProgressBarLayout = p->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
}

void ProgressBarScript::Start() {
  // Looks the layouts up again, so parents assigned after the first Awake count too.
  Awake();
  if (engine::Image* bg = progressBarBg.get()) _totalBarWidth = bg->rectTransform().rect().width;
  RunS2GameManager::LoadingFinishedEvent.AddListener(this, &ProgressBarScript::OnGameLoaded);
  SeasonManager& seasons = SeasonManager::Instance();
  seasons.OnSeasonCompleted.AddListener(this, &ProgressBarScript::OnSeasonCompleted);
  seasons.OnSeasonFailed.AddListener(this, &ProgressBarScript::OnSeasonFailed);
  seasons.OnStageCompleted.AddListener(this, &ProgressBarScript::OnStageCompleted);
  subscribed_ = true;
}

void ProgressBarScript::OnDestroy() {
  // The listeners exist once Start has run; without it there is nothing to take off.
  if (!subscribed_) return;
  RunS2GameManager::LoadingFinishedEvent.RemoveListener(this, &ProgressBarScript::OnGameLoaded);
  SeasonManager& seasons = SeasonManager::Instance();
  seasons.OnSeasonCompleted.RemoveListener(this, &ProgressBarScript::OnSeasonCompleted);
  seasons.OnSeasonFailed.RemoveListener(this, &ProgressBarScript::OnSeasonFailed);
  seasons.OnStageCompleted.RemoveListener(this, &ProgressBarScript::OnStageCompleted);
}

void ProgressBarScript::OnGameLoaded() {
  SeasonManager& seasons = SeasonManager::Instance();
  // The stage count goes first: it sets the part width and the cap that the completed count is
  // held to.
  SetStageCountInSeason(seasons.StageCountInCurrentSeason());
  SetCompletedLevelCount(seasons.CurrentStage());
  UpdateSeasonTexts();
}

void ProgressBarScript::OnSeasonCompleted(int) { OnGameLoaded(); }
void ProgressBarScript::OnStageCompleted(int) { IncreaseCompletedStageCount(); }
void ProgressBarScript::OnSeasonFailed(int) { ClearAllBars(); }

void ProgressBarScript::ApplyGeometry() {
  if (!_filledProgressBarLayout || !_emptyProgressBarLayout) Awake();
  geometry_ = ComputeBarGeometry(_totalBarWidth, _stageCountInSeason);
  for (engine::HorizontalLayoutGroup* layout : {_filledProgressBarLayout.get(), _emptyProgressBarLayout.get()}) {
    if (!layout) continue;
    engine::RectOffset padding;
    padding.left = geometry_.leftPadding;
    layout->SetPadding(padding);
    layout->SetSpacing(geometry_.gap);
  }
}

void ProgressBarScript::SetStageCountInSeason(int value) {
  if (value == _stageCountInSeason) return;
  _stageCountInSeason = std::max(value, 0);
  ApplyGeometry();
  // Read before ClearAllBars, which empties _activeBars. The parts are rebuilt because each took
  // its width from the old geometry_ when it was made.
  const int filled = filledPartCount();
  ClearAllBars();
  for (int i = 0; i < filled; ++i) CreateNewBarPart(true).SetFillAmount(1);
}

void ProgressBarScript::SetCompletedLevelCount(int value) {
  ++fillRun_;  // stops a running fill
  _completedLevelCount = value;
  ClearAllBars();
  // With 3 stages a value of 5 fills 3 parts, though _completedLevelCount keeps the 5.
  for (int i = 0; i < std::min(value, _stageCountInSeason); ++i) CreateNewBarPart(true).SetFillAmount(1);
}

void ProgressBarScript::ClearAllBars() {
  fillAnimRunning_ = false;
  // Stops a running Fill before its part is destroyed below.
  ++fillRun_;
  for (engine::RectTransform* parent : {emptyBarParent.get(), filledBarParent.get()}) {
    if (!parent) continue;
    engine::GameObject& go = parent->gameObject();
    // Last to first, since destroying a child at once shifts the indexes of those after it.
    for (int i = go.ChildCount() - 1; i >= 0; --i) engine::DestroyImmediate(go.ChildAt(i));
  }
  _activeBars.clear();
  _activeEmptyBars.clear();
  // The empty row is put back at full length; filled parts are left to the caller.
  for (int i = 0; i < _stageCountInSeason; ++i) CreateNewBarPart(false).SetFillAmount(1);
  UpdateSeasonTexts();
}

engine::Image& ProgressBarScript::CreateNewBarPart(bool filledBar) {
  engine::RectTransform* parent = filledBar ? filledBarParent.get() : emptyBarParent.get();
  engine::RectTransform& rect =
      parent ? engine::CreateUiObject("ProgressBarPart" + std::to_string(_activeBars.size()), *parent)
             : engine::CreateUiObject("ProgressBarPart" + std::to_string(_activeBars.size()), transform());
  rect.SetPivot({1, 0.5f});
  rect.SetAnchorMin({0, 0.5f});
  rect.SetAnchorMax({0, 0.5f});
  const float height = parent ? parent->rect().height : 20;
  rect.SetSizeDelta({geometry_.barWidth, height});
  engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetSprite(progressBarPartSprite);
  image.SetColor(filledBar ? kFilledColor : kEmptyColor);
  // The filled type lets SetFillAmount reveal the part from its left edge: 0 hides it and 1 shows
  // it whole.
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  image.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
  image.SetRaycastTarget(false);
  (filledBar ? _activeBars : _activeEmptyBars).push_back(engine::Ref<engine::Image>(&image));
  return image;
}

void ProgressBarScript::IncreaseCompletedStageCount() {
  // A bar holds its season's parts; a win past them (a season about to close) only replays the last.
  engine::Image& part = CreateNewBarPart(true);
  part.SetFillAmount(0);
  ++_completedLevelCount;
  // Raised here, before the first frame of Fill, so FillAnimRunning is already true when this
  // method returns.
  fillAnimRunning_ = true;
  StartCoroutine(Fill(engine::Ref<engine::Image>(&part)));
}

engine::Routine ProgressBarScript::Fill(engine::Ref<engine::Image> part) {
  const int run = ++fillRun_;
  // A speed of 2 gives a span of 0.5 seconds, at whose end the curve is read at 2 * 0.5 = 1. The
  // floor of 0.01 keeps a zero speed from dividing by zero.
  const float span = 1.0f / std::max(barFillSpeed, 0.01f);
  float elapsed = 0;
  for (;;) {
    co_await engine::NextFrame();
    // A newer fill or a clear has taken over, so this one ends without touching the flag or
    // calling onFillAnimCompleted.
    if (run != fillRun_) co_return;
    elapsed = std::min(elapsed + engine::Time::deltaTime(), span);
    if (engine::Image* image = part.get()) image->SetFillAmount(fillBarAnimationCurve.Evaluate(barFillSpeed * elapsed));
    if (elapsed >= span) break;
  }
  // Lowered before the callback, which may ask FillAnimRunning or start another fill.
  fillAnimRunning_ = false;
  if (onFillAnimCompleted) onFillAnimCompleted();
}

void ProgressBarScript::UpdateSeasonTexts() {
  const int season = SeasonManager::Instance().CurrentSeason();
  if (engine::Text* t = currentLevelText.get()) t->SetText(std::to_string(season));
  if (engine::Text* t = nextLevelText.get()) t->SetText(std::to_string(core::SaturatingAdd(season, 1)));
}

float ProgressBarScript::GetCurrentBarPosition() const {
  const float left = -_totalBarWidth * 0.5f + static_cast<float>(geometry_.leftPadding);
  // Width 600, 3 stages, 2 filled: left is -300 + 22 = -278, then two parts of 165, one gap of 30
  // and half a gap of 15 give 97. The cap keeps parts beyond the stage count from moving the
  // marker off the bar.
  const int filled = std::min(filledPartCount(), std::max(_stageCountInSeason, 1));
  if (filled == 0) return left;
  return left + static_cast<float>(filled) * geometry_.barWidth + static_cast<float>(filled - 1) * geometry_.gap +
         geometry_.gap * 0.5f;
}

}  // namespace race::GameUI
