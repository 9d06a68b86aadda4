/*
 * Turns the primary pointer into swipe events through a small state machine. LateUpdate takes one
 * sample per frame, which the other methods then read. A press moves Released to Prepared and
 * records the start; from the next frame on ContinueSwipe reports the delta, and the first frame
 * without any pointer activity reports the end and returns to Released.
 */
#include "core/layout/swipe_recognizer.h"

#include <cmath>

#include "core/input/modal_input.h"
#include "core/layout/device_helper.h"
#include "engine/input/input.h"

EDirection SwipeRecognizer::GetSwipeDirection(engine::Vector2 direction) {
  if (std::abs(direction.x) > std::abs(direction.y)) return direction.x > 0 ? EDirection::Right : EDirection::Left;
  return direction.y > 0 ? EDirection::Up : EDirection::Down;
}

engine::Vector2 SwipeRecognizer::GetMouseDelta() {
  fingerEnd = sample_.position;
  return fingerEnd - fingerStart;
}

bool SwipeRecognizer::SelectInitialSwipeDirection() {
  fingerEnd = sample_.position;
  swipeDirection_ = GetSwipeDirection(fingerEnd - fingerStart);
  return true;
}

// At 400 dpi and a height of 2400 pixels, this covers y above 2200 and y below 100.
bool SwipeRecognizer::SwipeDisabled() {
  if (!DeviceHelper::IsIPhoneX()) return false;
  const float y = sample_.position.y;
  const float dpi = engine::Screen::dpi();
  const float height = static_cast<float>(engine::Screen::height());
  // With an unknown dpi (0) the quotients are infinite or NaN and compare false: nothing is disabled.
  return (height - y) / dpi < 0.5f || y / dpi < 0.25f;
}

float SwipeRecognizer::DeviceDiagonalSizeInInches() {
  const float dpi = engine::Screen::dpi();
  const float w = static_cast<float>(engine::Screen::width()) / dpi;
  const float h = static_cast<float>(engine::Screen::height()) / dpi;
  return std::sqrt(w * w + h * h);
}

void SwipeRecognizer::ContinueSwipe() {
  // Silences the continue events and keeps the last direction; the end event is sent by LateUpdate
  // and still fires.
  if (SwipeDisabled()) return;
  fingerEnd = sample_.position;
  const engine::Vector2 delta = fingerEnd - fingerStart;
  swipeDirection_ = GetSwipeDirection(delta);
  OnSwipeDotsContinue.Invoke(delta, swipeDirection_);
  const float height = static_cast<float>(engine::Screen::height());
  // Dividing by the height makes thresholds independent of resolution: 200 pixels on a 2000 pixel
  // high screen give 2.45.
  OnSwipeInchesContinue.Invoke(delta / height * kInchUnitsPerScreenHeight, swipeDirection_);
}

void SwipeRecognizer::LateUpdate() {
  // Sampled before the modal check, so no press from before the pop-up lingers in sample_.
  sample_ = pointer_.Sample();
  if (core::ModalInput::IsOpen()) {
    // A pop-up took the pointer: the swipe under way is dropped without an end.
    swipeState_ = SwipeState::Released;
    fingerStart = fingerEnd = engine::Vector2(0);
    return;
  }
  switch (swipeState_) {
    case SwipeState::Prepared:
      if (sample_.held || sample_.up) ContinueSwipe();
      break;
    case SwipeState::Released:
      // Held is enough, so a pointer still down after Reset or after a pop-up closes starts a new
      // swipe without a fresh press.
      if (sample_.down || sample_.held) {
        fingerStart = fingerEnd = sample_.position;
        swipeState_ = SwipeState::Prepared;
      }
      break;
    case SwipeState::Performed:
      break;
  }
  if (sample_.down || sample_.held || sample_.up || swipeState_ == SwipeState::Released) return;

  // The frame after the release.
  ContinueSwipe();
  if (OnSwipeEnded.HasListeners()) {
    fingerEnd = sample_.position;
    OnSwipeEnded.Invoke(GetSwipeDirection(fingerEnd - fingerStart));
  }
  // Cleared after the event, so listeners can still read the swipe's state and measure from its
  // start.
  swipeState_ = SwipeState::Released;
  fingerStart = fingerEnd = engine::Vector2(0);
}
