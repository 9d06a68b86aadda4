/*
 * Carries ad requests from a game scene to a replaceable provider and brings the results back. A
 * selector gives AdsCallManager its AdsCaller at start; until then requests to it do nothing and
 * availability reads as false. AdsManager sits in front: it asks its counter and the remove-ads
 * state, then passes banners and rewarded ads to AdsCallManager, while paced interstitial
 * opportunities go to AdsAll instead. A rewarded result climbs back through the callbacks stored
 * at each level. The managers find each other through their static instances, and a missing one is
 * skipped.
 */
#include "shell/ads_manager.h"

#include <algorithm>

#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "shell/ads_all.h"
#include "shell/snake_rate_manager.h"

namespace UniAds {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// --- AdsCallManager ---

void AdsCallManager::Awake() { core::ClaimStaticInstanceQuietly(instance_, *this); }

void AdsCallManager::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

// The outgoing provider is terminated before the new one is initialized, so two are not active
// together. Null ends the current provider and leaves none; selecting the same one again
// terminates and restarts it.
void AdsCallManager::Select(AdsCaller* caller) {
  if (AdsCaller* current = caller_.get()) current->Terminate();
  caller_ = caller;
  if (caller) caller->Initialize();
}

// The three availability checks need a provider first: with none the answer is false, even though
// the AdsCaller base itself answers true.
bool AdsCallManager::BannerAvailable() const { return caller_ && caller_->BannerAvailable(); }
bool AdsCallManager::InterstitialAvailable() const { return caller_ && caller_->InterstitialAvailable(); }
bool AdsCallManager::RewardedAdAvailable() const { return caller_ && caller_->RewardedAdAvailable(); }

void AdsCallManager::ShowInterstitial() {
  engine::Log::Info("AdsCallManager : ShowInterstitial");
  if (AdsCaller* caller = caller_.get()) caller->ShowInterstitial();
}

void AdsCallManager::ShowBanner(bool visible) {
  engine::Log::Info(std::string("AdsCallManager : ShowBanner : ") + TrueFalse(visible));
  if (AdsCaller* caller = caller_.get()) caller->ShowBanner(visible);
}

void AdsCallManager::DestroyBanner() {
  engine::Log::Info("AdsCallManager : DestroyBanner");
  if (AdsCaller* caller = caller_.get()) caller->DestroyBanner();
}

void AdsCallManager::ShowRewardedAd(std::function<void(bool)> onRewardedAdEnd) {
  engine::Log::Info("AdsCallManager : ShowRewardedAd");
  AdsCaller* caller = caller_.get();
  // Without a provider the request is ignored.
  if (!caller) return;
  // Stored before the provider is called, because a provider may finish inside ShowRewardedAd: the
  // AdsCaller base reports false at once, and OnRewardedAdEnd must already find this callback.
  onRewardAdEnd_ = std::move(onRewardedAdEnd);
  // The provider keeps the lambda in its own field, so it holds a Ref and asks it again on the
  // result; a raw pointer could outlive this manager.
  engine::Ref<AdsCallManager> self(this);
  caller->ShowRewardedAd([self](bool success) {
    if (AdsCallManager* m = self.get()) m->OnRewardedAdEnd(success);
  });
}

void AdsCallManager::OnRewardedAdEnd(bool success) {
  engine::Log::Info(std::string("AdsCallManager : OnRewardedAdEnd : ") + TrueFalse(success));
  if (onRewardAdEnd_) onRewardAdEnd_(success);
}

// --- selectors ---

void AdsCallerSelector::Start() {
  if (!ShouldSelect()) return;
  AdsCallManager* manager = AdsCallManager::Instance();
  if (!manager) {
    engine::Log::Warning("AdsCallerSelector: there is no AdsCallManager");
    return;
  }
  // With no AdsCaller on this object Select receives null, which also drops the provider chosen
  // before.
  manager->Select(gameObject().GetComponent<AdsCaller>());
}

std::string AdsCallerSelector_ByRuntimePlatform::CurrentPlatform() { return "Linux"; }

// The list names the platforms to accept, or with invert the ones to leave out. With "Linux"
// listed, invert false selects and invert true does not; an empty list selects only with invert.
bool AdsCallerSelector_ByRuntimePlatform::ShouldSelect() const {
  const bool listed =
      std::find(runtimePlatforms.begin(), runtimePlatforms.end(), CurrentPlatform()) != runtimePlatforms.end();
  return listed != invert;
}

// --- RemoveAdsManager ---

bool RemoveAdsManager::AdsRemovedSave() { return DataStorage().GetValue(adsRemoved_saveKey, false); }
// Writes the stored value only. A live instance reads it once, in Awake, so its adsRemoved field
// does not follow this call.
void RemoveAdsManager::SetAdsRemovedSave(bool removed) { DataStorage().SetValue(adsRemoved_saveKey, removed); }

void RemoveAdsManager::Awake() {
  if (!core::ClaimStaticInstance(instance_, *this)) return;
  adsRemoved = AdsRemovedSave();
  // Reaches only the listeners added before this point; later code learns the state by asking
  // AdsRemoved().
  if (AdsRemoved()) onRemoveAds.Invoke();
}

void RemoveAdsManager::OnDestroy() { core::ReleaseStaticInstance(instance_, *this); }

void RemoveAdsManager::RemoveAds() { engine::Log::Info(std::string(32, 'G')); }

// --- AdsManager ---

void AdsManager::Awake() {
  if (!core::ClaimStaticInstance(instance_, *this)) return;
  registered_ = true;
  counter.SaveLastInterstitialTime();
  removeAdsListener_ = RemoveAdsManager::onRemoveAds.AddListener(this, &AdsManager::OnRemoveAds);
}

void AdsManager::OnDestroy() {
  // An instance refused in Awake never subscribed and does not own the static slot, so it has
  // nothing to give back.
  if (!registered_) return;
  RemoveAdsManager::onRemoveAds.RemoveListener(removeAdsListener_);
  core::ReleaseStaticInstance(instance_, *this);
}

// A scene without a RemoveAdsManager counts as one where ads are still allowed.
bool AdsManager::Removed() {
  const RemoveAdsManager* remove = RemoveAdsManager::Instance();
  return remove && remove->AdsRemoved();
}

// Two gates in a row: the counter here must agree first, then AdsAll applies its own pacing, so a
// yes from the counter does not yet mean that an ad appears.
void AdsManager::NotifyInterstitialPlacementOpportunity() {
  if (!counter.NotifyInterstitialPlacementOpportunity()) return;
  if (AdsAll* ads = AdsAll::Instance()) ads->ShowInterstitial();
}

bool AdsManager::ShowInterstitial() {
  if (!Removed()) {
    engine::Log::Info("AdsManager : ShowInterstitial");
    if (AdsCallManager* calls = AdsCallManager::Instance()) calls->ShowInterstitial();
  }
  return true;
}

// The remove-ads state is not asked here, unlike for banners and interstitials: a player who
// removed ads can still earn rewards.
void AdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  _onRewardedAdEnd = std::move(callback);
  // The counter must know of the ad before the provider runs, since the end may be reported within
  // the call below and OnRewardedAdEnd asks the counter whether to accept it.
  counter.RewardedAdStarted();
  AdsCallManager* calls = AdsCallManager::Instance();
  if (!calls) return;
  engine::Ref<AdsManager> self(this);
  calls->ShowRewardedAd([self](bool success) {
    if (AdsManager* m = self.get()) m->OnRewardedAdEnd(success);
  });
}

