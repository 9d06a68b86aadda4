/*
 * Forwards the engine's platform queries and commands to one borrowed SdlWindow, which must
 * outlive this object. Calls that need the raw SDL window test the handle first: with no window
 * the queries answer false and the setters do nothing. Text input is the exception, being SDL's
 * own global state and not the window's.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL2/SDL.h>

#include "engine/platform/sdl/sdl_window.h"

namespace engine {

int SdlPlatform::width() const { return window_.width(); }
int SdlPlatform::height() const { return window_.height(); }
float SdlPlatform::dpi() const { return window_.dpi(); }

bool SdlPlatform::fullScreen() const {
  SDL_Window* w = window_.handle();
  return w && (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlPlatform::minimised() const {
  SDL_Window* w = window_.handle();
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlPlatform::SetResolution(int width, int height, bool fullScreen) {
  SDL_Window* w = window_.handle();
  if (!w) return;
  // Full screen is left before the size is set, so that the size applies to a normal window.
  SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // On a desktop, full screen takes the display's size; a windowed request takes the asked one.
  if (!fullScreen && width > 0 && height > 0) SDL_SetWindowSize(w, width, height);
}

void SdlPlatform::SetFullScreen(bool on) {
  if (SDL_Window* w = window_.handle()) SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlPlatform::Minimise() { window_.Iconify(); }

void SdlPlatform::SetTextInputActive(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool SdlPlatform::textInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace engine
