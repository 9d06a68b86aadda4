/*
 * Makes a routine wait for another, either a new one that it starts as a child or one already
 * running. Both ways link the two states, and the scheduler follows that link to resume the
 * waiter.
 */
#include "engine/routine/routine.h"

#include "engine/object/world.h"
#include "engine/routine/scheduler.h"

namespace engine {

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

bool Routine::Awaiter::await_ready() { return !child.valid(); }

bool Routine::Awaiter::await_suspend(Routine::Handle h) {
  RoutineState* parent = h.promise().state;
  // The child runs to its first wait inside Start, before it is linked, so finishing there cannot
  // resume a parent that is still suspending.
  started = World::Current().routines().Start(parent->owner, std::move(child));
  if (!started || started->finished) return false;  // finished synchronously: go straight on
  parent->wait = WaitKind::Child;
  parent->child = started;
  started->parent = parent;
  return true;
}

bool Coroutine::running() const { return state_ && !state_->finished; }

Coroutine::Awaiter Coroutine::operator co_await() const { return Awaiter{state_}; }

// A state has room for one parent, so awaiting a routine that already has a waiter continues
// without suspending.
bool Coroutine::Awaiter::await_ready() const { return !target || target->finished || target->parent != nullptr; }

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
  RoutineState* parent = h.promise().state;
  parent->wait = WaitKind::Child;
  parent->child = target;
  target->parent = parent;
}

}  // namespace engine
