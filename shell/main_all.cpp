/*
 * Carries the player from the hub into a game and back. Launch reads one row of the launch table,
 * applies its physics, event, scene load and promotion, and records the row's index in the shared
 * _indexGame. BackMM starts ReturnToHub, which uses that index to choose the clean-up, so the
 * index has to stay untouched while a game is played.
 */
#include "shell/main_all.h"

#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "shell/ads_all.h"
#include "shell/game_hooks.h"
#include "shell/inter_my_ads.h"
#include "shell/launch_table.h"
#include "shell/my_ads.h"
#include "shell/physics_defaults.h"
#include "shell/shell_settings.h"

namespace {

// An object that is not found only gives a warning, so the rest of the return still runs.
void DestroyKeptObject(const char* name) {
  if (engine::GameObject* object = engine::GameObject::Find(name))
    engine::Destroy(object);
  else
    engine::Log::Warning(std::string("MainAll: there is no ") + name + " to clear on the way back");
}

}  // namespace

void MainAll::ResetRunState() {
  _indexGame = 0;
  _isVibrate = true;
}

void MainAll::Start() {
  if (engine::GameObject* restore = engine::GameObject::Find("RestoreIAP")) restore->SetActive(false);
}

void MainAll::Launch(int index) {
  // The table is subscripted without a check of its own, so anything outside 0 to 13 has to stop
  // here.
  if (index < 0 || index >= shell::kGameCount) {
    engine::Log::Error("MainAll: there is no entry " + std::to_string(index));
    return;
  }
  const shell::LaunchEntry& entry = shell::LaunchTable()[static_cast<size_t>(index)];
  // These changes reach beyond the scene being loaded: they hold until ReturnToHub calls
  // RestorePhysicsDefaults.
  switch (entry.physics) {
    case shell::LaunchPhysics::HeavyGravity3D:
      shell::SetFixedDeltaTime(0.005f);
      shell::SetGravity3D({0, -98.1f, 0});
      break;
    case shell::LaunchPhysics::IgnoreLayer0In2D:
      shell::IgnoreLayerCollision2D(0, 0, true);
      break;
    case shell::LaunchPhysics::None:
      break;
  }
  if (!entry.eventParameter.empty()) engine::Services::analytics().LogEvent("Game", entry.eventParameter, "Click");
  _indexGame = entry.index;
  engine::SceneManager::LoadScene(entry.scene);
  MyAds* ads = MyAds::GetInstance();
  // The launch is complete without the overlay; only the slot changes are skipped.
  if (!ads) return;
  switch (entry.promotion) {
    case shell::LaunchPromotion::HideAll:
      ads->HideAll();
      break;
    case shell::LaunchPromotion::ShowSlotLater:
      ads->ShowDelay(entry.slot);
      break;
    case shell::LaunchPromotion::None:
      break;
  }
}

void MainAll::BackMM() {
  // The flag is never cleared in this class, so one component can start the return only once in
  // its life.
  if (returning_) return;
  returning_ = true;
  StartCoroutine(ReturnToHub());
}

engine::Routine MainAll::ReturnToHub() {
  co_await engine::WaitForEndOfFrame{};
  shell::RestorePhysicsDefaults();
  if (MyAds* ads = MyAds::GetInstance()) ads->Show(MyAds::SHOW_MIDLE_RIGHT);

  const int game = _indexGame;
  if (game == kPlayPlintraBall) {
    DestroyKeptObject("_DataManager");
    DestroyKeptObject("_GameConfig");
  }
  // The hook is optional: an entry without one leaves the function empty, and calling an empty
  // std::function would throw.
  if (const auto& cleanUp = shell::GetGameHooks(game).onReturnToHub) cleanUp();

  InterMyAds* own = InterMyAds::GetInstance();
  // The order of the tests matters: the pop-up is tried only when the list has an app, and the
  // event is logged only when it really opened.
  if (own && own->CheckInsterstitialAvailable() && own->ShowInterstitial())
    engine::Services::analytics().LogEvent("Internstital", "ShowInterstitial", "InterMyAds");

  co_await engine::WaitForEndOfFrame{};
  engine::SceneManager::LoadScene("LoadingBackMM");
  // Takes down the slot that was shown at the start of the return; the banner slot is left as it
  // is.
  if (MyAds* ads = MyAds::GetInstance()) ads->HideAll();
  if (AdsAll* ads = AdsAll::Instance()) ads->RequestVideo();
}

void MainAll::Rating() { engine::Services::urls().Open(shell::StoreDetailsAddress()); }
void MainAll::Rating2() { Rating(); }
void MainAll::GoToFacebook() { engine::Services::urls().Open(shell::Settings().facebookPage); }
void MainAll::ViewPolicy() { engine::Services::urls().Open(shell::Settings().privacyPolicyPage); }

void MainAll::OKPricacy() {
  if (engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy"))
    popup->SetActive(false);
  else
    engine::Log::Warning("MainAll: there is no PopupPrivacyPolicy to hide");
  // The player has seen and confirmed the privacy policy: the first launch is over.
  AdsAll::SetFirstimeToPlayGame(false);
}

void MainAll::VibrationOnOFF() {
  // The flag is static, so a toggle on one component decides for Vibrate calls made from every
  // other.
  _isVibrate = !_isVibrate;
  if (auto* image = gameObject().GetComponent<engine::Image>())
    image->SetColor(_isVibrate ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
}

void MainAll::Vibrate() {
  if (_isVibrate) engine::Services::device().Vibrate();
}
