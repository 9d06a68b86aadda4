/*
 * Moves one touch at a time through a small state machine. SearchA or SearchB finds a candidate
 * and Claim records it in currentTouchInfos; ClickStep counts it, and StartStep takes ownership
 * and presses the button. From then on CheckGoesOn judges by the modes whether the touch lasts,
 * and EndStep turns the outcome into Release or Cancel. The steps pass their findings on through
 * touched, swiping, touchEndType and touchHasBeenCanceled, so their order inside TouchStep
 * matters. CancelTouch can cut in from outside, even from another controller, and leaves
 * buttonEnabled false so that a later update arms the controller again.
 */
#include "touch/touch_button_controller.h"

#include <algorithm>

#include "core/input/modal_input.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "touch/touch_dispatch.h"

namespace UniButton {

// Board input: under a modal pop-up no finger or click reaches the controllers.
using Input = core::BoardInput;
using engine::TouchPhase;
using engine::Vector2;

engine::Camera* TouchZoneBase::GetCamera() const {
  if (engine::Camera* own = cameraComponent.get()) return own;
  return engine::Camera::main();
}

// Resolves the camera once and hands it to the protected overload, so a concrete zone is given a
// camera that exists.
bool TouchZoneBase::ContainsScreenPoint(Vector2 a_f2ScreenPoint) const {
  engine::Camera* camera = GetCamera();
  if (!camera) return false;
  return ContainsScreenPoint(a_f2ScreenPoint, *camera);
}

float TouchButtonController::TouchDistanceFromStart() const {
  return glm::length(currentTouchInfos.touchPosition - currentTouchInfos.startTouchPosition);
}

engine::Vector3 TouchButtonController::TouchMovementFromStart() const {
  const Vector2 d = currentTouchInfos.touchPosition - currentTouchInfos.startTouchPosition;
  return {d.x, d.y, 0};
}

// Name and id are kept in step by both setters. A name the registry does not know gives id -1,
// which sorts below layer 0. The scheduler is only told that the order is stale; it sorts on its
// next walk.
void TouchButtonController::SetTouchSortingLayerName(const std::string& name) {
  if (name == touchSortingLayerName) return;
  touchSortingLayerName = name;
  touchSortingLayerID = TouchLayer::TouchLayerNameToID(name);
  TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingLayerID(int id) {
  if (id == touchSortingLayerID) return;
  touchSortingLayerID = id;
  touchSortingLayerName = TouchLayer::TouchLayerIDToName(id);
  TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingOrder(int order) {
  if (order == touchSortingOrder) return;
  touchSortingOrder = order;
  TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::OnEnable() { ButtonEnableStep(); }

void TouchButtonController::Start() {
  // The id stays -1 until it is looked up from the name here.
  touchSortingLayerID = TouchLayer::TouchLayerNameToID(touchSortingLayerName);
  // False when there is no scheduler; Update then drives the controller itself. Exactly one of the
  // two may do so, or timers would advance twice per frame.
  manageByScheduler = TouchControllerScheduler::TryToRegister(this);
  if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnStart && SearchB()) ClickStep();
}

void TouchButtonController::Update() {
  if (!manageByScheduler) UpdateController();
}

void TouchButtonController::OnDisable() { CancelTouch(); }

void TouchButtonController::OnDestroy() {
  // The scheduler and the usage manager both hold references to this controller, so both must be
  // told. OnDestroy does not rely on CancelTouch having run before it.
  TouchControllerScheduler::TryToUnregister(this);
  // Nothing may keep a pointer to a dead controller.
  GiveBackTouch();
}

void TouchButtonController::GiveBackTouch() {
  // The flag ensures that only a touch taken by StartStep is handed back. It must run while
  // touchIndex still names that touch, because Claim overwrites the index.
  if (useCurrentTouch) TouchUsageManager::StopUseTouch(currentTouchInfos.touchIndex, this);
  useCurrentTouch = false;
}

void TouchButtonController::StopSwiping() {
  if (!swiping) return;
  swiping = false;
  onSwipe.Invoke(false);
}

void TouchButtonController::ButtonEnableStep() {
  // Accepts a finger or mouse button that is already down when the controller is armed, which
  // SearchA would miss because it wants a fresh press.
  if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnEnable && SearchB()) ClickStep();
  buttonEnabled = true;
}

void TouchButtonController::UpdateController() {
  Button* button = controlledButton.get();
  if (!button) {
    // Without a button nothing else can re-arm the controller after CancelTouch, so it arms itself
    // on the next update.
    if (!buttonEnabled) ButtonEnableStep();
  } else if (button->enabled() != buttonEnabled) {
    // The mismatch arises when the button was switched on or off, and also after CancelTouch,
    // which clears buttonEnabled while the button stays enabled.
    if (button->enabled())
      ButtonEnableStep();
    else
      CancelTouch();
  }
  if (buttonEnabled) TouchStep(engine::Time::deltaTime());
  afterUpdate.Invoke();
}

void TouchButtonController::TouchStep(float dt) {
  // The click count lapses once the pause reaches clickRemanenceDuration. With two clicks needed,
  // a limit of 0.1 and frames of 0.02, a second press three frames after the first finds 0.06
  // elapsed, so the count reaches 2 and the touch starts. After the limit the count would begin
  // again at 1.
  if (timeSinceLastClick >= clickCountRules.clickRemanenceDuration)
    numberOfClick = 0;
  else
    timeSinceLastClick += dt;
  // Runs before the search, so the frame of the press adds nothing. With a minimum of 0.5 and
  // frames of 0.125 the hold is complete on the fourth frame after the press.
  if (touched) hold.holdDuration += dt;
  if (!touched) {
    const bool found = touchStartMode == ETouchStartMode::DontNeedToTap ? SearchB() : SearchA();
    if (found) ClickStep();
    if (!touched) return;
  }
  // CheckGoesOn refreshes the position that SwipeUpdate measures, so it comes first. It therefore
  // sees the swiping flag of the previous frame: a touch that ends on a swipe raises onSwipe(true)
  // in one frame and ends in the next.
  const bool goesOn = CheckGoesOn();
  SwipeUpdate();
  if (!goesOn) EndStep();
}

// Looks for a press that happened this frame. Fingers are tried before mouse buttons, and the
// first one that Claim accepts wins.
bool TouchButtonController::SearchA() {
  if (TouchUtility::MultiTouchEnabled())
    for (const engine::Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began && Claim(ETouchInstigator::Finger, t.fingerId, t.position)) return true;
  for (int b : clickFilter.mouseButtons)
    if (Input::GetMouseButtonDown(b)) {
      const engine::Vector3 m = Input::mousePosition();
      if (Claim(ETouchInstigator::Mouse, b, {m.x, m.y})) return true;
    }
  return false;
}

// Like SearchA, but for touches already down: a finger must be moving or resting, so one that
// began this very frame is not taken.
bool TouchButtonController::SearchB() {
  if (TouchUtility::MultiTouchEnabled())
    for (const engine::Touch& t : Input::touches())
      if ((t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) &&
          Claim(ETouchInstigator::Finger, t.fingerId, t.position))
        return true;
  for (int b : clickFilter.mouseButtons)
    if (Input::GetMouseButton(b)) {
      const engine::Vector3 m = Input::mousePosition();
      if (Claim(ETouchInstigator::Mouse, b, {m.x, m.y})) return true;
    }
  return false;
}

// Only records the candidate; ownership is taken later in StartStep, once enough clicks are
// counted. A key held exclusively is refused whatever this controller's own usage mode is. On
// refusal currentTouchInfos keeps its old values.
bool TouchButtonController::Claim(ETouchInstigator instigator, int key, Vector2 position) {
  if (!IsInTheTouchZone(position) || TouchUsageManager::IsTouchUsedExclusively(key)) return false;
  currentTouchInfos.touchInstigator = instigator;
  currentTouchInfos.touchIndex = key;
  currentTouchInfos.startTouchPosition = position;
  currentTouchInfos.touchPosition = position;
  return true;
}

// One matching inclusion zone is enough, and a matching exclusion zone then overrules it.
bool TouchButtonController::IsInTheTouchZone(Vector2 p) const {
  bool inside = touchZones.empty();
  for (const auto& zone : touchZones) {
    const TouchZoneBase* z = zone.get();
    if (!z || z->ContainsScreenPoint(p)) {
      inside = true;
      break;
    }
  }
  if (!inside) return false;
  for (const auto& zone : touchZonesExcluded)
    if (const TouchZoneBase* z = zone.get(); z && z->ContainsScreenPoint(p)) return false;
  return true;
}

// Returns true only when the touch really started. While more clicks are needed the claimed touch
// is merely counted, and touched stays false.
bool TouchButtonController::ClickStep() {
  ++numberOfClick;
  timeSinceLastClick = 0;
  if (numberOfClick < clickCountRules.numberOfClickNeeded) return false;
  StartStep();
  return true;
}

void TouchButtonController::StartStep() {
  TouchUsageManager::StartUseTouch(currentTouchInfos.touchIndex, this,
                                   touchUsageMode == ETouchUsageMode::UseTouchExclusively);
  // Remembers that there is something for GiveBackTouch to return.
  useCurrentTouch = true;
  hold.holdDuration = 0;
  touched = true;
  touchHasBeenCanceled = false;
  if (Button* b = controlledButton.get()) b->Press();
}

bool TouchButtonController::CheckGoesOn() {
  if (currentTouchInfos.touchInstigator == ETouchInstigator::Finger) {
    const auto touch = TouchUtility::TryGetTouchByFingerId(currentTouchInfos.touchIndex);
    // A finger that is no longer listed counts as released, since no further phase will arrive for
    // it. The position is left at the last one followed, and EndStep tests that one against the
    // zones.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
      touchEndType = ETouchEndType::Release;
      return false;
    }
    currentTouchInfos.touchPosition = touch->position;
  } else {
    if (!Input::GetMouseButton(currentTouchInfos.touchIndex)) {
      touchEndType = ETouchEndType::Release;
      return false;
    }
    const engine::Vector3 m = Input::mousePosition();
    currentTouchInfos.touchPosition = {m.x, m.y};
  }
  // Cancelation is examined before the end modes, so when a swipe would satisfy both, the touch is
  // cancelled and EndStep does not report a click.
  switch (touchCancelationMode) {
    case ETouchCancelationMode::CancelWhenCursorOutOfZone:
      if (!IsInTheTouchZone(currentTouchInfos.touchPosition)) {
        touchEndType = ETouchEndType::Release;
        touchHasBeenCanceled = true;
        return false;
      }
      break;
    case ETouchCancelationMode::CancelWhenSwiped:
      if (swiping) {
        touchEndType = ETouchEndType::Swipe;
        touchHasBeenCanceled = true;
        return false;
      }
      break;
    default:
      break;
  }
  switch (touchEndMode) {
    case ETouchEndMode::EndOnSwipe:
    case ETouchEndMode::EndOnSwipeOrOnRelease:
      if (swiping) {
        touchEndType = ETouchEndType::Swipe;
        return false;
      }
      break;
    case ETouchEndMode::EndOnHold:
      // The duration was already advanced by TouchStep in this frame.
      if (hold.holdDuration >= hold.minimumHoldDuration) {
        touchEndType = ETouchEndType::Hold;
        return false;
      }
      break;
    default:
      break;
  }
  return true;
}

void TouchButtonController::SwipeUpdate() {
  const Vector2 d = currentTouchInfos.touchPosition - currentTouchInfos.startTouchPosition;
  // Compares squares to avoid a root. With minDistance 5 an offset of (3, 4) gives 25 against 25
  // and is a swipe. The state can also fall back: a finger that returns near its start raises
  // onSwipe(false).
  const bool now = touched && glm::dot(d, d) >= swipe.minDistance * swipe.minDistance;
  if (now != swiping) {
    swiping = now;
    onSwipe.Invoke(swiping);
  }
}

void TouchButtonController::EndStep() {
  // Comes before SearchB, which may put another touch into currentTouchInfos.
  GiveBackTouch();
  touched = false;
  if (touchTransfertMode == ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd &&
      touchEndType == ETouchEndType::Release && SearchB()) {
    if (ClickStep()) return;  // StartStep pressed the button again; a held click button ignores it
  }
  bool success = false;
  if (!touchHasBeenCanceled) {
    switch (touchEndMode) {
      case ETouchEndMode::EndOnRelease:
      case ETouchEndMode::EndOnSwipeOrOnRelease:
        // The zone test applies to this one cancelation mode only, and also to a touch that ended
        // by a swipe.
        success = touchCancelationMode != ETouchCancelationMode::CancelWhenReleaseOutOfZone ||
                  IsInTheTouchZone(currentTouchInfos.touchPosition);
        break;
      case ETouchEndMode::EndOnSwipe:
        // Letting go before the swipe leaves the type at Release, so the button is cancelled. The
        // hold case below works the same way.
        success = touchEndType == ETouchEndType::Swipe;
        break;
      case ETouchEndMode::EndOnHold:
        success = touchEndType == ETouchEndType::Hold;
        break;
    }
  }
  if (success) {
    if (touchUsageMode == ETouchUsageMode::CancelOtherTouchOnRelease)
      TouchUsageManager::CancelOtherUsedTouches(currentTouchInfos.touchIndex, this, true);
    if (Button* b = controlledButton.get()) b->Release();
  } else if (Button* b = controlledButton.get()) {
    b->Cancel();
  }
  StopSwiping();
}

// Can be called with no touch in progress; the button still receives Cancel. Forgetting the clicks
// means that a multiple click has to start over.
void TouchButtonController::CancelTouch() {
  GiveBackTouch();
  touched = false;
  if (Button* b = controlledButton.get()) b->Cancel();
  StopSwiping();
  numberOfClick = 0;
  timeSinceLastClick = 0;
  buttonEnabled = false;
}

void TouchButtonController::ForceStartTouch(int a_iTouchIndex, bool a_bForceSwipe) {
  // Happens even if no touch is found below, so a failed call still ends the touch that was
  // running.
  CancelTouch();
  const auto touch = TouchUtility::MultiTouchEnabled() ? TouchUtility::TryGetTouchByFingerId(a_iTouchIndex)
                                                       : std::optional<engine::Touch>{};
  if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
    currentTouchInfos.touchInstigator = ETouchInstigator::Finger;
    currentTouchInfos.touchIndex = a_iTouchIndex;
    // Bypasses zones, exclusive ownership and the click count, because neither Claim nor ClickStep
    // is used.
    currentTouchInfos.startTouchPosition = currentTouchInfos.touchPosition = touch->position;
  } else if (Input::GetMouseButton(a_iTouchIndex) &&
             std::find(clickFilter.mouseButtons.begin(), clickFilter.mouseButtons.end(), a_iTouchIndex) !=
                 clickFilter.mouseButtons.end()) {
    const engine::Vector3 m = Input::mousePosition();
    currentTouchInfos.touchInstigator = ETouchInstigator::Mouse;
    currentTouchInfos.touchIndex = a_iTouchIndex;
    currentTouchInfos.startTouchPosition = currentTouchInfos.touchPosition = {m.x, m.y};
  } else {
    return;
  }
  // Unlike the cancelation on release, this takes the touch from other users whatever their
  // sorting order.
  TouchUsageManager::CancelOtherUsedTouches(a_iTouchIndex, this, false);
  StartStep();
  if (a_bForceSwipe && !swiping) {
    swiping = true;
    onSwipe.Invoke(true);
  }
}

void TouchButtonController::SendSwipeEvent(int a_iTouchIndex) {
  currentTouchInfos.touchIndex = a_iTouchIndex;
  onSwipe.Invoke(swiping);
}

}  // namespace UniButton
