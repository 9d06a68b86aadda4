#pragma once
// Turns fingers and mouse buttons into a logical button. Each frame it looks
// for a touch that begins (or is held) inside its zones, claims it, presses
// its button, follows the touch, reports when it becomes a swipe, and finally
// releases the button (a click) or cancels it, as its modes say.

#include <vector>

#include "core/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "touch/button.h"

namespace engine {
class Camera;
}

namespace UniButton {

// A screen area a controller accepts touches in; the concrete zones are in touch_zones.h.
class TouchZoneBase : public engine::Component {
 public:
  engine::Ref<engine::Camera> cameraComponent;

  // Its own camera, else the scene's main camera (possibly none).
  engine::Camera* GetCamera() const;
  // False without a camera.
  bool ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint) const;

 protected:
  virtual bool ContainsScreenPoint(engine::Vector2 a_f2ScreenPoint, engine::Camera& a_rCamera) const = 0;
};

class TouchButtonController : public engine::Component {
 public:
  enum class ETouchStartMode { MustTap = 0, DontNeedToTap = 1, MustTapButDontNeedToOnEnable = 2, MustTapButDontNeedToOnStart = 3 };
  enum class ETouchUsageMode { UseTouchExclusively = 0, DontUseTouchExclusively = 1, CancelOtherTouchOnRelease = 2 };
  enum class ETouchEndMode { EndOnRelease = 0, EndOnSwipe = 1, EndOnSwipeOrOnRelease = 2, EndOnHold = 3 };
  enum class ETouchCancelationMode {
    CancelWhenReleaseOutOfZone = 0,
    CancelWhenCursorOutOfZone = 1,
    CancelWhenSwiped = 2,
    NeverCancel = 3
  };
  enum class ETouchTransfertMode { SelectAnOtherValidTouchOnTouchEnd = 0, DontTransfertTouch = 1 };
  enum class ETouchEndType { Release = 0, Swipe = 1, Hold = 2 };
  enum class ETouchInstigator { Mouse = 0, Finger = 1 };

  struct SwipeParameters {
    float minDistance = 5;
  };
  struct HoldParameters {
    float minimumHoldDuration = 0.5f;
    float holdDuration = 0;
  };
  struct ClickCountRules {
    int numberOfClickNeeded = 1;
    float clickRemanenceDuration = 0.1f;
  };
  struct ClickFilter {
    std::vector<int> mouseButtons{0};
  };
  struct TouchInfos {
    ETouchInstigator touchInstigator = ETouchInstigator::Mouse;
    int touchIndex = -1;
    engine::Vector2 touchPosition{0};
    engine::Vector2 startTouchPosition{0};
    engine::Vector2 StartTouchPosition() const { return startTouchPosition; }
    engine::Vector2 CurrentTouchPosition() const { return touchPosition; }
    int TouchIndex() const { return touchIndex; }
  };

  core::Event<bool> onSwipe;
  core::Event<> afterUpdate;

  engine::Ref<Button> controlledButton;
  ETouchStartMode touchStartMode = ETouchStartMode::MustTap;
  ETouchUsageMode touchUsageMode = ETouchUsageMode::UseTouchExclusively;
  ETouchEndMode touchEndMode = ETouchEndMode::EndOnRelease;
  ETouchCancelationMode touchCancelationMode = ETouchCancelationMode::CancelWhenReleaseOutOfZone;
  ETouchTransfertMode touchTransfertMode = ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd;
  SwipeParameters swipe;
  HoldParameters hold;
  ClickCountRules clickCountRules;
  ClickFilter clickFilter;
  // Empty: the whole screen. An inclusion entry that refers to no live zone
  // contains every point; an exclusion entry that does is skipped, so one
  // destroyed zone there does not shut the whole screen.
  std::vector<engine::Ref<TouchZoneBase>> touchZones;
  std::vector<engine::Ref<TouchZoneBase>> touchZonesExcluded;

  // One frame of work: from the scheduler, or from Update when not scheduled.
  void UpdateController();
  void CancelTouch();
  void ForceStartTouch(int a_iTouchIndex, bool a_bForceSwipe);
  void SendSwipeEvent(int a_iTouchIndex);
  bool IsInTheTouchZone(engine::Vector2 a_f2TouchPosition) const;

  // They keep the last touch's values after it ends; zero before the first.
  engine::Vector2 StartTouchPosition() const { return currentTouchInfos.startTouchPosition; }
  engine::Vector2 CurrentTouchPosition() const { return currentTouchInfos.touchPosition; }
  int CurrentTouchIndex() const { return currentTouchInfos.touchIndex; }
  float TouchDistanceFromStart() const;
  engine::Vector3 TouchMovementFromStart() const;
  bool IsSwiping() const { return swiping; }
  bool IsTouched() const { return touched; }
  const TouchInfos& CurrentTouchInfos() const { return currentTouchInfos; }

  const std::string& TouchSortingLayerName() const { return touchSortingLayerName; }
  void SetTouchSortingLayerName(const std::string& name);
  int TouchSortingLayerID() const { return touchSortingLayerID; }
  void SetTouchSortingLayerID(int id);
  int TouchSortingOrder() const { return touchSortingOrder; }
  void SetTouchSortingOrder(int order);
  bool ManagedByScheduler() const { return manageByScheduler; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ButtonEnableStep();
  void TouchStep(float dt);
  bool SearchA();
  bool SearchB();
  bool Claim(ETouchInstigator instigator, int key, engine::Vector2 position);
  bool ClickStep();
  void StartStep();
  bool CheckGoesOn();
  void SwipeUpdate();
  void EndStep();
  // Lets go of the claimed touch and ends a swipe in progress; each safe to call when there is none.
  void GiveBackTouch();
  void StopSwiping();
  bool ButtonAlive() const { return controlledButton.get() != nullptr; }

  std::string touchSortingLayerName;
  int touchSortingOrder = 0;
  TouchInfos currentTouchInfos;
  bool touched = false;
  int numberOfClick = 0;
  float timeSinceLastClick = 0;
  bool touchHasBeenCanceled = false;
  ETouchEndType touchEndType = ETouchEndType::Release;
  bool buttonEnabled = false;
  bool useCurrentTouch = false;
  bool manageByScheduler = false;
  bool swiping = false;
  int touchSortingLayerID = -1;
};

}  // namespace UniButton
