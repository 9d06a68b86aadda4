#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context.

#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Game collection";
  int width = 540;  // portrait, as on a phone
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // for off-screen rendering
};

class SdlWindow {
 public:
  // Empty (valid() false, with error() set) when no display or GL context can be had.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool valid() const { return window_ != nullptr && context_ != nullptr; }
  const std::string& error() const { return error_; }
  // Drawable size in pixels (differs from the window size on high-density screens).
  int width() const;
  int height() const;
  float dpi() const;
  void Present();
  void Iconify();
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
};

}  // namespace engine