void AdsManager::OnRewardedAdEnd(bool success) {
  // When the counter refuses the end, neither the event nor the callback runs, so the result is
  // not paid out.
  if (!counter.RewardedAdEnded()) return;
  engine::Log::Info(std::string("AdsManager : OnRewardedAdEnd : ") + TrueFalse(success));
  // Listeners of the static event hear the result before the callback of the game that asked.
  onRewardedAdEnd.Invoke(success);
  if (_onRewardedAdEnd) _onRewardedAdEnd(success);
}

bool AdsManager::RewardedAdAvailable() const {
  const AdsCallManager* calls = AdsCallManager::Instance();
  return calls && calls->RewardedAdAvailable();
}

void AdsManager::ShowBanner(bool visible) {
  if (Removed()) return;
  onShowBanner.Invoke(visible);
  if (AdsCallManager* calls = AdsCallManager::Instance()) calls->ShowBanner(visible);
}

// Goes straight to AdsCallManager, because ShowBanner returns early once ads are removed and could
// not take down a banner already on screen.
void AdsManager::OnRemoveAds() {
  if (AdsCallManager* calls = AdsCallManager::Instance()) calls->DestroyBanner();
}

}  // namespace UniAds

namespace UniRate::Ads {

// The event is static and outlives this component, so the listener id is kept for OnDestroy to
// unsubscribe with; otherwise the event would go on calling a destroyed object.
void InterstitialPlacementAfterRateOpportunity::Awake() {
  listener_ = UniRate::SnakeRateManager::afterRateOpportunity.AddListener(
      this, &InterstitialPlacementAfterRateOpportunity::OnAfterRateOpportunity);
  subscribed_ = true;
}

void InterstitialPlacementAfterRateOpportunity::OnDestroy() {
  if (subscribed_) UniRate::SnakeRateManager::afterRateOpportunity.RemoveListener(listener_);
  subscribed_ = false;
}

void InterstitialPlacementAfterRateOpportunity::OnAfterRateOpportunity() {
  if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
}

}  // namespace UniRate::Ads
