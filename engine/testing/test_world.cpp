/*
 * Owns a world and an application driven frame by frame on a fixed-step clock, with its own
 * preferences made current for as long as it lives.
 */
#include "engine/testing/test_world.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/testing/process_state.h"

namespace engine::testing {

TestWorld::TestWorld(double frameStep) : clock_(frameStep), previousPrefs_(&Preferences::Current()) {
  ResetProcessState();
  Preferences::SetCurrent(&prefs_);
  world_ = std::make_unique<World>();
  app_ = std::make_unique<Application>(*world_, clock_, &input_);
}

TestWorld::~TestWorld() {
  // The application was built on a reference to the world, so it goes first.
  app_.reset();
  world_.reset();
  Preferences::SetCurrent(previousPrefs_);
  InputState::Reset();
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_->RunFrame();
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Tested before each frame and once after the last, so a condition already true runs no frame.
    if (done()) return true;
    app_->RunFrame();
  }
  return done();
}

void TestWorld::StepSeconds(double seconds) {
  const double step = clock_.step();
  // Adding 0.5 rounds to the nearest frame: 0.11 s at a step of 0.02 is 5.5 + 0.5, so 6.
  const int frames = static_cast<int>(seconds / step + 0.5);
  Step(frames);
}

int TestWorld::AddScene(std::string name, SceneBuilder builder) {
  return SceneManager::RegisterScene(std::move(name), std::move(builder));
}

void TestWorld::LoadScene(std::string_view name) {
  SceneManager::LoadScene(name);
  Step();
}

}  // namespace engine::testing
