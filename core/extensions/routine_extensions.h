#pragma once
// Delayed actions and value tweens run as routines on a component: they stop
// with it (also when its object is deactivated), and their actions then never run.

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/custom_yield_instruction.h"
#include "core/event.h"
#include "engine/object/component.h"
#include "engine/routine/routine.h"

namespace Extensions {

namespace detail {
void MissingAction(std::string_view operation);

template <class Wait>
engine::Routine WaitThenRun(Wait wait, std::function<void()> action) {
  co_await wait;
  action();
}
}  // namespace detail

// After `delay` seconds of scaled time, runs the action.
engine::Coroutine Invoke(engine::Component& mb, float delay, std::function<void()> action);

// After one engine wait (NextFrame{}, engine::WaitForSeconds(s), WaitForEndOfFrame{},
// WaitForFixedUpdate{}, engine::WaitUntil(pred), ...), runs the action.
template <class Wait>
  requires(!std::is_arithmetic_v<Wait> && !std::is_convertible_v<Wait, std::shared_ptr<CustomYieldInstruction>>)
engine::Coroutine Invoke(engine::Component& mb, Wait wait, std::function<void()> action) {
  if (!action) {
    detail::MissingAction("Invoke");
    return {};
  }
  return mb.StartCoroutine(detail::WaitThenRun(std::move(wait), std::move(action)));
}

// After a custom wait (polled from the next frame on), runs the action.
engine::Coroutine Invoke(engine::Component& mb, std::shared_ptr<CustomYieldInstruction> wait,
                         std::function<void()> action);

// Calls action with the value between start and end every frame: start in the
// starting frame (after the delay, when one is given), interpolated values
// while the elapsed scaled time is at most `time`, and exactly `end` in the
// first frame past it. A tween of length 0 or less passes `end` at once.
engine::Coroutine Tween(engine::Component& mb, float time, float start, float end, std::function<void(float)> action,
                        float delay = 0);
engine::Coroutine Tween(engine::Component& mb, float time, int start, int end, std::function<void(float)> action,
                        float delay = 0);

// Adds the listener only when there is one.
template <class... Args>
void AddListenerSafe(core::Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> listener) {
  if (listener) event.AddListener(std::move(listener));
}

// The mixer's exposed volume in decibels: 0 for on, -80 for off.
constexpr float MixerVolumeDb(bool on) { return on ? 0.0f : -80.0f; }

// Sets the mixer's exposed float `audioName` to 0 dB (on) or -80 dB (off).
// Any mixer with SetFloat(name, value) will do.
template <class Mixer>
void EnableAudio(Mixer& mixer, std::string_view audioName, bool storedBoolValue) {
  mixer.SetFloat(audioName, MixerVolumeDb(storedBoolValue));
}
template <class Mixer>
void EnableAudio(Mixer* mixer, std::string_view audioName, bool storedBoolValue) {
  if (mixer) EnableAudio(*mixer, audioName, storedBoolValue);
}

}  // namespace Extensions
