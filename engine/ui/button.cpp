/*
 * Turns left clicks and submit events into button presses and toggle changes, and keeps grouped
 * toggles exclusive. Pointer and submit handlers meet in Press or InternalToggle, which ignore the
 * event unless the widget is active, enabled and interactable. A toggle's change then goes through
 * Set, which may refuse it on behalf of the group, and otherwise has NotifyToggleOn switch the
 * other toggles off before its own effect and callback run.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// --- ToggleGroup ---

void ToggleGroup::AfterCopy() {
  Component::AfterCopy();
  toggles_.clear();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const Ref<Toggle>& t : toggles_)
    if (t.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Entries whose reference has become null are swept out along with the toggle that leaves.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.get() == &toggle || t == nullptr; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  // Iterates over a copy, because a callback may register or unregister toggles and so change
  // toggles_ during the loop.
  const std::vector<Ref<Toggle>> all = toggles_;
  for (const Ref<Toggle>& t : all)
    if (Toggle* other = t.get(); other && other != &toggle && other->isOn_) {
      // Written directly instead of through Set, so the rule that keeps a group's last toggle on
      // is not consulted here.
      other->isOn_ = false;
      other->PlayEffect(false);
      if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff_;
  // Set would otherwise refuse to turn off the last toggle that is on; the group's own setting is
  // put back after the loop.
  allowSwitchOff_ = true;
  const std::vector<Ref<Toggle>> all = toggles_;
  for (const Ref<Toggle>& t : all)
    if (t) t->Set(false, sendCallback);
  allowSwitchOff_ = allowed;
}

// --- Toggle ---

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = group;
  if (group) {
    group->RegisterToggle(*this);
    // A toggle that joins while on wins over those already in the group, and their callbacks are
    // raised.
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  PlayEffect(true);
}

void Toggle::Set(bool on, bool sendCallback) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // A group that may not be empty keeps its last toggle on.
  if (grouped && !on && !g->allowSwitchOff()) {
    bool othersOn = false;
    for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
    if (!othersOn) return;
  }
  // The new value is stored before the others are told. If A is on and B is switched on, A's
  // callback with false runs first and already sees B on; B's callback with true follows.
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(*this, sendCallback);
  PlayEffect(false);
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* check = graphic_.get();
  if (!check) return;
  const bool fade = toggleTransition_ == ToggleTransition::Fade && !instant;
  check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, fade ? 0.1f : 0.0f, true);
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // No fade here: the check mark takes the alpha that matches isOn_ at once.
  PlayEffect(true);
}

}  // namespace engine
