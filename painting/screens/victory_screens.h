#pragma once
// The in-level screen with the skip button (rewarded video), the victory
// screen with the next-level button (interstitial break) and the rate
// listener that opens the five-star dialog at the configured levels.

#include <vector>

#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace painting {

class WorldManager;

class UVictory : public engine::Component {
 public:
  float GoToNextLevelDelay = 0.3f;
  float DisplayUIDelay = 1.0f;
  // Shown 1.5 s after the victory text.
  float ButtonDelay = 1.5f;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> restartButtonRoot;
  engine::Ref<engine::GameObject> panel;
  std::string victoryText = "Level {0} completed!";
  std::vector<engine::Ref<engine::GameObject>> deactivateOnVictory;
  engine::Ref<engine::GameObject> _nativeADs;

  void OnGameEndedEvent(bool victory);
  void DisplayVictory();
  void EnableGoToNextLevel() { _restartEnabled = true; }
  // Acts once per level however often it is tapped: one break offered, one load asked for.
  void NextLevel();
  void OnRestartSceneButtonClick() { NextLevel(); }
  bool restartEnabled() const { return _restartEnabled; }
  bool nextLevelTaken() const { return nextLevelTaken_; }

  void Start() override;

 private:
  void GoToNextLevel();
  bool _restartEnabled = false;
  bool nextLevelTaken_ = false;
  engine::Ref<WorldManager> _worldManager;
};

class UGameScreen : public engine::Component {
 public:
  float skipButtonActivationDelay = 25;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::GameObject> root;

  void OnSkipButtonClick();
  void ActivateSkipButton();
  void OnGameWin(bool victory);
  void OnRewardedAdClosed(bool shouldReward);
  void DisableSkipButton() {}
  bool canUseSkipButton() const { return _canUseSkipButton; }

  void Start() override;

 private:
  bool _canUseSkipButton = true;
  bool _rvImpressionSent = false;
};

class URate : public engine::Component {
 public:
  static constexpr float kOutOfView = 5000;
  engine::Ref<engine::GameObject> _nativeAds;
  engine::Ref<engine::GameObject> androidRatePopup;

  void OnLevelEndEvent(bool victory);
  void RateButtonClick();
  void DisplayAndroidRatePopup();

  void Start() override;
};

}  // namespace painting
