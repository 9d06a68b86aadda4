#pragma once
// The frame loop shared by headless runs, the window and the test harness.
//
// One frame, in order:
//   1. input snapshot; 2. fixed steps (FixedUpdate, physics and its events,
//   routines waiting for the step); 3. Start, then Update; 4. routines and
//   delayed calls; 5. animation, then LateUpdate; 6. rendering; 7. routines
//   waiting for the end of the frame; 8. deferred destruction, then a
//   pending scene load; the preferences' auto-save.

#include <functional>

namespace engine {

class World;
class Clock;
class InputSource;

class Application {
 public:
  Application(World& world, Clock& clock, InputSource* input);
  ~Application();

  void RunFrame();
  // Pause or resume as the platform reports it: components hear of it and the
  // preferences are saved (in the background, so the frame does not wait).
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  // Ends the run: OnApplicationQuit, then the preferences are saved, after any background write.
  void Shutdown();

  bool quitRequested() const;
  int framesRun() const { return framesRun_; }

  // The front end draws here (phase 6); headless leaves it empty.
  std::function<void()> renderFrame;

  static Application* Current();
  // As the game code calls it: the loop stops after this frame.
  static void Quit();
  static bool isPlaying();
  static bool isEditor() { return false; }
  static bool isMobilePlatform();
  static void SetIsMobilePlatform(bool mobile);
  // The process-wide flags (mobile platform, quit requested) back to a fresh start.
  static void ResetProcessState();

 private:
  World& world_;
  Clock& clock_;
  InputSource* input_;
  Application* previous_;
  int framesRun_ = 0;
  bool paused_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
