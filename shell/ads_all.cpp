/*
 * Runs the banner, the interstitials and the rewarded videos through the ad service, leaving the
 * choice of interstitial to the pacing object. Start requests the banner after a delay, and Update
 * keeps an interstitial loading. ShowVideo records the asking game in rewardOwedTo_; ReWardVideo
 * or ReWardVideoFail takes that record and starts a coroutine that calls the game's hook at the
 * end of the frame. RewardedVideoEnded clears the record, so a reward has to be reported before
 * it.
 */
#include "shell/ads_all.h"

#include <string>

#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/routine/routine.h"
#include "engine/services/services.h"
#include "shell/game_hooks.h"
#include "shell/inter_my_ads.h"
#include "shell/main_all.h"
#include "shell/my_tip_view.h"
#include "shell/shell_settings.h"

namespace {

engine::Routine RequestBannerLater() {
  co_await engine::WaitForSeconds(3.0f);
  engine::Services::ads().ShowBanner(engine::BannerPosition::Bottom);
}

// The reward and its failure reach the game at the end of the frame the
// service's event came in, never inside the event handler.
engine::Routine DispatchAtEndOfFrame(int game, bool granted) {
  co_await engine::WaitForEndOfFrame{};
  // Checked after the wait, because the game may change before the frame ends. A failure for a
  // game no longer played is dropped as well.
  if (MainAll::_indexGame != game) {
    engine::Log::Warning("AdsAll: the game that asked for the video is no longer played; the reward is dropped");
    co_return;
  }
  const shell::GameHooks& hooks = shell::GetGameHooks(game);
  const auto& hook = granted ? hooks.onRewardGranted : hooks.onRewardFailed;
  // A game may leave either hook unset.
  if (hook) hook();
}

}  // namespace

bool AdsAll::RemoveAds() { return InterstitialPacing::RemoveAds(); }
void AdsAll::SetRemoveAds(bool removed) { InterstitialPacing::SetRemoveAds(removed); }

bool AdsAll::FirstimeToPlayGame() { return DataStorage().GetValue(FIRSTTIMETOPLAY, true); }
void AdsAll::SetFirstimeToPlayGame(bool first) { DataStorage().SetValue(FIRSTTIMETOPLAY, first); }

bool AdsAll::FullScreenAdsAllowed() {
  if (const AdsAll* ads = Instance()) return ads->pacing.FullScreenAdsAllowed();
  // Without an instance there is no pacing state to ask, so the two static removal checks decide
  // alone.
  return !InterstitialPacing::RemoveAds() && !InterstitialPacing::AdsRemoved();
}

void AdsAll::Awake() {
  if (!core::ClaimStaticInstance(instance_, *this)) return;
  engine::Log::SetEnabled(false);
}

void AdsAll::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void AdsAll::Start() {
  // A duplicate that does not hold the slot must not request a second banner.
  if (instance_.get() != this) return;
  pacing._removeFullScreenIn1Section = false;
  if (RemoveAds()) {
    if (BoderBanner) BoderBanner->SetActive(false);
    // Ads are off for this installation: no banner either.
    return;
  }
  bannerRequested_ = true;
  StartCoroutine(RequestBannerLater());
}

void AdsAll::Update() {
  // The timer stands still while full-screen ads are not allowed and goes on from the same value
  // afterwards.
  if (!pacing.FullScreenAdsAllowed()) return;
  _timeRequestIntern += engine::Time::deltaTime();
  if (_timeRequestIntern >= _maxTimeRequestIntern) {
    _timeRequestIntern = 0;
    engine::AdMediation& ads = engine::Services::ads();
    // Checked once per interval; an interstitial that is already loaded is kept rather than
    // requested again.
    if (!ads.IsInterstitialReady()) ads.LoadInterstitial();
  }
}

namespace {
// Shows the interstitial the pacing chose. Only a paced own interstitial is
// reported to analytics; the start-up break is not.
void ShowChosen(InterstitialBreak chosen, InterMyAds* own, engine::AdMediation& ads, bool reportOwn) {
  switch (chosen) {
    case InterstitialBreak::ServiceInterstitial:
      ads.ShowInterstitial();
      break;
    case InterstitialBreak::OwnInterstitial:
      // `own` is used without a null check, so the pacing may choose this break only when told
      // that one is available; callers pass false for a null `own`. The event is logged only if
      // the interstitial reports that it was shown.
      if (own->ShowInterstitial() && reportOwn)
        engine::Services::analytics().LogEvent("Internstital", "ShowInterstitial", "InterMyAds");
      break;
    default:
      break;
  }
}
}  // namespace

void AdsAll::ShowInterstitial() {
  InterMyAds* own = InterMyAds::GetInstance();
  engine::AdMediation& ads = engine::Services::ads();
  const bool ownAvailable = own && own->CheckInsterstitialAvailable();
  ShowChosen(pacing.ShowInterstitial(ads.IsInterstitialReady(), ownAvailable), own, ads, true);
}

void AdsAll::ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX() {
  InterMyAds* own = InterMyAds::GetInstance();
  engine::AdMediation& ads = engine::Services::ads();
  const bool ownAvailable = own && own->CheckInsterstitialAvailable();
  ShowChosen(pacing.ShowInterstitialNow(ads.IsInterstitialReady(), ownAvailable), own, ads, false);
}

bool AdsAll::CheckVideoAvailable() const { return engine::Services::ads().IsRewardedVideoAvailable(); }

void AdsAll::ShowVideo() {
  engine::AdMediation& ads = engine::Services::ads();
  if (!ads.IsRewardedVideoAvailable()) {
    MyTipView::ShowTips("No Video available! Check Wifi", 2);
    return;
  }
  // The reward belongs to the game that asked, whatever is played when it arrives.
  rewardOwedTo_ = MainAll::_indexGame;
  // Comes after the record is set, so an event raised from within this call already finds the game
  // that is owed.
  ads.ShowRewardedVideo();
}

void AdsAll::ReWardVideo() {
  if (!rewardOwedTo_) {
    engine::Log::Warning("AdsAll: a reward arrived that no video was started for; it is dropped");
    return;
  }
  const int game = *rewardOwedTo_;
  // Cleared before the dispatch, so a second event for the same video finds no record and one
  // video pays at most once.
  rewardOwedTo_.reset();
  StartCoroutine(DispatchAtEndOfFrame(game, true));
}

void AdsAll::ReWardVideoFail() {
  if (!rewardOwedTo_) return;
  const int game = *rewardOwedTo_;
  rewardOwedTo_.reset();
  StartCoroutine(DispatchAtEndOfFrame(game, false));
}

// Forgets the record without calling a hook. After a reward or failure it is already empty and
// this changes nothing; a reward that comes later counts as one no video was started for.
void AdsAll::RewardedVideoEnded() { rewardOwedTo_.reset(); }

void AdsAll::GoToStore() { engine::Services::urls().Open(shell::StoreDetailsAddress()); }

void DontDestroyOnload::Awake() { engine::DontDestroyOnLoad(gameObject()); }
