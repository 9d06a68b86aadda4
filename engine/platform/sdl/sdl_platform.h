#pragma once
// The desktop window as the engine's platform: SDL's window size, full
// screen, minimising and text input.

#include "engine/platform/platform.h"

namespace engine {

class SdlWindow;

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(SdlWindow& window) : window_(window) {}

  int width() const override;
  int height() const override;
  float dpi() const override;
  bool fullScreen() const override;
  bool minimised() const override;
  void SetResolution(int width, int height, bool fullScreen) override;
  void SetFullScreen(bool on) override;
  void Minimise() override;
  void SetTextInputActive(bool on) override;
  bool textInputActive() const override;

 private:
  SdlWindow& window_;
};

}  // namespace engine
