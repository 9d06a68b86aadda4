#include "engine/runtime/application.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"

namespace engine {

static Application* g_application = nullptr;
static bool g_isMobile = false;
static bool g_quitRequested = false;

Application::Application(World& world, Clock& clock, InputSource* input)
    : world_(world), clock_(clock), input_(input), previous_(g_application) {
  g_application = this;
  g_quitRequested = false;
}

Application::~Application() { g_application = previous_; }

Application* Application::Current() { return g_application; }
void Application::Quit() { g_quitRequested = true; }
bool Application::isPlaying() { return true; }
bool Application::isMobilePlatform() { return g_isMobile; }
void Application::SetIsMobilePlatform(bool mobile) { g_isMobile = mobile; }
void Application::ResetProcessState() {
  g_isMobile = false;
  g_quitRequested = false;
}
bool Application::quitRequested() const { return g_quitRequested; }

// Subsystems may be created while a phase runs; walk a copy.
static std::vector<Subsystem*> SubsystemsOf(World& w) {
  std::vector<Subsystem*> out;
  out.reserve(w.subsystems().size());
  for (const auto& s : w.subsystems()) out.push_back(s.get());
  return out;
}

void Application::RunFrame() {
  World& w = world_;
  TimeState& t = w.time();
  const int fixedSteps = t.BeginFrame(clock_.NextFrameDelta());

  // 1. Input.
  if (input_) InputState::BeginFrame(*input_, t.frameCount, t.unscaledDeltaTime);
  const InputSnapshot& in = InputState::Current();
  if (in.paused != paused_) SetPaused(in.paused);
  if (in.quitRequested) g_quitRequested = true;

  // 2. Fixed steps.
  for (int i = 0; i < fixedSteps; ++i) {
    t.inFixedTimeStep = true;
    t.fixedTime += t.fixedDeltaTime;
    for (Subsystem* s : SubsystemsOf(w)) s->BeforeFixedUpdate();
    w.RunFixedUpdate();
    for (Subsystem* s : SubsystemsOf(w)) s->FixedStep(t.fixedDeltaTime);
    w.routines().ResumeFixedStep();
    t.inFixedTimeStep = false;
  }

  // 3. Start and Update.
  w.RunStart();
  w.RunUpdate();

  // 4. Routines and delayed calls.
  w.routines().ResumeFrame();
  w.RunDelayedDestroys();

  // 5. Animation, then LateUpdate.
  for (Subsystem* s : SubsystemsOf(w)) s->Animate(t.deltaTime);
  w.RunLateUpdate();

  // 6. Rendering.
  for (Subsystem* s : SubsystemsOf(w)) s->Render();
  if (renderFrame) renderFrame();

  // 7. End of frame.
  w.routines().ResumeEndOfFrame();

  // 8. Destruction, then a pending scene load.
  w.FlushDestroyed();
  w.scenes().ProcessPending(w);
  for (Subsystem* s : SubsystemsOf(w)) s->EndFrame();
  // Progress reaches the disk within about a second of a change, written off this thread.
  Preferences::Current().AutoSave(t.realtime);
  ++framesRun_;
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_.BroadcastApplicationPause(paused);
  // Handed to the background writer: a frame never waits on the disk, and
  // Shutdown (or the store going away) waits for the write.
  if (paused) Preferences::Current().SaveInBackground();
}

void Application::SetFocused(bool focused) { world_.BroadcastApplicationFocus(focused); }

void Application::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  world_.BroadcastApplicationQuit();
  // Waits for a write still under way in the background, then writes what is left.
  Preferences::Current().Save();
}

}  // namespace engine
