/*
 * Looks up axis values by name, with an unknown axis reading as zero, and derives the state the
 * next frame starts from.
 */
#include "engine/input/input_snapshot.h"

namespace engine {

float InputSnapshot::GetAxis(std::string_view name) const {
  const auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second;
}

float InputSnapshot::GetAxisRaw(std::string_view name) const {
  const auto it = axesRaw.find(name);
  return it == axesRaw.end() ? GetAxis(name) : it->second;
}

InputSnapshot InputSnapshot::NextFrame() const {
  // Everything is copied first, so a field that lasts a single frame must be cleared below or it
  // repeats.
  InputSnapshot next = *this;
  next.frame = frame + 1;
  next.touches.clear();
  next.mouseButtonDown = {};
  next.mouseButtonUp = {};
  next.mouseScrollDelta = Vector2(0);
  next.keysDown.reset();
  next.keysUp.reset();
  next.buttonsDown.clear();
  next.buttonsUp.clear();
  next.backPressed = false;
  next.inputString.clear();
  return next;
}

}  // namespace engine
