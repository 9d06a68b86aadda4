#pragma once
// Swipes of the primary pointer: while the pointer is down, every frame
// reports the delta from where it went down, in pixels and in inch units
// (pixels / screen height x 24.5, a screen-relative unit, not physical
// inches), with the direction of the larger axis; one frame after the
// release the end of the swipe is reported. No minimum distance: listeners
// compare the delta themselves. Nothing is reported while a modal pop-up is
// open (core/input/modal_input.h).

#include "core/event.h"
#include "core/layout/direction.h"
#include "core/layout/primary_pointer.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

class SwipeRecognizer : public engine::Component {
 public:
  enum class SwipeState { Prepared = 0, Performed = 1, Released = 2 };

  static constexpr float kInchUnitsPerScreenHeight = 24.5f;

  core::Event<engine::Vector2, EDirection> OnSwipeDotsContinue;
  core::Event<engine::Vector2, EDirection> OnSwipeInchesContinue;
  core::Event<EDirection> OnSwipeEnded;

  EDirection SwipeDirection() const { return swipeDirection_; }
  void SetSwipeDirection(EDirection direction) { swipeDirection_ = direction; }
  SwipeState swipeState() const { return swipeState_; }

  // Starts afresh: a pointer still held begins a new swipe from where it is next frame.
  void Reset() { swipeState_ = SwipeState::Released; }

  // Horizontal when |dx| > |dy| (Right for dx > 0), else vertical (Up for dy > 0); zero is Down.
  static EDirection GetSwipeDirection(engine::Vector2 direction);
  // Pointer position minus the swipe's start; remembers the position as the swipe's end.
  engine::Vector2 GetMouseDelta();
  bool SelectInitialSwipeDirection();
  // On a tall screen, within half an inch of the top edge or a quarter inch of the bottom one.
  bool SwipeDisabled();
  engine::Vector2 NormalizeMouseDelta(engine::Vector2 actualDelta) const { return actualDelta; }
  static float DeviceDiagonalSizeInInches();

  void LateUpdate() override;

 private:
  void ContinueSwipe();

  SwipeState swipeState_ = SwipeState::Released;
  engine::Vector2 fingerStart{0};
  engine::Vector2 fingerEnd{0};
  EDirection swipeDirection_ = EDirection::Up;
  PrimaryPointer pointer_;
  PrimaryPointerSample sample_;
};
