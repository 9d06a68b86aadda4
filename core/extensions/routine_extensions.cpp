/*
 * Runs an action after a wait, or feeds it interpolated values frame by frame, as routines started
 * on a component. The public functions test the action first and return an empty Coroutine when
 * there is none, so the routine bodies call it untested. A delay is turned into an engine wait and
 * goes through the header's template.
 */
#include "core/extensions/routine_extensions.h"

#include <string>

#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/time/time.h"

namespace Extensions {

namespace detail {

void MissingAction(std::string_view operation) {
  engine::Log::Error(std::string("Extensions.") + std::string(operation) + ": no action given");
}

namespace {

engine::Routine WaitCustomThenRun(std::shared_ptr<CustomYieldInstruction> wait, std::function<void()> action) {
  // Named, not written inside co_await (see engine/routine/routine.h).
  auto keepWaiting = [wait] { return wait->keepWaiting(); };
  engine::WaitWhile waiting(keepWaiting);
  co_await waiting;
  action();
}

// The parameters are taken by value so that they live in the coroutine's frame across its
// suspensions.
engine::Routine TweenRoutine(float time, float start, float end, std::function<void(float)> action, float delay) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  // Written as a negation so that a NaN time also ends here.
  if (!(time > 0)) {
    // No span to interpolate over (and no 0/0 on the way).
    action(end);
    co_return;
  }
  // The clock stays in double until the fraction is formed, since a float loses small steps once
  // the time is large.
  const double startTime = engine::Time::timeAsDouble();
  for (;;) {
    const double elapsed = engine::Time::timeAsDouble() - startTime;
    if (elapsed > time) break;
    // With time 2, start 10 and end 20, an elapsed 0.5 gives the fraction 0.25 and passes 12.5.
    action(engine::Lerp(start, end, static_cast<float>(elapsed / time)));
    co_await engine::NextFrame{};
  }
  action(end);
}

}  // namespace
}  // namespace detail

engine::Coroutine Invoke(engine::Component& mb, float delay, std::function<void()> action) {
  return Invoke(mb, engine::WaitForSeconds(delay), std::move(action));
}

engine::Coroutine Invoke(engine::Component& mb, std::shared_ptr<CustomYieldInstruction> wait,
                         std::function<void()> action) {
  if (!action) {
    detail::MissingAction("Invoke");
    return {};
  }
  // A null wait becomes a wait for the next frame, so the action still runs.
  if (!wait) return Invoke(mb, engine::NextFrame{}, std::move(action));
  return mb.StartCoroutine(detail::WaitCustomThenRun(std::move(wait), std::move(action)));
}

engine::Coroutine Tween(engine::Component& mb, float time, float start, float end, std::function<void(float)> action,
                        float delay) {
  if (!action) {
    detail::MissingAction("Tween");
    return {};
  }
  return mb.StartCoroutine(detail::TweenRoutine(time, start, end, std::move(action), delay));
}

engine::Coroutine Tween(engine::Component& mb, float time, int start, int end, std::function<void(float)> action,
                        float delay) {
  return Tween(mb, time, static_cast<float>(start), static_cast<float>(end), std::move(action), delay);
}

}  // namespace Extensions
