/*
 * Fills, shows and hides two pop-ups, the win result and the request to rate, by switching their
 * canvas groups and child objects. ShowPopup draws a ResultView in arcade or classic form and
 * stores none of it, so the caller must pass a complete view each time. The result buttons silence
 * the win sound, then hand control to the owner's callbacks, which may be unset.
 */
#include "cards/screens/popup_controller.h"

#include <algorithm>

#include "cards/screens/panel.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/audio_controller.h"
#include "cards/table/layout.h"
#include "core/static_instance.h"
#include "engine/object/game_object.h"
#include "engine/services/services.h"
#include "shell/shell_settings.h"

namespace cards {

namespace {
// An unset or destroyed reference is skipped, so a scene may leave out some of these objects.
void Activate(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

// For example, 125 gives 125 / 60 = 2 and 125 % 60 = 5, so the text is "2:05s".
std::string MinutesSeconds(int t) {
  const int s = t % 60;
  return std::to_string(t / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s) + "s";
}

void PopupController::Awake() { instance = this; }

void PopupController::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

bool PopupController::IsShown() const { return solute_panel::IsShown(Alpha.get()); }

void PopupController::ShowPopup(const ResultView& view) {
  solute_panel::Show(Alpha.get());
  Activate(Panel, true);
  const int r = SoliteGameData::TIMERATE;
  const int time = view.time;
  if (view.arcade) {
    Activate(Stars, true);
    Activate(Retry, true);
    Activate(TopScore, false);
    Activate(Star[0], true);
    // Both limits are strict: with r as the rate, a time under 2r earns three stars, from 2r to
    // just under 3r two, and from 3r on one.
    Activate(Star[1], time < 3 * r);
    Activate(Star[2], time < 2 * r);
    if (engine::Text* level = Level.get()) level->SetText("Level " + std::to_string(view.level));
  } else {
    Activate(Retry, false);
    Activate(Stars, false);
    Activate(TopScore, true);
    // A slot still at 10000 holds no time, so its label is left untouched.
    for (size_t i = 0; i < 3; ++i)
      if (view.best[i] != 10000)
        if (engine::Text* top = Top[i].get()) top->SetText("TOP " + std::to_string(i + 1) + "   " + MinutesSeconds(view.best[i]));
    if (engine::Text* your = YourScore.get()) your->SetText("Your Time : " + MinutesSeconds(time));
    if (engine::Text* level = Level.get()) level->SetText("");
  }
}

// Visibility comes from the canvas group, so Panel stays active and is ready for the next show.
void PopupController::HidePopup() {
  solute_panel::Hide(Alpha.get());
  Activate(Panel, true);
  Activate(Stars, false);
  Activate(TopScore, false);
  for (auto& star : Star) Activate(star, false);
}

void PopupController::OnButtonRetryClick() {
  if (AudioController* audio = AudioController::instance) audio->PlayWinGame(false);
  AudioController::Button();
  HidePopup();
  if (onRetry) onRetry();
}

// Unlike Retry, this leaves the pop-up open; hiding it is up to the callback.
void PopupController::OnButtonNextClick() {
  if (AudioController* audio = AudioController::instance) audio->PlayWinGame(false);
  AudioController::Button();
  if (onNext) onNext();
}

void PopUpRateController::Awake() { instance = this; }

void PopUpRateController::Start() {
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) RateURL = manager->RateURL;
}

void PopUpRateController::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

void PopUpRateController::ShowPopUpRate() { solute_panel::Show(Alpha.get()); }

void PopUpRateController::HidePopUpRate() { solute_panel::Hide(Alpha.get()); }

void PopUpRateController::OnButtonNotNowClick() {
  AudioController::Button();
  HidePopUpRate();
}

void PopUpRateController::OnButtonRateClick() {
  AudioController::Button();
  engine::Services::urls().Open(shell::StoreDetailsAddress());
}

}  // namespace cards
