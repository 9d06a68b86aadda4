#pragma once
// A hidden window with the GL renderer, for tests that draw the scene and read
// the picture back. Skips cleanly (valid() false) where no GL context exists.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/hidden_window.h"

namespace engine::testing {

class OffscreenFrame {
 public:
  struct Pixel {
    int r, g, b;
  };

  OffscreenFrame(int width, int height) : width_(width), height_(height) {
    window_ = OpenHiddenWindow(width, height);
    if (!window_->valid()) {
      error_ = "no GL context here: " + window_->error();
      return;
    }
    renderer_ = std::make_unique<gl::GlRenderer>();  // needs the window's context current
  }
  ~OffscreenFrame() {
    renderer_.reset();  // before the window: its GL objects belong to the window's context
    window_.reset();
  }
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  bool valid() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws the current scene and keeps its pixels.
  void Capture() {
    renderer_->RenderFrame(width_, height_);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }

  // Bottom-left origin, as GL reads.
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

 private:
  int width_, height_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<gl::GlRenderer> renderer_;
  std::vector<unsigned char> pixels_;
  std::string error_;
};

}  // namespace engine::testing
