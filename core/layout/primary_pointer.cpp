/*
 * Merges the mouse and the first touch into one sample, the mouse winning whenever its button
 * reports anything. The object remembers the last source, which is why it must outlive the frame.
 */
#include "core/layout/primary_pointer.h"

#include "core/input/modal_input.h"
#include "engine/input/input.h"

PrimaryPointerSample PrimaryPointer::Sample() {
  // The board's reads: under a modal pop-up the pointer is up.
  using Input = core::BoardInput;
  PrimaryPointerSample s;
  s.down = Input::GetMouseButtonDown(0);
  s.held = Input::GetMouseButton(0);
  s.up = Input::GetMouseButtonUp(0);
  const bool mouseActive = s.down || s.held || s.up;

  if (!mouseActive && Input::touchCount() > 0) {
    const engine::Touch touch = Input::GetTouch(0);
    // A cancelled touch counts as a release, so users still see an up edge.
    const bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    s.down = touch.phase == engine::TouchPhase::Began;
    s.held = !ended;
    s.up = ended;
    lastTouchPosition_ = touch.position;
    lastFromTouch_ = true;
    s.position = touch.position;
    return s;
  }
  // Only a mouse press or release takes the position back from the last touch.
  if (mouseActive) lastFromTouch_ = false;
  s.position = lastFromTouch_ ? lastTouchPosition_ : engine::Vector2(Input::mousePosition());
  return s;
}
