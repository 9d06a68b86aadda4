#pragma once
// A hub that keeps one logical button down while any of several input
// buttons is down; a handle that turns a controller's swipe into a drag that
// lasts until its button goes up; a mover that keeps the grabbed point of an
// object under the finger.

#include <vector>

#include "core/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "touch/button.h"
#include "touch/touch_button_controller.h"

namespace engine {
class Camera;
}

namespace UniButton {

class ButtonHubController : public engine::Component {
 public:
  engine::Ref<Button> controlledButton;
  std::vector<engine::Ref<Button>> inputButtons;

  // For a hub whose buttons are set after it was created.
  void Connect();
  void Awake() override { Connect(); }
  void OnDestroy() override { Disconnect(); }

 private:
  void Disconnect();
  void OnInputStateChange(bool cancel);
  // Down with the first input, released (a click) with the last normal
  // release, cancelled when the last one was cancelled; a toggle stays down.
  void ApplyStateRule(bool cancel);
  bool Deactivated() const;

  engine::Ref<Button> connectedControlled_;
  core::ListenerId enableListener_ = 0;
  std::vector<std::pair<engine::Ref<Button>, core::ListenerId>> inputListeners_;
};

class DraggingHandle : public engine::Component {
 public:
  core::Event<DraggingHandle*> onStartDragging;
  core::Event<DraggingHandle*> onStopDragging;
  engine::Ref<Button> button;
  engine::Ref<TouchButtonController> touchButtonController;

  bool IsDragging() const { return dragging; }
  float DraggingDistance() const;
  engine::Vector3 DraggingMovement() const;
  engine::Vector2 DraggingPosition() const;
  engine::Vector2 DraggingStartPosition() const;

  void ForceDraggingStart();
  void GiveToTouch(int a_iTouchIndex);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnSwipe(bool swiping);
  void OnButtonUp();
  bool dragging = false;
  engine::Ref<TouchButtonController> subscribedController_;
  engine::Ref<Button> subscribedButton_;
  core::ListenerId swipeListener_ = 0, upListener_ = 0;
};

class DraggingMover : public engine::Component {
 public:
  engine::Ref<DraggingHandle> draggingHandle;
  engine::Ref<engine::Transform> transformToDrag;
  engine::Ref<engine::Camera> draggingMovementCamera;
  bool IsDragging() const { return draggingHandle && draggingHandle->IsDragging(); }
  engine::Vector2 DragOffset() const { return dragOffset; }

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void StartStep();
  engine::Vector2 dragOffset{0};
  core::ListenerId listener_ = 0;
};

}  // namespace UniButton
