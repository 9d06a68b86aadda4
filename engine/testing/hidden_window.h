#pragma once
// A hidden window of a fixed size, its GL context current, on the headless
// drivers: what a test draws into off-screen. valid() is false, with the
// reason in error(), where no GL context can be had.

#include <memory>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/headless_drivers.h"

namespace engine::testing {

inline std::unique_ptr<SdlWindow> OpenHiddenWindow(int width, int height) {
  UseHeadlessDrivers();
  WindowSettings s;
  s.hidden = true;
  s.width = width;
  s.height = height;
  s.resizable = false;
  return std::make_unique<SdlWindow>(s);
}

}  // namespace engine::testing
