/*
 * Keeps the process's current platform and provides the headless one, which records requests and
 * applies them at once to its own state.
 */
#include "engine/platform/platform.h"

namespace engine {

namespace {
// Function-local statics are made on first call, so other static initialisers can use them.
Platform*& Installed() {
  static Platform* platform = nullptr;
  return platform;
}
HeadlessPlatform& Headless() {
  static HeadlessPlatform headless;
  return headless;
}
}  // namespace

Platform& Platform::Current() {
  Platform* p = Installed();
  return p ? *p : Headless();
}

// The pointer is not owned: its platform must outlive its installation.
void Platform::SetCurrent(Platform* platform) { Installed() = platform; }

void HeadlessPlatform::SetResolution(int width, int height, bool fullScreen) {
  // Recorded even when the size is ignored: (0, 0, false) changes only the full-screen flag.
  requests_.push_back({Request::Kind::Resolution, width, height, fullScreen});
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
  fullScreen_ = fullScreen;
}

void HeadlessPlatform::SetFullScreen(bool on) {
  requests_.push_back({Request::Kind::FullScreen, 0, 0, on});
  fullScreen_ = on;
}

void HeadlessPlatform::Minimise() {
  requests_.push_back({Request::Kind::Minimise, 0, 0, true});
  minimised_ = true;
}

void HeadlessPlatform::SetTextInputActive(bool on) {
  if (on == textInput_) return;
  requests_.push_back({Request::Kind::TextInput, 0, 0, on});
  textInput_ = on;
}

}  // namespace engine
