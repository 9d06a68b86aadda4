#pragma once
// Frame time, scaled and unscaled, and the fixed physics step.

#include <algorithm>
#include <cstdint>

namespace engine {

struct TimeState {
  int frameCount = 0;
  int64_t frameSerial = 0;  // frames begun so far; work queued before the first frame has 0
  double time = 0;          // scaled, at the start of this frame
  double unscaledTime = 0;
  double realtime = 0;      // real time since start-up
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this, so physics cannot spiral
  int maxFixedStepsPerFrame = 64;
  double accumulator = 0;
  bool inFixedTimeStep = false;
  int targetFrameRate = -1;
  bool started = false;

  // Advance to the next frame by `realDelta` seconds of real time; returns the
  // number of fixed steps this frame takes.
  int BeginFrame(double realDelta);
};

// The current world's time, as the game code reads it.
class Time {
 public:
  static float deltaTime();  // the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float smoothDeltaTime() { return deltaTime(); }
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedTime();
  static float fixedDeltaTime();
  // Values of zero or less are raised to 0.0001 s, so the fixed loop always advances.
  static void SetFixedDeltaTime(float step);
  static float fixedUnscaledDeltaTime();
  static float timeScale();
  // Negative values are taken as 0.
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int frameCount();
  static bool inFixedTimeStep();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
