#pragma once
// Turns SDL's events into the frame's input snapshot: touches, mouse (with y
// flipped to a bottom-left origin), keys, the named buttons and axes the
// games read, Escape as the back key, the window's close as quit and focus
// loss as an application pause.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/input/input_source.h"

union SDL_Event;

namespace engine {

class SdlWindow;

class SdlInputSource final : public InputSource {
 public:
  explicit SdlInputSource(const SdlWindow* window) : window_(window) {}
  void Poll(int frame, float deltaTime, InputSnapshot& next) override;

  // One SDL event as raw input events; exposed for tests.
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  void UpdateAxes(std::vector<InputEvent>& out);
  Vector2 ToPixels(int windowX, int windowY) const;

  const SdlWindow* window_;
  bool sentScreen_ = false;
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  float horizontal_ = 0, vertical_ = 0;
  float mouseDx_ = 0, mouseDy_ = 0;
  bool mouseMoved_ = false;
  InputFrameBuilder builder_;
};

}  // namespace engine
