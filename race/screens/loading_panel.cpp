#include "race/screens/loading_panel.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "race/run_s2_game_manager.h"
#include "race/texts/multi_language_control.h"

namespace race {

void LoadingPanel::Start() { StartCoroutine(Run()); }

engine::Routine LoadingPanel::Run() {
  if (RunS2GameManager::DEVELOPMENT_MODE()) {
    co_await engine::WaitForEndOfFrame();
    if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->LoadingFinished();
    engine::Destroy(&gameObject());
    co_return;
  }
  const std::string text = MultiLanguageControl::GetText("loading");
  for (const char* dots : {".", "..", "..."}) {
    if (engine::Text* t = loadingText.get()) t->SetText(text + dots);
    co_await engine::WaitForSeconds(1);
  }
  isLoadingFinished = true;
  if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->LoadingFinished();
  // The overlay no longer catches the taps meant for the menu below it while it fades.
  if (engine::Image* bg = bgColor.get()) bg->SetRaycastTarget(false);
  const float startBg = bgColor ? bgColor->color().a : 1;
  const float startText = loadingText ? loadingText->color().a : 1;
  // In real time: a pause taken as the menu appears (a full-screen break holds the game at
  // time scale 0) would otherwise leave the half-faded overlay over the menu.
  for (float t = 0; t < 0.3f;) {
    co_await engine::NextFrame();
    t = std::min(t + engine::Time::unscaledDeltaTime(), 0.3f);
    const float k = 1 - t / 0.3f;
    if (engine::Image* bg = bgColor.get()) {
      engine::Color c = bg->color();
      c.a = startBg * k;
      bg->SetColor(c);
    }
    if (engine::Text* label = loadingText.get()) {
      engine::Color c = label->color();
      c.a = startText * k;
      label->SetColor(c);
    }
  }
  engine::Destroy(&gameObject());
}

}  // namespace race
