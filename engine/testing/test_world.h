#pragma once
// A headless world for tests: a fixed frame step, in-memory preferences,
// scripted input, and frame stepping with the real frame loop.

#include <functional>
#include <memory>
#include <string>

#include "engine/input/scripted_input_source.h"
#include "engine/object/game_object.h"
#include "engine/object/prefab.h"
#include "engine/object/world.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"

namespace engine::testing {

class TestWorld {
 public:
  // 1/64 s is exact in binary, so timings in tests add up without drift.
  explicit TestWorld(double frameStep = 1.0 / 64.0);
  ~TestWorld();

  World& world() { return *world_; }
  Application& app() { return *app_; }
  ScriptedInputSource& input() { return input_; }
  Preferences& prefs() { return prefs_; }
  FixedStepClock& clock() { return clock_; }

  // Runs whole frames of the real loop.
  void Step(int frames = 1);
  // Runs frames until the predicate holds; false if it did not within maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);
  // Frames covering this much real time at the frame step.
  void StepSeconds(double seconds);

  // Registers a scene (by name, next build index) and returns its index.
  int AddScene(std::string name, SceneBuilder builder);
  // Requests the load and runs the frame at whose end it happens.
  void LoadScene(std::string_view name);

  GameObject& Create(std::string name = "GameObject") { return GameObject::Create(std::move(name)); }

 private:
  FixedStepClock clock_;
  ScriptedInputSource input_;
  Preferences prefs_;
  Preferences* previousPrefs_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Application> app_;
};

}  // namespace engine::testing
