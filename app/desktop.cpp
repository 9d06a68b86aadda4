#include "app/desktop.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/gl/frame_pacer.h"
#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/gl/screenshot.h"
#include "engine/platform/openal/openal_backend.h"
#include "engine/platform/sdl/sdl_input_source.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_window.h"

namespace app {

std::unique_ptr<FrontEnd> FrontEnd::Open(bool hidden, bool sound, std::string& error, int width, int height) {
  engine::WindowSettings settings;
  settings.hidden = hidden;
  if (width > 0 && height > 0) {
    settings.width = width;
    settings.height = height;
  }
  auto window = std::make_unique<engine::SdlWindow>(settings);
  if (!window->valid()) {
    error = window->error();
    return nullptr;
  }
  std::unique_ptr<FrontEnd> f(new FrontEnd());
  f->window_ = std::move(window);
  f->input_ = std::make_unique<engine::SdlInputSource>(f->window_.get());
  // Resolution, full screen, minimising and text input go to this window from now on.
  f->platform_ = std::make_unique<engine::SdlPlatform>(*f->window_);
  engine::Platform::SetCurrent(f->platform_.get());
  f->platform_->SetTextInputActive(false);
  f->renderer_ = std::make_unique<engine::gl::GlRenderer>();
  // No frame left unfinished when the next begins: a software driver keeps every
  // unfinished frame's triangles (2-3 MB for the race's runners), and at 60 frames
  // a second the driver has drawn the frame long before the next one is due.
  f->pacer_ = std::make_unique<engine::gl::FramePacer>(0);
  if (sound) {
    engine::AudioSystem::SetBackendFactory([]() -> std::unique_ptr<engine::AudioBackend> {
      if (auto device = engine::OpenAlBackend::Open()) return device;
      return std::make_unique<engine::NullAudioBackend>();
    });
  }
  return f;
}

FrontEnd::~FrontEnd() {
  engine::AudioSystem::SetBackendFactory(nullptr);
  engine::Platform::SetCurrent(nullptr);
  // GL objects go before the context does.
  pacer_.reset();
  renderer_.reset();
}

engine::InputSource& FrontEnd::input() { return *input_; }

engine::ScreenEvent FrontEnd::screenEvent() const { return {window_->width(), window_->height(), window_->dpi()}; }

void FrontEnd::Draw() { renderer_->RenderFrame(window_->width(), window_->height()); }

void FrontEnd::Present() {
  window_->Present();
  pacer_->EndFrame();
}

bool FrontEnd::Screenshot(const std::string& path) {
  return engine::gl::WriteScreenshot(path, window_->width(), window_->height());
}

}  // namespace app
