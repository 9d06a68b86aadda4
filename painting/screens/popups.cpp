/*
 * Runs the pop-ups through one shared show and hide path, BaseDisplay, which also controls when
 * closing is allowed through _isDisplaying. The theme screen builds on it but may load a newly
 * chosen theme instead of hiding. The settings component copies the account into its toggles once
 * at the start, then writes the toggles back whenever one of them changes.
 */
#include "painting/screens/popups.h"

#include "core/components/ui_components.h"
#include "engine/anim/tween.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/player_account.h"

namespace painting {

// Derived pop-ups put their own setup in OnStart; one that overrides Start instead would lose the
// close buttons unless it calls this.
void UAnimatedPopup::Start() {
  for (const auto& b : closePopupButton)
    if (b)
      b->onClick.AddListener([self = engine::Ref<UAnimatedPopup>(this)] {
        if (UAnimatedPopup* p = self.get()) p->ClosePopup();
      });
  OnStart();
}

void UAnimatedPopup::BaseDisplay(bool isOn) {
  // Cleared on showing as well as hiding, so ClosePopup does nothing until something sets the flag
  // again.
  _isDisplaying = false;
  if (!panel) return;
  panel->SetActive(isOn);
  if (!isOn) return;
  engine::Transform& t = panel->transform();
  // Reopening during the 0.25 s animation would otherwise leave two tweens driving the same scale.
  engine::Tween::Kill(&t);
  t.SetLocalScale({0.85f, 0.85f, 1});
  // The completion callback sets _isDisplaying, and that is what lets ClosePopup act on this base
  // class.
  engine::Tween::Scale(t, {1, 1, 1}, kShowTime)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<UAnimatedPopup>(this)] {
        if (UAnimatedPopup* p = self.get()) p->Animator_OnPopupDisplayAnimationFinished();
      });
}

void UAnimatedPopup::Display(bool isOn) { BaseDisplay(isOn); }

void UAnimatedPopup::ClosePopup() {
  // A close tap while the show animation runs is ignored.
  if (!_isDisplaying) return;
  // A virtual call, so a derived pop-up may do something other than hide; OnClosePopup follows in
  // either case.
  Display(false);
  OnClosePopup();
}

void USelectThemeButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.AddListener([self = engine::Ref<USelectThemeButton>(this)] {
      if (USelectThemeButton* b = self.get()) b->OnButtonClick();
    });
}

void USelectThemeButton::UpdateState(bool isSelected) {
  if (selectedImage) selectedImage->SetActive(isSelected);
  if (mainImage) mainImage->SetColor(isSelected ? selectedTint : normalTint);
}

void UThemesScreen::OnStart() {
  for (const auto& b : selectThemeButtons)
    if (b) b->onThemeSelectedEvent.AddListener(this, &UThemesScreen::OnThemeSelected);
  if (DataManager::HasInstance()) SelectedTheme = DataManager::GetInstance()->CurrentTheme();
  UpdateUI();
}

void UThemesScreen::UpdateUI() {
  // Compares pointers, not contents, so a button is marked only if it holds the very same theme
  // object.
  for (const auto& b : selectThemeButtons)
    if (b) b->UpdateState(b->targetTheme == SelectedTheme);
}

// The highlight moves before anything is loaded. A theme that differs from the current one is
// loaded; picking the current one again simply closes the screen.
void UThemesScreen::OnThemeSelected(std::shared_ptr<ThemeData> theme) {
  SelectedTheme = std::move(theme);
  UpdateUI();
  DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
  if (data && SelectedTheme && SelectedTheme != data->CurrentTheme())
    data->LoadTheme(SelectedTheme);
  else
    BaseDisplay(false);
}

void UThemesScreen::Display(bool isOn) {
  DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
  // Closing with a different theme selected loads that theme and returns early, leaving the panel
  // and _isDisplaying untouched.
  if (!isOn && data && SelectedTheme && SelectedTheme != data->CurrentTheme()) {
    data->LoadTheme(SelectedTheme);
    return;
  }
  BaseDisplay(isOn);
  // Replaces the false set by BaseDisplay, so this screen can be closed as soon as it opens,
  // without waiting for the animation.
  _isDisplaying = isOn;
}

void USettings::Start() {
  _playerAccount = PlayerAccount::GetOrCreateInstance();
  if (settingsButton)
    settingsButton->onClick.AddListener([self = engine::Ref<USettings>(this)] {
      if (USettings* s = self.get()) s->OpenSettingsPopup();
    });
  if (settingsPopup) settingsPopup->Display(false);
  wiring_ = true;
  // The toggles are filled before their listeners are attached. UpdateUI saves all three at once,
  // so a change reported after only the first was filled would overwrite the other two settings
  // with unloaded values.
  if (sfxButton) sfxButton->SetIsOn(_playerAccount->IsSfxOn.Value());
  if (vibroButton) vibroButton->SetIsOn(_playerAccount->IsVibroOn.Value());
  if (darkModeButton) darkModeButton->SetIsOn(_playerAccount->IsDarkModeOn.Value());
  wiring_ = false;
  for (const auto& toggle : {sfxButton, vibroButton, darkModeButton})
    if (toggle)
      toggle->onValueChangedEvent.AddListener([self = engine::Ref<USettings>(this)](bool) {
        if (USettings* s = self.get()) s->UpdateUI(true);
      });
  if (restorePurchasesRoot) restorePurchasesRoot->SetActive(false);
  if (themesButton)
    themesButton->onClick.AddListener([self = engine::Ref<USettings>(this)] {
      if (USettings* s = self.get()) s->OnThemeButtonClick();
    });
  if (themesAttentionMarker) themesAttentionMarker->SetActive(_playerAccount->ThemesAttentionMarkerDisplay.Value());
}

void USettings::OpenSettingsPopup() {
  if (settingsPopup) settingsPopup->Display(true);
}

void USettings::OnThemeButtonClick() {
  // The account value keeps the marker away at the next Start; the line below hides the one
  // already on screen, which is not refreshed otherwise.
  if (_playerAccount) _playerAccount->ThemesAttentionMarkerDisplay.SetValue(false);
  if (themesAttentionMarker) themesAttentionMarker->SetActive(false);
  if (themesPopup) themesPopup->Display(true);
}

// Ignores its argument and reads the toggles themselves, so one handler serves all three.
void USettings::UpdateUI(bool) {
  if (wiring_ || !_playerAccount) return;
  if (sfxButton) _playerAccount->IsSfxOn.SetValue(sfxButton->IsOn());
  if (vibroButton) _playerAccount->IsVibroOn.SetValue(vibroButton->IsOn());
  if (darkModeButton) _playerAccount->IsDarkModeOn.SetValue(darkModeButton->IsOn());
}

}  // namespace painting
