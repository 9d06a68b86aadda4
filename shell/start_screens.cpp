/*
 * Times the waits between scenes by adding up frame time in Update. Logo and Looogo move on by
 * themselves when their time is up, while LoadingBackMM only becomes ready and waits for Close.
 * AdsAll and MyAds are looked up at the moment of use and may be null, in which case the scene
 * change goes ahead without them.
 */
#include "shell/start_screens.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/time/time.h"
#include "shell/ads_all.h"
#include "shell/main_all.h"
#include "shell/my_ads.h"
#include "shell/shell_settings.h"

void Logo::Update() {
  _time += engine::Time::deltaTime();
  if (_time >= 4.0f) {
    // Restarts the count, so a further Update does not request the scene again at once.
    _time = 0;
    engine::SceneManager::LoadScene(1);
  }
}

// --- start-up loading ---

void Looogo::Start() {
  if (MyAds* ads = MyAds::GetInstance()) ads->HideAll();
  // Read once and kept, because confirming the pop-up can change the answer while the bar is still
  // running.
  firstLaunch_ = AdsAll::FirstimeToPlayGame();
  if (engine::GameObject* popup = FindPrivacyPopup())
    popup->SetActive(firstLaunch_);
  else
    engine::Log::Warning("Looogo: there is no PopupPrivacyPolicy to show");
}

engine::GameObject* Looogo::FindPrivacyPopup() {
  // The kept services build the pop-up hidden, so that a game started directly never
  // shows it: look for it among them whether it is shown or not.
  if (AdsAll* ads = AdsAll::Instance())
    if (engine::Transform* popup = ads->transform().Find("PopupPrivacyPolicy")) return &popup->gameObject();
  // Reached when there are no kept services or they have no such child.
  return engine::GameObject::Find("PopupPrivacyPolicy");
}

void Looogo::Update() {
  _currentLoading += engine::Time::deltaTime();
  // After 3 of the 6 seconds this gives 0.5; the clamp holds the bar at full when the last frame
  // overshoots.
  progress_ = std::clamp(_currentLoading / _maxTimeLoading, 0.0f, 1.0f);
  if (_scroll) _scroll->SetFillAmount(progress_);
  if (_currentLoading < _maxTimeLoading) return;
  AdsAll* ads = AdsAll::Instance();
  // Decided when the screen opened: confirming the pop-up meanwhile does not bring an ad now.
  if (!firstLaunch_ && ads) ads->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
  _currentLoading = 0;
  engine::SceneManager::LoadScene("MainMenuGame");
  if (ads) ads->RequestVideo();
  if (MyAds* overlay = MyAds::GetInstance()) overlay->ShowDelay(MyAds::SHOW_MIDLE_MAIN);
  // The first launch ends when the privacy pop-up is confirmed (MainAll::OKPricacy), not here.
}

// --- the way back ---

void LoadingBackMM::Start() {
  _isOK = false;
  _currentTime = 0;
  if (_loading) _loading->SetText("LOADING...");
}

void LoadingBackMM::Update() {
  // The clock stops about 5 seconds past the loading time. It has to pass that time, since both
  // the text change below and Close compare against it.
  if (_currentTime < MAXTIME_LOADING + 5) {
    _currentTime += engine::Time::deltaTime();
    sliderValue_ = std::clamp(_currentTime / MAXTIME_LOADING, 0.0f, 1.0f);
    // Moves the bar without raising the slider's change event, as no user moved it.
    if (_slide) _slide->SetValueWithoutNotify(sliderValue_);
  }
  // The flag makes the switch from bar to text happen once.
  if (!_isOK && _currentTime > MAXTIME_LOADING) {
    if (_loading) _loading->SetText("TOUCH TO CONTINUE!");
    _isOK = true;
    if (_slide) _slide->gameObject().SetActive(false);
  }
}

void LoadingBackMM::Close() {
  // A tap before the bar is full is ignored, and one after the first accepted tap would load the
  // scene and show the ads twice.
  if (closed_ || _currentTime < MAXTIME_LOADING) return;
  closed_ = true;
  engine::SceneManager::LoadScene("MainMenuGame");
  if (MyAds* ads = MyAds::GetInstance()) ads->Show(MyAds::SHOW_MIDLE_MAIN);
  if (AdsAll* ads = AdsAll::Instance()) ads->ShowInterstitial();
}

void LoadingBackMM::Rate() { MainAll::Rating(); }

// --- small components ---

void ApplicationQuitOnBackButton::Update() {
  if (!engine::Input::backPressed()) return;
  engine::Log::Info("ApplicationQuitOnBackButton : Quit");
  engine::Services::device().MoveTaskToBack();
}

#ifdef NDEBUG
// Builds with NDEBUG start with the tools off, others with them on; it is a plain static, so code
// can still change it at run time.
bool TovikSceneGec::developerToolsEnabled = false;
#else
bool TovikSceneGec::developerToolsEnabled = true;
#endif

void TovikSceneGec::Start() {
  if (developerToolsEnabled && loadOnStart) engine::SceneManager::LoadScene(0);
}

void TovikSceneGec::Update() {
  // The key works even when loadOnStart is off.
  if (developerToolsEnabled && engine::Input::GetKeyDown(engine::KeyCode::L)) engine::SceneManager::LoadScene(0);
}

// Changes no ad setting, despite the name.
void MoreGame::RemoveAds() { engine::Services::urls().Open(shell::StorePublisherAddress()); }
