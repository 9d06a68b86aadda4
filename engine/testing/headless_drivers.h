#pragma once
// For tests that open a window or a sound device: SDL's off-screen video and
// dummy audio drivers, unless the caller chose others, so they run anywhere.

#include <cstdlib>

namespace engine::testing {

inline void UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
}

}  // namespace engine::testing
