/*
 * Follows the touch at index 0 and reports its start, movement and end through callbacks. Each
 * Update first refreshes the stored touch, then passes a copy to the callback matching its phase.
 * With no touches it goes inactive and calls nothing.
 */
#include "touch/single_touch_tracker.h"

#include "core/input/modal_input.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace GameUI::Tools {

using engine::Vector2;

void TouchManager::Awake() { core::ClaimStaticInstanceQuietly(instance, *this); }

Vector2 TouchManager::World(Vector2 screen) const {
  const engine::Camera* cam = touchEventCamera.get();
  // Without a camera, world positions stay zero while screen positions are still tracked.
  if (!cam) return Vector2(0);
  const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

void TouchManager::Update() {
  if (core::BoardInput::touchCount() == 0) {
    _touch.Phase = TouchInput::TouchPhase::NotActive;
    return;
  }
  const engine::Touch t = core::BoardInput::GetTouch(0);
  switch (t.phase) {
    case engine::TouchPhase::Began:
      _touch.Phase = TouchInput::TouchPhase::Started;
      _touch.FirstScreenPosition = _touch.ScreenPosition = t.position;
      _touch.FirstWorldPosition = _touch.WorldPosition = World(t.position);
      break;
    case engine::TouchPhase::Moved:
    // A finger held still also raises onTouchMoved, with a zero screen delta.
    case engine::TouchPhase::Stationary: {
      _touch.Phase = TouchInput::TouchPhase::Moved;
      const Vector2 world = World(t.position);
      // Deltas must be taken before the stored positions are overwritten: from (100, 200) to (110,
      // 195) gives (10, -5).
      _touch.DeltaScreenPosition = t.position - _touch.ScreenPosition;
      _touch.DeltaWorldPosition = world - _touch.WorldPosition;
      _touch.ScreenPosition = t.position;
      _touch.WorldPosition = world;
      break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      _touch.Phase = TouchInput::TouchPhase::Ended;
      break;
  }
  // The copy keeps the dispatch below unaffected if a callback leads to a change in _touch.
  const TouchInput copy = _touch;
  switch (copy.Phase) {
    case TouchInput::TouchPhase::Started:
      if (onTouchBegan) onTouchBegan(copy);
      break;
    case TouchInput::TouchPhase::Moved:
      if (onTouchMoved) onTouchMoved(copy);
      break;
    case TouchInput::TouchPhase::Ended:
      if (onTouchEnded) onTouchEnded(copy);
      break;
    case TouchInput::TouchPhase::NotActive:
      break;
  }
}

}  // namespace GameUI::Tools
