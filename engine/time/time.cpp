/*
 * Turns the real time between frames into a capped, scaled frame time and a number of fixed steps.
 * BeginFrame updates the TimeState, and the static Time functions read or change the state of the
 * current world. Without a world the getters return defaults and the setters do nothing. fixedTime
 * and inFixedTimeStep are only read here, so the code that runs the steps has to maintain them.
 */
#include "engine/time/time.h"

#include <cmath>

#include "engine/object/world.h"

namespace engine {

int TimeState::BeginFrame(double realDelta) {
  // A NaN, infinite or negative delta counts as no time passed, so it cannot spoil the running
  // sums.
  if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
  ++frameSerial;
  if (started) {
    ++frameCount;
  } else {
    started = true;  // frame 0 starts at time 0
  }
  const double unscaled = std::min(realDelta, static_cast<double>(maximumDeltaTime));
  // realtime takes the uncut delta: with the default maximum, a 2 s stall adds 2 to it but only a
  // third of a second to unscaledTime.
  realtime += realDelta;
  unscaledDeltaTime = static_cast<float>(unscaled);
  unscaledTime += unscaled;
  const double scaled = unscaled * timeScale;
  deltaTime = static_cast<float>(scaled);
  if (frameCount > 0) time += scaled;

  accumulator += scaled;
  const double step = std::max(static_cast<double>(fixedDeltaTime), 0.0001);
  int steps = 0;
  // With a 0.02 s step, 0.05 s of scaled time gives two steps and leaves about 0.01 for the next
  // frame. The 1e-9 lets a sum that rounding left just short of a step count as one; the tiny
  // negative rest is zeroed below.
  while (accumulator + 1e-9 >= step && steps < maxFixedStepsPerFrame) {
    accumulator -= step;
    ++steps;
  }
  // A frame that needed more steps than allowed drops the backlog instead of carrying it on.
  if (steps == maxFixedStepsPerFrame && accumulator >= step) accumulator = std::fmod(accumulator, step);
  if (accumulator < 0) accumulator = 0;
  return steps;
}

static TimeState* State() {
  World* w = World::CurrentOrNull();
  return w ? &w->time() : nullptr;
}

float Time::deltaTime() {
  const TimeState* s = State();
  if (!s) return 0;
  return s->inFixedTimeStep ? s->fixedDeltaTime : s->deltaTime;
}
float Time::unscaledDeltaTime() {
  const TimeState* s = State();
  if (!s) return 0;
  return s->inFixedTimeStep ? s->fixedDeltaTime : s->unscaledDeltaTime;
}
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
  const TimeState* s = State();
  if (!s) return 0;
  return s->inFixedTimeStep ? s->fixedTime : s->time;
}
float Time::unscaledTime() {
  const TimeState* s = State();
  return s ? static_cast<float>(s->unscaledTime) : 0;
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
  const TimeState* s = State();
  return s ? s->realtime : 0;
}
float Time::fixedTime() {
  const TimeState* s = State();
  return s ? static_cast<float>(s->fixedTime) : 0;
}
float Time::fixedDeltaTime() {
  const TimeState* s = State();
  return s ? s->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float step) {
  if (TimeState* s = State()) s->fixedDeltaTime = (std::isfinite(step) && step > 0.0001f) ? step : 0.0001f;
}
float Time::fixedUnscaledDeltaTime() {
  const TimeState* s = State();
  if (!s) return 0.02f;
  // At scale 0.5 a 0.02 s step spans 0.04 s of real time; at scale 0 the plain step avoids a
  // division by zero.
  return s->timeScale > 0 ? s->fixedDeltaTime / s->timeScale : s->fixedDeltaTime;
}
float Time::timeScale() {
  const TimeState* s = State();
  return s ? s->timeScale : 1;
}
void Time::SetTimeScale(float scale) {
  // NaN and infinity become 0 as well, which halts scaled time.
  if (TimeState* s = State()) s->timeScale = (std::isfinite(scale) && scale > 0) ? scale : 0;
}
float Time::maximumDeltaTime() {
  const TimeState* s = State();
  return s ? s->maximumDeltaTime : 1.0f / 3.0f;
}
void Time::SetMaximumDeltaTime(float seconds) {
  if (TimeState* s = State()) s->maximumDeltaTime = std::max(seconds, 0.0001f);
}
int Time::frameCount() {
  const TimeState* s = State();
  return s ? s->frameCount : 0;
}
bool Time::inFixedTimeStep() {
  const TimeState* s = State();
  return s && s->inFixedTimeStep;
}
int Time::targetFrameRate() {
  const TimeState* s = State();
  return s ? s->targetFrameRate : -1;
}
void Time::SetTargetFrameRate(int fps) {
  if (TimeState* s = State()) s->targetFrameRate = fps;
}

}  // namespace engine
