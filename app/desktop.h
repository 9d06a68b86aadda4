#pragma once
// The window front end: an SDL window with its input, the platform interface
// over it, the GL renderer and the sound device, around the shared frame loop.

#include <memory>
#include <string>

#include "engine/input/input_events.h"

namespace engine {
class InputSource;
class SdlPlatform;
class SdlWindow;
class SdlInputSource;
namespace gl {
class FramePacer;
class GlRenderer;
}
}  // namespace engine

namespace app {

class FrontEnd {
 public:
  // Null with `error` set when no window or GL context can be had. A hidden
  // window serves headless screenshots; sound is played only when asked.
  // A width or height of 0 keeps the window's default size.
  static std::unique_ptr<FrontEnd> Open(bool hidden, bool sound, std::string& error, int width = 0, int height = 0);
  ~FrontEnd();

  engine::InputSource& input();
  // The window's size and density, as the input snapshot reports them.
  engine::ScreenEvent screenEvent() const;
  // Draws the current world; the frame loop calls it in its render phase.
  void Draw();
  void Present();
  bool Screenshot(const std::string& path);
  engine::gl::GlRenderer& renderer() { return *renderer_; }

 private:
  FrontEnd() = default;
  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::SdlInputSource> input_;
  std::unique_ptr<engine::SdlPlatform> platform_;
  std::unique_ptr<engine::gl::GlRenderer> renderer_;
  std::unique_ptr<engine::gl::FramePacer> pacer_;
};

}  // namespace app
