/*
 * Drives what follows the end of a level: the victory panel, the skip button, the rating request
 * and the move to the next level. Three components listen to the same OnLevelEndEvent and react
 * independently, so none may count on another having run first. A victory shows its panel at once,
 * then brings in text and buttons through delayed calls. A rewarded video that pays out wins the
 * level through WorldManager.
 */
#include "painting/screens/victory_screens.h"

#include "core/extensions/routine_extensions.h"
#include "engine/log/log.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"
#include "shell/ads_all.h"
#include "shell/my_rate.h"
#include "shell/my_tip_view.h"
#include "shell/shell_settings.h"

namespace painting {

namespace {

// A missing manager or theme counts as no animation, so the victory text then appears without
// DisplayUIDelay.
bool VictoryColorAnimation() {
  if (!DataManager::HasInstance()) return false;
  const auto& theme = DataManager::GetInstance()->CurrentTheme();
  return theme && theme->VictoryColorAnimation;
}

// Replaces only the first "{0}": "Level {0}" with 7 gives "Level 7", and a pattern without the
// mark comes back unchanged. The pattern is taken by value because it is edited in place.
std::string FormatLevel(std::string pattern, int level) {
  if (const size_t at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(level));
  return pattern;
}

}  // namespace

void UVictory::Start() {
  _worldManager = WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr;
  if (_worldManager) _worldManager->OnLevelEndEvent.AddListener(this, &UVictory::OnGameEndedEvent);
}

void UVictory::OnGameEndedEvent(bool victory) {
  engine::Log::Info(std::string("CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC==") + (victory ? "True" : "False"));
  // A loss switches off this component's whole object, and nothing below runs.
  if (!victory) {
    gameObject().SetActive(false);
    return;
  }
  if (panel) panel->SetActive(true);
  if (_nativeADs) _nativeADs->SetActive(true);
  for (const auto& o : deactivateOnVictory)
    if (o) o->SetActive(false);
  Extensions::Invoke(*this, 0.0f, [this] { EnableGoToNextLevel(); });
  if (VictoryColorAnimation())
    Extensions::Invoke(*this, DisplayUIDelay, [this] { DisplayVictory(); });
  else
    DisplayVictory();
}

void UVictory::DisplayVictory() {
  Extensions::Invoke(*this, ButtonDelay, [this] {
    if (restartButtonRoot) restartButtonRoot->SetActive(true);
  });
  // Falls back to 1 without a manager, so the text can still be filled in.
  const int level = _worldManager ? _worldManager->LevelInfo().NumHuman : 1;
  if (text) text->SetText(FormatLevel(victoryText, level));
  Extensions::Invoke(*this, GoToNextLevelDelay, [this] { EnableGoToNextLevel(); });
}

void UVictory::NextLevel() {
  // EnableGoToNextLevel is scheduled twice on a victory, so _restartEnabled alone could not be
  // relied on to stop a second tap; nextLevelTaken_ is set once and refuses it.
  if (!_restartEnabled || nextLevelTaken_) return;
  nextLevelTaken_ = true;
  _restartEnabled = false;
  GoToNextLevel();
}

void UVictory::GoToNextLevel() {
  // The interstitial is asked for before the scene changes, and its outcome is not checked, so a
  // missing ad service does not keep the player from the next level.
  if (AdsAll* ads = AdsAll::Instance()) ads->ShowInterstitial();
  if (_worldManager) _worldManager->LoadNextScene();
}

void UGameScreen::Start() {
  if (skipButton) skipButton->SetActive(_canUseSkipButton);
  if (WorldManager::HasInstance()) WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &UGameScreen::OnGameWin);
}

void UGameScreen::ActivateSkipButton() {
  // Keeps the button hidden when a video closes without a reward after the level has already
  // ended.
  if (!_canUseSkipButton) return;
  if (skipButton) skipButton->SetActive(true);
  _rvImpressionSent = true;
}

void UGameScreen::OnSkipButtonClick() {
  // Once the level has ended a video would only pay a reward that ends nothing.
  if (!_canUseSkipButton) return;
  AdsAll* ads = AdsAll::Instance();
  if (ads && ads->CheckVideoAvailable())
    ads->ShowVideo();
  else
    MyTipView::ShowTips("No Video available!", 2);
}

// Ignores its argument: a loss retires the skip button just as a win does.
void UGameScreen::OnGameWin(bool) {
  _canUseSkipButton = false;
  if (skipButton) skipButton->SetActive(false);
}

void UGameScreen::OnRewardedAdClosed(bool shouldReward) {
  engine::Log::Info(std::string("UGameScreen:: OnRewardedAdClosed: ") + (shouldReward ? "True" : "False"));
  if (shouldReward) {
    if (WorldManager::HasInstance()) WorldManager::GetInstance()->WinGame();
    // Set here as well as in OnGameWin, so that the skip is used up even when there is no
    // WorldManager to end the level.
    _canUseSkipButton = false;
  } else {
    ActivateSkipButton();
  }
}

void URate::Start() {
  if (WorldManager::HasInstance()) WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &URate::OnLevelEndEvent);
}

void URate::OnLevelEndEvent(bool victory) {
  if (!victory) return;
  const int level = PlayerAccount::GetOrCreateInstance()->CurrentLevel.Value();
  // Without a configuration the same test runs with the two limits given here.
  const bool rate = GameConfig::HasInstance() ? GameConfig::GetInstance()->IsRatePopupLevel(level)
                                              : GameConfig::IsRatePopupLevel(level, 10, 30);
  if (rate) {
    engine::Log::Info("Request review");
    if (MyRate* dialog = MyRate::GetInstance()) dialog->Show();
  }
  if (_nativeAds) {
    engine::Transform& t = _nativeAds->transform();
    engine::Vector3 p = t.localPosition();
    // The ad object is moved aside rather than deactivated while a rating is asked for, and put
    // back at 0 on other victories.
    p.x = rate ? kOutOfView : 0;
    t.SetLocalPosition(p);
  }
}

void URate::RateButtonClick() {
  engine::Services::urls().Open(shell::StoreDetailsAddress());
  if (androidRatePopup) androidRatePopup->SetActive(false);
}

void URate::DisplayAndroidRatePopup() {
  if (androidRatePopup) androidRatePopup->SetActive(true);
}

}  // namespace painting
