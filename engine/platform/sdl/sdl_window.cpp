/*
 * Owns the SDL video subsystem, one window and its OpenGL context for the object's lifetime. The
 * constructor stops at the first step that fails and keeps the reason in error_; the other methods
 * test window_, so they can still be called then.
 */
#include "engine/platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include "engine/log/log.h"

namespace engine {

SdlWindow::SdlWindow(const WindowSettings& s) {
  // Touches arrive as touches and mouse as mouse: no synthesis either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("no video: ") + SDL_GetError();
    return;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // sprite masks
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  // window_ stays set here, so valid() must test both pointers; the destructor frees the window.
  if (!context_) {
    error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return;
  }
  SDL_GL_SetSwapInterval(1);
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for, and the video subsystem last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// Returns 0 when the density is unknown, so callers must not divide by it unchecked.
float SdlWindow::dpi() const {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (!window_) return 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0) return 0;
  return ddpi;
}

void SdlWindow::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::Iconify() {
  if (window_) SDL_MinimizeWindow(window_);
}

}  // namespace engine
