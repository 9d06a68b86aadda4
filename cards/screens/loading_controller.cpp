/*
 * Fills a bar over one second of frame time and then hands over to the home panel. ShowLoading
 * arms the count by setting it to 0, Update carries it on, and a negative count means idle.
 */
#include "cards/screens/loading_controller.h"

#include "cards/screens/panel.h"
#include "cards/screens/solute_scene_manager.h"
#include "core/static_instance.h"
#include "engine/time/time.h"

namespace cards {

void LoadingController::Awake() { instance = this; }

void LoadingController::OnDestroy() {
  core::ReleaseStaticInstance(instance, *this);
}

void LoadingController::ShowLoading() {
  solute_panel::Show(Loading.get());
  progress_ = 0;
}

void LoadingController::Update() {
  if (progress_ < 0) return;
  progress_ += engine::Time::deltaTime();
  UpdateLoading(progress_ > 1 ? 1 : progress_);
  if (progress_ >= 1) {
    // Idle again before hiding, so one ShowLoading leads to the home once.
    progress_ = -1;
    HideLoading();
  }
}

void LoadingController::UpdateLoading(float value) {
  // The bar is ours to fill; the panel's own copy leaves it as it is.
  if (engine::Image* bar = LoadingBar.get()) bar->SetFillAmount(value);
}

void LoadingController::HideLoading() {
  solute_panel::Hide(Loading.get());
  if (SoluteSceneManager* manager = SoluteSceneManager::instance) manager->ShowHome(false);
}

bool LoadingController::IsShown() const { return solute_panel::IsShown(Loading.get()); }

}  // namespace cards
