/*
 * Turns callbacks into coroutines that run on the handler. The three simple waits share WaitOnce,
 * which awaits one engine wait and then calls back; WaitUntil and UpdateForSeconds share
 * UpdateWhile, which calls a function each frame until it returns false. Both take their callbacks
 * and the owner check by value, so these live in the coroutine after the starting call has
 * returned.
 */
#include "core/routines/basic_routine_handler.h"

#include <string>

#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"

namespace {

// Whether a callback may still run: no owner was given, or it is alive.
struct OwnerCheck {
  // Kept apart from the handle, which reads null both when no owner was given and when the owner
  // has died.
  bool hasOwner = false;
  engine::Ref<engine::Object> owner;

  explicit OwnerCheck(const engine::Object* o) : hasOwner(o != nullptr), owner(const_cast<engine::Object*>(o)) {}
  bool alive() const { return !hasOwner || static_cast<bool>(owner); }
};

template <class Wait>
engine::Routine WaitOnce(Wait wait, BasicRoutineHandler::Action callback, OwnerCheck owner) {
  co_await wait;
  if (callback && owner.alive()) callback();
}

// The shared per-frame loop: nothing in the starting frame, then every frame
// the elapsed scaled time grows by the frame's delta and goes to `update`.
engine::Routine UpdateWhile(BasicRoutineHandler::CustomUpdateDelegate update, BasicRoutineHandler::Action completed,
                            OwnerCheck owner) {
  float elapsed = 0;
  co_await engine::NextFrame{};
  for (;;) {
    // Checked before update, whose captures may point into the owner; leaving here also skips the
    // completion.
    if (!owner.alive()) co_return;
    elapsed += engine::Time::deltaTime();
    // false leads to the completion below, unlike the co_return above.
    if (!update(elapsed)) break;
    co_await engine::NextFrame{};
  }
  // Asked again because update itself may have destroyed the owner.
  if (completed && owner.alive()) completed();
}

void MissingCallback(const char* operation) {
  engine::Log::Error(std::string("BasicRoutineHandler.") + operation + ": no per-frame callback given");
}

}  // namespace

void BasicRoutineHandler::WaitForSeconds(float time, Action callback, const engine::Object* owner) {
  StartCoroutine(WaitOnce(engine::WaitForSeconds(time), std::move(callback), OwnerCheck(owner)));
}

void BasicRoutineHandler::WaitForEndOfFrame(Action callback, const engine::Object* owner) {
  StartCoroutine(WaitOnce(engine::WaitForEndOfFrame{}, std::move(callback), OwnerCheck(owner)));
}

void BasicRoutineHandler::WaitForFixedUpdate(Action callback, const engine::Object* owner) {
  StartCoroutine(WaitOnce(engine::WaitForFixedUpdate{}, std::move(callback), OwnerCheck(owner)));
}

void BasicRoutineHandler::WaitUntil(CustomWaitDelegate callback, Action onCompletedCallback,
                                    const engine::Object* owner) {
  // Calling an empty std::function would throw inside the coroutine, so it is refused before one
  // starts.
  if (!callback) {
    MissingCallback("WaitUntil");
    return;
  }
  StartCoroutine(UpdateWhile([callback = std::move(callback)](float) { return callback(); },
                             std::move(onCompletedCallback), OwnerCheck(owner)));
}

void BasicRoutineHandler::UpdateForSeconds(float sec, std::function<void(float)> callback,
                                           Action onCompletedCallback, const engine::Object* owner) {
  if (!callback) {
    MissingCallback("UpdateForSeconds");
    return;
  }
  // engine::Clamp gives its upper end when the span is empty or negative, so sec <= 0 passes sec.
  StartCoroutine(UpdateWhile(
      [sec, callback = std::move(callback)](float elapsed) {
        // With sec = 1 and frames of 0.4 s the callback gets 0.4, 0.8 and 1; the third call ends
        // the loop, as elapsed is then 1.2.
        callback(engine::Clamp(elapsed, 0.0f, sec));
        return sec > elapsed;
      },
      std::move(onCompletedCallback), OwnerCheck(owner)));
}

BasicRoutineHandler::InstanceRef BasicRoutineHandler::Instance() { return InstanceRef(instance_); }

void BasicRoutineHandler::SetInstance(BasicRoutineHandler* handler) { instance_ = handler; }

// The result can be ignored because no setup follows; a duplicate handler destroys its own object.
void BasicRoutineHandler::Awake() { core::ClaimStaticInstanceQuietly(instance_, *this); }
