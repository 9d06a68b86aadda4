/*
 * Mirrors several input buttons onto one logical button, and turns a controller's swipe into a
 * drag that moves an object. The hub listens to its inputs and works out the controlled button's
 * state from all of them whenever one changes. The handle raises its start and stop events from
 * the controller's swipe and the button's up event; the mover records a grab offset at the start
 * event, then polls the handle in LateUpdate. The hub and the handle remember which objects they
 * subscribed to, so teardown reaches those same objects.
 */
#include "touch/hub_and_drag.h"

#include "engine/render/camera.h"

namespace UniButton {

using engine::Vector2;
using engine::Vector3;

// ---- hub ----

void ButtonHubController::Connect() {
  // Dropping the earlier subscriptions first lets Connect run again after the buttons change
  // without an input being listened to twice.
  Disconnect();
  Button* controlled = controlledButton.get();
  if (!controlled) return;
  // controlledButton is public and may be pointed elsewhere later, so the button that holds the
  // listener is remembered separately for Disconnect.
  connectedControlled_ = controlled;
  enableListener_ = controlled->onEnable.AddListener([self = engine::Ref<ButtonHubController>(this)] {
    if (auto* h = self.get()) h->ApplyStateRule(false);
  });
  // Inputs may already be held when the hub connects; applying the rule now presses the controlled
  // button without waiting for the next change.
  ApplyStateRule(false);
  for (const auto& ref : inputButtons) {
    Button* input = ref.get();
    if (!input) continue;
    const core::ListenerId id =
        input->onStateChange.AddListener([self = engine::Ref<ButtonHubController>(this)](Button*, bool cancel) {
          if (auto* h = self.get()) h->OnInputStateChange(cancel);
        });
    inputListeners_.emplace_back(input, id);
  }
}

void ButtonHubController::Disconnect() {
  if (Button* c = connectedControlled_.get()) c->onEnable.RemoveListener(enableListener_);
  connectedControlled_.reset();
  for (auto& [ref, id] : inputListeners_)
    if (Button* b = ref.get()) b->onStateChange.RemoveListener(id);
  inputListeners_.clear();
}

bool ButtonHubController::Deactivated() const {
  const Button* c = controlledButton.get();
  return !c || !c->isActiveAndEnabled() || !isActiveAndEnabled();
}

// A change that arrives while the hub or the controlled button is inactive is dropped; the
// onEnable listener applies the rule afresh when the controlled button comes back.
void ButtonHubController::OnInputStateChange(bool cancel) {
  if (!Deactivated()) ApplyStateRule(cancel);
}

// Reads the inputs' present state instead of counting events. With inputs A and B, A down presses,
// A up while B is held changes nothing, and B up then releases, or cancels if that last change was
// a cancel.
void ButtonHubController::ApplyStateRule(bool cancel) {
  Button* c = controlledButton.get();
  if (!c) return;
  bool any = false;
  for (const auto& ref : inputButtons)
    if (const Button* b = ref.get(); b && b->Pressed()) any = true;
  if (c->Pressed()) {
    if (any) return;
    if (cancel)
      c->Cancel();
    else if (c->buttonType == Button::EButtonType::ClickButton)
      c->Release();
  } else if (any) {
    c->Press();
  }
}

// ---- dragging handle ----

float DraggingHandle::DraggingDistance() const {
  // This getter and the three below forward to the controller and answer zero when there is none,
  // so a zero alone does not prove that the touch is at rest.
  const auto* c = touchButtonController.get();
  return c ? c->TouchDistanceFromStart() : 0;
}
Vector3 DraggingHandle::DraggingMovement() const {
  const auto* c = touchButtonController.get();
  return c ? c->TouchMovementFromStart() : Vector3(0);
}
Vector2 DraggingHandle::DraggingPosition() const {
  const auto* c = touchButtonController.get();
  return c ? c->CurrentTouchPosition() : Vector2(0);
}
Vector2 DraggingHandle::DraggingStartPosition() const {
  const auto* c = touchButtonController.get();
  return c ? c->StartTouchPosition() : Vector2(0);
}

void DraggingHandle::Start() {
  if (TouchButtonController* c = touchButtonController.get()) {
    subscribedController_ = c;
    swipeListener_ = c->onSwipe.AddListener(this, &DraggingHandle::OnSwipe);
  }
  if (Button* b = button.get()) {
    subscribedButton_ = b;
    upListener_ = b->onUp.AddListener(this, &DraggingHandle::OnButtonUp);
  }
  // A swipe that began before this subscription would never be reported, so it is replayed here,
  // after the onUp listener is in place to end it.
  if (const auto* c = touchButtonController.get(); c && c->IsSwiping() && !dragging) OnSwipe(true);
}

void DraggingHandle::OnDestroy() {
  if (auto* c = subscribedController_.get()) c->onSwipe.RemoveListener(swipeListener_);
  if (auto* b = subscribedButton_.get()) b->onUp.RemoveListener(upListener_);
}

void DraggingHandle::OnSwipe(bool swiping) {
  // The drag outlives the swipe state: only the button going up ends it.
  if (!swiping || dragging) return;
  // Set before the event so that listeners calling IsDragging already see true; OnButtonUp clears
  // it before its own event for the same reason.
  dragging = true;
  onStartDragging.Invoke(this);
}

void DraggingHandle::OnButtonUp() {
  if (!dragging) return;
  dragging = false;
  onStopDragging.Invoke(this);
}

// Drops the swipe threshold to 0 for a single controller update and then restores it, so later
// swipes need the usual distance. The drag itself still starts through onSwipe and OnSwipe, not
// here.
void DraggingHandle::ForceDraggingStart() {
  TouchButtonController* c = touchButtonController.get();
  if (dragging || !c) return;
  const float previous = c->swipe.minDistance;
  c->swipe.minDistance = 0;
  c->UpdateController();
  c->swipe.minDistance = previous;
}

void DraggingHandle::GiveToTouch(int a_iTouchIndex) {
  if (TouchButtonController* c = touchButtonController.get()) c->ForceStartTouch(a_iTouchIndex, true);
}

// ---- dragging mover ----

void DraggingMover::Start() {
  if (!draggingMovementCamera) draggingMovementCamera = engine::Camera::main();
  if (DraggingHandle* h = draggingHandle.get()) {
    listener_ = h->onStartDragging.AddListener([self = engine::Ref<DraggingMover>(this)](DraggingHandle*) {
      if (auto* m = self.get()) m->StartStep();
    });
    // The handle may have started dragging before this listener existed, in which case the offset
    // has to be taken now.
    if (h->IsDragging()) StartStep();
  }
}

void DraggingMover::OnDestroy() {
  if (DraggingHandle* h = draggingHandle.get()) h->onStartDragging.RemoveListener(listener_);
}

// Records where the object was grabbed, in screen units. An object at (100, 100) touched at (110,
// 95) gives (10, -5); with the finger at (150, 95), LateUpdate aims for (140, 100). Using the
// start position keeps the travel made before the swipe was recognised.
void DraggingMover::StartStep() {
  const engine::Camera* cam = draggingMovementCamera.get();
  const engine::Transform* t = transformToDrag.get();
  const DraggingHandle* h = draggingHandle.get();
  if (!cam || !t || !h) return;
  const Vector3 screen = cam->WorldToScreenPoint(t->position());
  dragOffset = h->DraggingStartPosition() - Vector2(screen.x, screen.y);
}

void DraggingMover::LateUpdate() {
  const engine::Camera* cam = draggingMovementCamera.get();
  engine::Transform* t = transformToDrag.get();
  const DraggingHandle* h = draggingHandle.get();
  if (!cam || !t || !h || !h->IsDragging()) return;
  // The object's own depth goes back into the conversion, so the drag moves it across the view
  // without changing its distance from the camera.
  const float depth = cam->WorldToScreenPoint(t->position()).z;
  const Vector2 target = h->DraggingPosition() - dragOffset;
  t->SetPosition(cam->ScreenToWorldPoint({target.x, target.y, depth}));
}

}  // namespace UniButton
