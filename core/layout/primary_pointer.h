#pragma once
// The primary pointer: mouse button 0, or on a touch screen the first finger,
// as one pointer with down, held and up edges and a position in pixels from
// the bottom-left corner that stays where it was after a release.

#include "engine/math/math.h"

struct PrimaryPointerSample {
  bool down = false;  // went down this frame
  bool held = false;  // is down (also in the frame it went down)
  bool up = false;    // went up this frame
  engine::Vector2 position{0};
};

class PrimaryPointer {
 public:
  // This frame's state; call once per frame and keep the object between frames.
  PrimaryPointerSample Sample();

 private:
  engine::Vector2 lastTouchPosition_{0};
  bool lastFromTouch_ = false;
};
