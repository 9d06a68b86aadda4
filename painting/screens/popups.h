#pragma once
// The settings pop-up (sound, vibration, dark mode, themes) and the theme
// selection pop-up, on an animated pop-up base whose close controls wait
// for the show animation to finish.

#include <memory>
#include <vector>

#include "core/template_event.h"
#include "engine/object/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "painting/themes/theme_data.h"

class UToggleButton;

namespace painting {

class PlayerAccount;

class UAnimatedPopup : public engine::Component {
 public:
  // Length of the show animation; its end lets the close controls act.
  static constexpr float kShowTime = 0.25f;
  std::vector<engine::Ref<engine::Button>> closePopupButton;
  // What shows and hides; the component itself stays on an active holder.
  engine::Ref<engine::GameObject> panel;

  bool IsDisplaying() const { return _isDisplaying; }
  bool IsShown() const { return panel && panel->activeSelf(); }
  void ClosePopup();
  virtual void Display(bool isOn);
  void Animator_OnPopupDisplayAnimationFinished() { _isDisplaying = true; }

  void Start() override;

 protected:
  virtual void OnStart() {}
  virtual void OnClosePopup() {}
  void BaseDisplay(bool isOn);
  bool _isDisplaying = false;
};

class USelectThemeButton : public engine::Component {
 public:
  std::shared_ptr<ThemeData> targetTheme;
  engine::Ref<engine::Image> mainImage;
  engine::Ref<engine::GameObject> selectedImage;
  // The main image's tint when selected and when not.
  engine::Color selectedTint{0.95f, 0.33f, 0.48f, 1};
  engine::Color normalTint{0.18f, 0.23f, 0.32f, 1};
  TemplateEvent<std::shared_ptr<ThemeData>> onThemeSelectedEvent;

  void OnButtonClick() { onThemeSelectedEvent.Invoke(targetTheme); }
  void UpdateState(bool isSelected);
  void Awake() override;
};

class UThemesScreen : public UAnimatedPopup {
 public:
  std::shared_ptr<ThemeData> SelectedTheme;
  std::vector<engine::Ref<USelectThemeButton>> selectThemeButtons;

  void OnThemeSelected(std::shared_ptr<ThemeData> theme);
  void UpdateUI();
  void Display(bool isOn) override;

 protected:
  void OnStart() override;
  void OnClosePopup() override {}
};

class USettings : public engine::Component {
 public:
  engine::Ref<engine::GameObject> themesAttentionMarker;
  engine::Ref<engine::GameObject> restorePurchasesRoot;
  engine::Ref<engine::GameObject> removeAdsRoot;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> themesButton;
  engine::Ref<UToggleButton> sfxButton;
  engine::Ref<UToggleButton> vibroButton;
  engine::Ref<UToggleButton> darkModeButton;
  engine::Ref<UAnimatedPopup> settingsPopup;
  engine::Ref<UAnimatedPopup> themesPopup;

  void OpenSettingsPopup();
  void OnThemeButtonClick();
  void UpdateUI(bool display);
  void OnMovementStarted() {}

  void Start() override;

 private:
  PlayerAccount* _playerAccount = nullptr;
  bool wiring_ = false;
};

}  // namespace painting
