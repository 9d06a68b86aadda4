/*
 * Answers whether a named input is down, held or deflected, by passing the question from the
 * manager to its active schemes, then to the list of that name, then to each source. Button
 * answers are combined with "or", axis answers by largest magnitude. Sources that need per-frame
 * state advance it in Refresh, triggered by Update or by the first GetButtonDown of the frame. The
 * set of active scheme names is static, and a manager rebuilds its current schemes from it in
 * BuildTable. KeyButtonController uses the manager's answers to press and release a button.
 */
#include "touch/input_schemes.h"

#include <algorithm>
#include <cmath>

#include "core/input/modal_input.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/time/time.h"

namespace UniButton {

// ---- sources ----

void InputButtonMapping::Refresh() {
  // The frame number guards the step, so it does not matter whether Update or a reader comes
  // first: a second step in one frame would wipe a press edge or count the repeat time twice.
  const int frame = engine::Time::frameCount();
  if (frame == refreshedFrame_) return;
  refreshedFrame_ = frame;
  triggerRepeat = false;
  StepSource();
  if (!repeat) return;
  if (GetButton()) {
    // Counts real time, so a changed time scale does not affect repeats. With a delay of 0.5 and
    // frames of 0.2, the remainder goes 0.3, 0.1, -0.1, and the third held frame repeats. The
    // overshoot is discarded, which limits repeats to one a frame.
    repeatRemainingTime -= engine::Time::unscaledDeltaTime();
    if (repeatRemainingTime <= 0) {
      triggerRepeat = true;
      repeatRemainingTime = repeatDelay;
    }
  } else {
    repeatRemainingTime = repeatDelay;
  }
}

bool InputButtonMapping::GetButtonDown() {
  // Must come before the reads below: the axis source's press edge and the repeat flag are both
  // results of this frame's step.
  Refresh();
  return SourceButtonDown() || triggerRepeat;
}

bool InputButtonMapping_KeyCode::GetButton() { return core::BoardInput::GetKey(keyCode); }
bool InputButtonMapping_KeyCode::SourceButtonDown() { return core::BoardInput::GetKeyDown(keyCode); }

bool InputButtonMapping_Button::GetButton() { return core::BoardInput::GetButton(buttonName); }
bool InputButtonMapping_Button::SourceButtonDown() { return core::BoardInput::GetButtonDown(buttonName); }

// A competitor has to lead by more than the threshold, compared by magnitude. With a threshold of
// 0.1 and an own value of 0.5, another axis at 0.55 changes nothing, while one at -0.7 wins. Near
// ties therefore leave both axes active.
bool InputButtonMapping_Axis::CompetitorWins() const {
  const float own = std::abs(core::BoardInput::GetAxis(axisName));
  for (const ConcurentialAxis& other : concurentialAxes)
    if (std::abs(core::BoardInput::GetAxis(other.name)) - own > concurentialAxisTreshold) return true;
  return false;
}

bool InputButtonMapping_Axis::GetButton() {
  const float v = core::BoardInput::GetAxis(axisName);
  // The comparisons are strict, so an axis resting at 0 is not held even with a dead zone of 0.
  const bool past = axisDirection == EAxisDirection::Positive ? v > deadZone : v < -deadZone;
  return past && !CompetitorWins();
}

float InputButtonMapping_Axis::GetAxisValue() { return CompetitorWins() ? 0 : core::BoardInput::GetAxis(axisName); }

// Derives the press edge by comparing with the previous step. Since held includes the competitor
// test, an axis that loses to a competitor and later wins again reports a new press.
void InputButtonMapping_Axis::StepSource() {
  const bool held = GetButton();
  buttonDown = held && !buttonWasPressed;
  buttonWasPressed = held;
}

// ---- lists and schemes ----

namespace {

// Keeps the sign while comparing sizes: 0.5 against -0.8 gives -0.8. On equal sizes the earlier
// value stays.
float LargestMagnitude(float best, float v) { return std::abs(v) > std::abs(best) ? v : best; }

}  // namespace

bool InputButtonMappingList::GetButtonDown() {
  bool any = false;
  // Every source is asked, so each one's frame step runs whatever the answer.
  for (const auto& ref : inputButtonMappings)
    if (InputButtonMapping* m = ref.get()) any = m->GetButtonDown() || any;
  return any;
}

// Stopping at the first hit is fine here, because GetButton on the sources advances no per-frame
// state.
bool InputButtonMappingList::GetButton() {
  for (const auto& ref : inputButtonMappings)
    if (InputButtonMapping* m = ref.get(); m && m->GetButton()) return true;
  return false;
}

float InputButtonMappingList::GetAxisValue() {
  float best = 0;
  for (const auto& ref : inputButtonMappings)
    if (InputButtonMapping* m = ref.get()) best = LargestMagnitude(best, m->GetAxisValue());
  return best;
}

void InputMappingScheme::BuildTable() {
  // Keys are the object names at the time of the call, so a rename needs another build.
  // try_emplace keeps the first list when two share a name.
  inputButtonMappingListsByName.clear();
  for (const auto& ref : inputButtonMappingLists)
    if (InputButtonMappingList* l = ref.get()) inputButtonMappingListsByName.try_emplace(l->gameObject().name(), l);
}

// Null means either an unknown name or a list whose reference no longer resolves; the callers
// treat both as not pressed or 0.
InputButtonMappingList* InputMappingScheme::Find(const std::string& name) const {
  const auto it = inputButtonMappingListsByName.find(name);
  return it == inputButtonMappingListsByName.end() ? nullptr : it->second.get();
}

bool InputMappingScheme::GetButtonDown(const std::string& name) {
  InputButtonMappingList* l = Find(name);
  return l && l->GetButtonDown();
}
bool InputMappingScheme::GetButton(const std::string& name) {
  InputButtonMappingList* l = Find(name);
  return l && l->GetButton();
}
float InputMappingScheme::GetAxisValue(const std::string& name) {
  InputButtonMappingList* l = Find(name);
  return l ? l->GetAxisValue() : 0;
}

// ---- manager ----

bool InputManager::IsSchemeNameActive(const std::string& name) {
  return std::find(ms_oActiveInputMappingSchemeNames.begin(), ms_oActiveInputMappingSchemeNames.end(), name) !=
         ms_oActiveInputMappingSchemeNames.end();
}

void InputManager::Awake() {
  // An instance that fails to claim the static slot stops here with empty tables; the static
  // queries go through the claimed instance alone.
  if (!core::ClaimStaticInstance(ms_oInstance, *this)) return;
  BuildTable();
}

void InputManager::BuildTable() {
  inputMappingSchemesByName.clear();
  for (const auto& ref : inputMappingSchemes)
    if (InputMappingScheme* s = ref.get()) inputMappingSchemesByName.try_emplace(s->gameObject().name(), s);
  // Rebuilt from the names in their order of activation. A name with no scheme in this manager is
  // skipped here but stays in the static set for a later manager.
  currentInputMappingSchemes.clear();
  for (const std::string& name : ms_oActiveInputMappingSchemeNames)
    if (InputMappingScheme* s = SchemeNamed(name)) currentInputMappingSchemes.emplace_back(s);
}

InputMappingScheme* InputManager::SchemeNamed(const std::string& name) const {
  const auto it = inputMappingSchemesByName.find(name);
  return it == inputMappingSchemesByName.end() ? nullptr : it->second.get();
}

// Keeps the static names and the manager's current schemes in step. Without a manager only the
// name is recorded, and BuildTable picks it up later. The early returns keep a scheme from being
// listed twice when it is activated repeatedly.
void InputManager::ActivateScheme(const std::string& name, bool active) {
  InputManager* m = ms_oInstance.get();
  const bool was = IsSchemeNameActive(name);
  if (active) {
    if (was) return;
    ms_oActiveInputMappingSchemeNames.push_back(name);
    if (m)
      if (InputMappingScheme* s = m->SchemeNamed(name)) m->currentInputMappingSchemes.emplace_back(s);
  } else {
    if (!was) return;
    std::erase(ms_oActiveInputMappingSchemeNames, name);
    if (m)
      if (InputMappingScheme* s = m->SchemeNamed(name))
        std::erase_if(m->currentInputMappingSchemes, [s](const auto& r) { return r.get() == s; });
  }
}

bool InputManager::GetButtonDown(const std::string& name) {
  InputManager* m = ms_oInstance.get();
  if (!m) return false;
  // The call stands to the left of the "or", so each current scheme is asked even after a hit and
  // its sources get their frame step.
  bool any = false;
  for (const auto& ref : m->currentInputMappingSchemes)
    if (InputMappingScheme* s = ref.get()) any = s->GetButtonDown(name) || any;
  return any;
}

bool InputManager::GetButton(const std::string& name) {
  InputManager* m = ms_oInstance.get();
  if (!m) return false;
  for (const auto& ref : m->currentInputMappingSchemes)
    if (InputMappingScheme* s = ref.get(); s && s->GetButton(name)) return true;
  return false;
}

float InputManager::GetAxisValue(const std::string& name) {
  InputManager* m = ms_oInstance.get();
  if (!m) return 0;
  float best = 0;
  for (const auto& ref : m->currentInputMappingSchemes)
    if (InputMappingScheme* s = ref.get()) best = LargestMagnitude(best, s->GetAxisValue(name));
  return best;
}

// ---- selectors ----

void InputMappingSchemeSelector_Base::Awake() {
  // The object's name doubles as the scheme name. This works before or after the manager awakes,
  // since ActivateScheme stores the name either way. A selector that declines does not deactivate
  // anything.
  if (ShouldSelect()) InputManager::ActivateScheme(gameObject().name(), true);
}

std::string InputMappingSchemeSelector_ByPlatform::CurrentPlatform() {
  if (platformOverride) return *platformOverride;
  return engine::Application::isMobilePlatform() ? "Android" : "LinuxPlayer";
}

bool InputMappingSchemeSelector_ByPlatform::ShouldSelect() const {
  const bool listed =
      std::find(runtimePlatforms.begin(), runtimePlatforms.end(), CurrentPlatform()) != runtimePlatforms.end();
  // Invert turns the list into an exclusion list: with "Android" listed and invert set,
  // "LinuxPlayer" is selected. An empty list with invert set selects on any platform.
  return listed != invert;
}

// ---- key controller ----

void KeyButtonController::Cancel() {
  if (Button* b = controlledButton.get()) b->Cancel();
  // If the button itself is still enabled, the next Update sets this flag again. A key held
  // through the cancel does not press again by being held; that takes a new down or a repeat.
  buttonEnabled = false;
}

void KeyButtonController::OnDisable() { Cancel(); }

void KeyButtonController::Update() {
  Button* b = controlledButton.get();
  if (!b) return;
  // Follows the button's own enabled state: switching it off cancels a press in progress,
  // switching it on resumes key handling in this same frame.
  if (b->enabled() != buttonEnabled) {
    if (b->enabled())
      buttonEnabled = true;
    else
      Cancel();
  }
  if (!buttonEnabled) return;
  bool anyHeld = false, anyDown = false;
  for (const std::string& key : keys) {
    anyHeld = InputManager::GetButton(key) || anyHeld;
    anyDown = InputManager::GetButtonDown(key) || anyDown;
  }
  // A toggle reacts to downs alone. Letting the release branch below see it would undo the toggle
  // as soon as the key came up.
  if (b->buttonType == Button::EButtonType::ToggleButton) {
    if (anyDown) b->Press();
    return;
  }
  if (b->Pressed() && !anyHeld)
    b->Release();
  else if (!b->Pressed() && anyDown)
    b->Press();
}

// ---- layers ----

void InputLayer::Activate(const std::string& name, bool active) {
  // Only inactive names are stored, so a layer nobody has mentioned counts as active. Erasing
  // first keeps a name from being stored twice when it is deactivated repeatedly.
  std::erase(ms_oInactiveInputLayerNames, name);
  if (!active) ms_oInactiveInputLayerNames.push_back(name);
}

bool InputLayer::IsActive(const std::string& name) {
  return std::find(ms_oInactiveInputLayerNames.begin(), ms_oInactiveInputLayerNames.end(), name) ==
         ms_oInactiveInputLayerNames.end();
}

}  // namespace UniButton
