// `collection`: plays the game collection, in a window or headless.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/ad_overlay.h"
#include "app/desktop.h"
#include "app/frame_rate_meter.h"
#include "app/frame_rate_pacer.h"
#include "app/options.h"
#include "app/scenes.h"
#include "app/services.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/services/device_bridge.h"
#include "engine/services/services.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "shell/shell_settings.h"

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "game-collection";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "game-collection";
  return std::filesystem::current_path() / "game-collection-data";
}

int Run(const app::Options& o) {
  engine::Resources::SetRoot(COLLECTION_CONTENT_DIR);
  engine::Random::InitState(o.seed.value_or(static_cast<int>(std::random_device{}())));

  // Headless runs keep their preferences in memory unless told where to keep them,
  // so that a scripted run never touches a player's saved progress.
  engine::Preferences prefs;
  std::filesystem::path dataDir;
  if (!o.dataDir.empty() || !o.headless) {
    const std::filesystem::path dir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    dataDir = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    prefs = engine::Preferences::Open(dir);
  }
  engine::Preferences::SetCurrent(&prefs);
  shell::LoadSettingsFiles(COLLECTION_CONTENT_DIR, dataDir);
  app::InstallDesktopServices(dataDir, o.headless);

  std::optional<engine::ScriptedInputSource> script;
  if (!o.inputScript.empty()) {
    auto parsed = engine::ScriptedInputSource::Load(o.inputScript);
    if (!parsed) {
      std::cerr << "collection: input script " << o.inputScript << ": " << parsed.error << "\n";
      return 2;
    }
    script = std::move(*parsed.source);
  }
  // A window whenever one is shown or drawn into; a hidden one for headless screenshots.
  std::unique_ptr<app::FrontEnd> front;
  if (!o.headless || !o.screenshot.empty()) {
    std::string error;
    // A script that plays on a given screen opens the window at that size, so that what is
    // drawn (and the screenshot) is what the interface laid out, not a corner of it.
    const std::optional<engine::ScreenEvent> screen = script ? script->firstScreen() : std::nullopt;
    front = app::FrontEnd::Open(o.headless, !o.headless, error, screen ? screen->width : 0, screen ? screen->height : 0);
    if (!front) {
      std::cerr << "collection: no window can be opened (" << error << ").\n"
                << "Run without one: collection --headless, or render off-screen with SDL_VIDEODRIVER=offscreen.\n";
      return 1;
    }
  }
  if (front) {
    // Moving the task to the background, on a desktop, minimises the window.
    if (auto* device = dynamic_cast<engine::DesktopDevice*>(&engine::Services::device()))
      device->settings().moveToBackground = [] { engine::Platform::Current().Minimise(); };
  }
  // A scripted run in a window lays out at the window's size from its first frame on.
  if (front && script) script->Queue(0, front->screenEvent());
  engine::ScriptedInputSource idle;
  engine::InputSource& input = script ? static_cast<engine::InputSource&>(*script)
                               : front ? front->input()
                                       : static_cast<engine::InputSource&>(idle);

  // A full-screen ad holds the player's input back from the game, as on a phone.
  app::AdInputGate gatedInput(input);

  engine::World world;
  std::unique_ptr<engine::Clock> clock;
  // Unpaced frames come faster than 60 a second; game code written per frame would run
  // faster with them, so the game steps the 1/60 s it was tuned for, as headless.
  if (o.headless || o.unpaced)
    clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
  else
    clock = std::make_unique<engine::WallClock>();
  engine::Application application(world, *clock, &gatedInput);
  if (front) application.renderFrame = [&] { front->Draw(); };
  app::AdOverlay::Create(&gatedInput);

  app::RegisterScenes();
  if (!o.scene.empty()) {
    if (engine::SceneManager::sceneCountInBuildSettings() == 0 ||
        world.scenes().IndexOf(o.scene) < 0) {
      std::cerr << "collection: there is no scene named '" << o.scene << "'\n";
      return 2;
    }
    engine::SceneManager::LoadScene(o.scene);
  } else {
    engine::SceneManager::LoadScene(0);
  }

  app::FrameRatePacer pacer;
  app::FrameRateMeter meter;
  for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    application.RunFrame();
    const bool last = application.quitRequested() || frame + 1 == o.frames;
    if (front) {
      if (last && !o.screenshot.empty() && !front->Screenshot(o.screenshot)) return 1;
      front->Present();
      // After the last frame there is no next one to wait for: quitting at once.
      if (!o.headless && !o.unpaced && !last) pacer.WaitForNextFrame(engine::Time::targetFrameRate());
    }
    meter.FrameDone();
    if (application.quitRequested()) break;
  }
  if (o.unpaced) {
    if (const auto report = meter.SecondHalf())
      std::cout << "unpaced " << (front ? "window" : "headless") << ", " << app::FrameRateMeter::Describe(*report) << "\n";
  }
  application.Shutdown();
  engine::Preferences::SetCurrent(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "collection: " << parsed.error << "\n" << "Try 'collection --help'.\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  return Run(parsed.options);
}
