/*
 * Passes the end of a play on to the ad and rate managers, and runs the options panel, the rate
 * pop-up and the shop button's idle timer. In the rate flow onAskToRate opens the pop-up, and a
 * clicked star reaches Stars, which keeps the first choice and after a delay closes the pop-up and
 * may call Rate. Panels show through an activator index, 1 for open and 0 for closed.
 */
#include "snake/menus.h"

#include "core/activation/activator.h"
#include "engine/anim/animator.h"
#include "engine/time/time.h"
#include "shell/ads_manager.h"
#include "shell/snake_rate_manager.h"
#include "snake/score_continue.h"

namespace GameFramework {

namespace Ads {

void InterstitialPlacementAtGameOver::OnGameOver() {
  if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
}

void InterstitialPlacementOnGameOverConfirmed::Awake() {
  listener_ = SimpleGame::ContinueManager::onGameOverConfirmed.AddListener(
      [self = engine::Ref<InterstitialPlacementOnGameOverConfirmed>(this)] {
        // The event is static and not tied to this component's lifetime, so the reference is
        // tested at each call.
        if (!self) return;
        if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
      });
}

void InterstitialPlacementOnGameOverConfirmed::OnDestroy() {
  SimpleGame::ContinueManager::onGameOverConfirmed.RemoveListener(listener_);
}

}  // namespace Ads

namespace SimpleGame {

void OptionsMenu::SetOpen(bool o) {
  open = o;
  // The index is pushed even when open is unchanged; OnEnable relies on this to bring the
  // activator into line.
  if (UniActivation::Activator* a = activator.get()) a->SetSelectedIndex(o ? 1 : 0);
}

void OpenOptionsMenu::OnClick() {
  if (OptionsMenu* m = optionsMenu.get()) m->SetOpen(!m->open);
}

void ShopButton_IdleState::OnStateEnter() {
  // The duration must be read before firstIdle is cleared, or the shorter first idle would be
  // lost.
  remainingTime = IdleDuration();
  firstIdle = false;
}

bool ShopButton_IdleState::OnStateUpdate(float dt) {
  remainingTime -= dt;
  return remainingTime <= 0;
}

void ShopButtonIdle::Update() {
  engine::Animator* a = animator.get();
  if (!a) return;
  const bool idle = a->GetCurrentAnimatorStateInfo(0).IsName(idleStateName);
  // The idle state is entered when this update sees it and the previous one did not; only then
  // does the timer restart.
  if (idle && !inIdle_) state.OnStateEnter();
  inIdle_ = idle;
  if (idle && state.OnStateUpdate(engine::Time::deltaTime())) a->SetTrigger(state.idleEndTrigger);
}

namespace Rate {

void RateOpportunityOnGameOverConfirmed::Awake() {
  listener_ = ContinueManager::onGameOverConfirmed.AddListener(
      [self = engine::Ref<RateOpportunityOnGameOverConfirmed>(this)] {
        if (!self) return;
        if (UniRate::SnakeRateManager* rate = UniRate::SnakeRateManager::Instance()) rate->NotifyRateOpportunity();
      });
}

void RateOpportunityOnGameOverConfirmed::OnDestroy() { ContinueManager::onGameOverConfirmed.RemoveListener(listener_); }

void RatePopUp::Open(bool o) {
  // Marks that the state has been set, so an Open that comes before Awake is not undone by it.
  awaken = true;
  open = o;
  if (UniActivation::Activator* a = activator.get()) a->SetSelectedIndex(o ? 1 : 0);
}

// Shared ending for the close button and for a star choice, so the manager hears of the end either
// way.
void RatePopUp::RateEnd() {
  Open(false);
  if (UniRate::SnakeRateManager* rate = UniRate::SnakeRateManager::Instance()) rate->NotifyHandleAskRateEnd();
}

void OpenRatePopUp::Start() {
  listener_ = UniRate::SnakeRateManager::onAskToRate.AddListener([self = engine::Ref<OpenRatePopUp>(this)] {
    if (OpenRatePopUp* o = self.get())
      if (RatePopUp* p = o->popUp.get()) p->Open();
  });
}

void OpenRatePopUp::OnDestroy() { UniRate::SnakeRateManager::onAskToRate.RemoveListener(listener_); }

void CloseRatePopUp::Update() {
  if (canClose) return;
  elapsedTimeSinceEnable += engine::Time::deltaTime();
  if (elapsedTimeSinceEnable >= canCloseDelay) canClose = true;
}

void CloseRatePopUp::OnClick() {
  if (!canClose) return;
  if (RatePopUp* p = popUp.get()) p->RateEnd();
}

// Lights the stars up to and including the chosen one and clears the rest: choosing the third of
// five gives a count of 3. Null entries are skipped and not counted.
void Stars::Select(Star* chosen) {
  if (selected || !chosen) return;
  // Set before the loop, because switching a toggle on can lead back here through OnValueChange.
  selected = true;
  selectStarsCount = 0;
  bool after = false;
  for (const auto& ref : stars) {
    Star* s = ref.get();
    if (!s) continue;
    if (after) {
      s->SetSelected(false);
      continue;
    }
    s->SetSelected(true);
    ++selectStarsCount;
    if (s == chosen) after = true;
  }
  Invoke("RateValidation", rateValidationDelay, [self = engine::Ref<Stars>(this)] {
    if (Stars* s = self.get()) s->RateValidation();
  });
}

void Stars::RateValidation() {
  if (RatePopUp* p = popUp.get()) p->RateEnd();
  UniRate::SnakeRateManager* rate = UniRate::SnakeRateManager::Instance();
  // A count below goodPreRating just closes the pop-up.
  if (rate && selectStarsCount >= rate->goodPreRating) rate->Rate();
}

bool Star::Selected() const {
  const SelectStarButton* b = selectStarButton.get();
  return b && b->Button() && b->Button()->isOn();
}

void Star::SetSelected(bool on) {
  if (SelectStarButton* b = selectStarButton.get())
    if (engine::Toggle* t = b->Button()) t->SetIsOn(on);
}

void SelectStarButton::OnEnable() {
  if (engine::Toggle* t = Button()) {
    // Resetting without notification keeps OnValueChange from taking it for a player's choice.
    t->SetIsOnWithoutNotify(false);
    t->SetInteractable(true);
  }
}

void SelectStarButton::OnDisable() {
  if (engine::Toggle* t = Button()) t->SetIsOnWithoutNotify(false);
}

void SelectStarButton::OnValueChange(bool on) {
  if (!on) return;
  Star* s = star.get();
  if (s)
    if (Stars* all = s->stars.get()) all->Select(s);
  // A lit star is locked so that a second click cannot switch it off; OnEnable unlocks it.
  if (engine::Toggle* t = Button()) t->SetInteractable(false);
}

}  // namespace Rate
}  // namespace SimpleGame
}  // namespace GameFramework
