/*
 * Shows a promotion pop-up over a paused game, and a panel that turns off full-screen ads for the
 * run once the first listed app is installed. ShowInterstitial picks an entry, fills the pop-up
 * and stops time; Update counts down until CloseAds is accepted, while ClickAds opens the link and
 * closes at once. Every way out must restore the saved time scale, with showing_ telling whether
 * there is one to restore.
 */
#include "shell/inter_my_ads.h"

#include <algorithm>

#include "core/static_instance.h"
#include "engine/object/world.h"
#include "engine/services/services.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "shell/ads_all.h"
#include "core/layout/text_fit.h"
#include "shell/my_ads.h"
#include "shell/my_tip_view.h"

// Searches for the object while current_ is empty, so a caller can reach the pop-up before its
// Awake has claimed the slot.
InterMyAds* InterMyAds::GetInstance() {
  if (!current_) current_ = engine::FindObjectOfType<InterMyAds>(true);
  return current_.get();
}

void InterMyAds::Awake() { core::ClaimStaticInstance(current_, *this); }

void InterMyAds::OnDestroy() {
  // Never leave the game paused behind a pop-up that is gone.
  if (showing_) engine::Time::SetTimeScale(timeScaleBefore_);
  core::ReleaseStaticInstance(current_, *this);
}

void InterMyAds::Start() {
  // Kept before any name is fitted, so each promotion starts from the layout's size and not from
  // one shrunk for an earlier name.
  if (_name) nameSize_ = _name->fontSize();
  // ShowInterstitial asks for _indexAds + 1, so -1 makes the first request start at entry 0.
  _indexAds = -1;
  _timeClose = -1;
  if (_popUpAds) _popUpAds->SetActive(false);
  _isOkToClose = false;
}

bool InterMyAds::CheckInsterstitialAvailable() const {
  const MyAds* ads = MyAds::GetInstance();
  return ads && ads->_numberAds() > 0;
}

bool InterMyAds::ShowInterstitial() {
  MyAds* ads = MyAds::GetInstance();
  if (!ads || ads->_numberAds() == 0) return false;
  if (!AdsAll::FullScreenAdsAllowed()) return false;
  // Already on screen: showing again would take the paused scale for the game's own.
  if (showing_) return false;
  const PromotionCatalog& catalog = ads->catalog();
  // A negative answer falls back to entry 0. The index is kept even if the check below refuses the
  // entry, so the next call asks from the one after it.
  _indexAds = std::max(0, ads->IndexShowAdsAfterCheckInstall(_indexAds + 1));
  if (!catalog.Has(_indexAds) || !catalog.hasIcon(_indexAds)) return false;

  _isOkToClose = false;
  _currentAdsShow = _indexAds;
  _timeClose = 1.0f;
  if (_popUpAds) _popUpAds->SetActive(true);
  if (_iConGame) _iConGame->SetSprite(ads->SpriteAdsGame(_indexAds));
  if (_des) _des->SetText("");
  if (BtClose) BtClose->SetText("Loading...");
  if (_name) {
    // The name comes from the downloaded list; with rich text off, any tags in it are drawn as
    // plain characters.
    _name->SetSupportRichText(false);
    core::FitTextToLabel(*_name, catalog.app(_indexAds).Name, nameSize_, core::TextFit::Wrapped);
  }
  // Must be read before the scale is set to 0, or Hide would restore 0 and leave the game stopped.
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  showing_ = true;
  if (AdsAll::RemoveAds()) {
    if (_removeAds) _removeAds->SetActive(false);
    if (_popUpAds)
      if (auto* rect = _popUpAds->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 100});
  }
  return true;
}

void InterMyAds::Update() {
  if (!showing_) return;
  if (_timeClose > 0) {
    // Unscaled time, because the pop-up itself holds the time scale at 0 and a scaled countdown
    // would not move.
    _timeClose -= engine::Time::unscaledDeltaTime();
    if (BtClose) BtClose->SetText("Loading...");
  } else {
    if (BtClose) BtClose->SetText("Touch To Continue");
    _isOkToClose = true;
  }
}

// The scale is restored only while showing; otherwise an old saved value would overwrite the
// game's own.
void InterMyAds::Hide() {
  if (_popUpAds) _popUpAds->SetActive(false);
  if (showing_) engine::Time::SetTimeScale(timeScaleBefore_);
  showing_ = false;
}

void InterMyAds::CloseAds() {
  if (!_isOkToClose || !showing_) return;
  Hide();
}

// Works during the countdown too, since _isOkToClose is not asked. If the entry is no longer in
// the catalog, nothing opens but the pop-up still closes.
void InterMyAds::ClickAds() {
  if (!showing_) return;
  if (const MyAds* ads = MyAds::GetInstance(); ads && ads->catalog().Has(_currentAdsShow))
    engine::Services::urls().Open(ads->catalog().app(_currentAdsShow)._link);
  Hide();
}

// --- the removal panel ---

void RemoveAdsByInstallGame::Awake() { core::ClaimStaticInstance(current_, *this); }
void RemoveAdsByInstallGame::OnDestroy() { core::ReleaseStaticInstance(current_, *this); }

void RemoveAdsByInstallGame::Start() {
  _timeCurent = 0;
  Refresh();
  // The panel starts hidden and waits for Show.
  gameObject().SetActive(false);
}

// Repeats Refresh every MAX_TIME, so an icon that arrives after the panel opened still appears.
void RemoveAdsByInstallGame::Update() {
  _timeCurent += engine::Time::deltaTime();
  if (_timeCurent >= MAX_TIME) {
    _timeCurent = 0;
    Refresh();
  }
}

void RemoveAdsByInstallGame::Refresh() {
  const MyAds* ads = MyAds::GetInstance();
  // Entry 0 is also what EnterLink opens and CheckAppInstall looks for; the three must stay on the
  // same entry.
  if (ads && ads->_numberAds() > 0 && IconGame) IconGame->SetSprite(ads->SpriteAdsGame(0));
  // Until the icon arrives there is nothing to show: no blank square in its place.
  if (IconGame) IconGame->SetEnabled(IconGame->sprite() != nullptr);
}

void RemoveAdsByInstallGame::Show() {
  gameObject().SetActive(true);
  Refresh();
}

void RemoveAdsByInstallGame::Close() { gameObject().SetActive(false); }

void RemoveAdsByInstallGame::EnterLink() {
  const MyAds* ads = MyAds::GetInstance();
  if (!engine::Services::network().reachable() || !ads || ads->_numberAds() == 0) {
    MyTipView::ShowTips("Please connect network!", 2);
    return;
  }
  engine::Services::urls().Open(ads->catalog().app(0)._link);
}

void RemoveAdsByInstallGame::CheckAppInstall() {
  const MyAds* ads = MyAds::GetInstance();
  if (!ads || ads->_numberAds() == 0) {
    MyTipView::ShowTips("Please connect network!", 2);
    return;
  }
  if (engine::Services::device().IsPackageInstalled(ads->catalog().app(0).PackName)) {
    MyTipView::ShowTips("Full screen Ads Removed!", 2);
    // Set on the live ad layer and not stored, so the next run shows full-screen ads again until
    // the check is repeated.
    if (AdsAll* all = AdsAll::Instance()) all->pacing._removeFullScreenIn1Section = true;
    Close();
  } else {
    MyTipView::ShowTips("You must installed this game!", 2);
  }
}
