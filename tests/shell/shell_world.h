#pragma once
// A headless run of the shell's scenes on the fake platform services.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/scenes/shell/shell_scenes.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_settings.h"

namespace shell::testing {

class ShellWorld {
 public:
  ShellWorld() {
    MainAll::ResetRunState();
    ClearGameHooks();
    ClearGameSceneBuilders();
    Settings() = {};
    RegisterShellScenes();
    // A scene holding only the kept services, for tests that start elsewhere than the splash.
    tw.AddScene("ServicesOnly", [] { BuildAppServices(); });
  }
  ~ShellWorld() {
    ClearGameHooks();
    ClearGameSceneBuilders();
    MainAll::ResetRunState();
    Settings() = {};
    engine::Log::SetEnabled(true);
  }

  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }

  // The kept services, then `scene`.
  void StartAt(std::string_view scene) {
    tw.LoadScene("ServicesOnly");
    tw.LoadScene(scene);
  }

  static engine::GameObject* Find(std::string_view name) { return engine::GameObject::Find(name); }
  static bool Active(std::string_view name) { return Find(name) != nullptr; }

  // Clicks the active button of that name; false when there is none.
  static bool Click(std::string_view name) {
    engine::GameObject* object = Find(name);
    if (!object) return false;
    engine::Button* button = object->GetComponent<engine::Button>();
    if (!button) return false;
    button->onClick.Invoke();
    return true;
  }

  bool StepUntilScene(std::string_view name, int maxFrames = 2000) {
    return tw.StepUntil([&] { return Scene() == name; }, maxFrames);
  }

  engine::testing::TestWorld tw;
  engine::FakeServices fakes{tw.world()};
  engine::ScopedLogCapture log;
};

}  // namespace shell::testing
