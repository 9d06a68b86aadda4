/*
 * Drives coroutines and delayed calls from the frame loop. Start runs a routine until it suspends;
 * the wait it awaited records in its RoutineState what it is waiting for, and the phase hooks
 * later test that record and resume what is due. When a routine finishes, its waiting parent is
 * resumed directly. Stopped or finished states and cancelled calls are first only marked, then
 * erased after a pass, so that code run during the pass can stop, start or cancel others while the
 * loops are indexing.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace engine {

// Waits compare frame serials, so that work queued before the first frame
// is due in frame 0 and nothing is due in the frame that queued it.
static int64_t FrameSerial() {
  World* w = World::CurrentOrNull();
  return w ? w->time().frameSerial : 0;
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing recovers the exception's type. The coroutine then reaches its final suspend
    // point, so Resume treats it as finished and a waiting parent continues.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.release();
  // Must be set before the first resume, since the waits find their state through the promise.
  state->handle.promise().state = state.get();
  state->owner = owner;
  states_.push_back(state);
  Resume(*state);
  return state;
}

void RoutineScheduler::Resume(RoutineState& state) {
  if (state.finished || !state.handle) return;
  // Resumes nest when a routine starts another, so the outer one is restored afterwards.
  RoutineState* previous = current_;
  current_ = &state;
  state.wait = WaitKind::None;
  state.predicate = nullptr;  // a finished wait lets go of what its condition holds
  state.running = true;
  state.handle.resume();
  state.running = false;
  current_ = previous;
  // `finished` can already be set here if the routine was stopped while it ran; its frame is then
  // destroyed now that it is suspended.
  if (!state.handle || state.handle.done() || state.finished) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
  const bool wasFinished = state.finished;
  state.finished = true;
  dirty_ = true;
  state.child.reset();
  // StopState has already detached the parent of a stopped routine and given it a new wait.
  if (wasFinished) return;
  if (RoutineState* parent = std::exchange(state.parent, nullptr)) {
    // The waiting routine goes on at once, in the same phase.
    parent->child.reset();
    if (!parent->finished) Resume(*parent);
  }
}

void RoutineScheduler::StopState(RoutineState& state) {
  if (state.finished) return;
  // Stopping a waiter does not stop its child, which runs on with nobody to resume.
  if (state.child) {
    state.child->parent = nullptr;
    state.child.reset();
  }
  if (RoutineState* parent = std::exchange(state.parent, nullptr)) {
    // A routine that waited for a stopped one is not left hanging.
    parent->child.reset();
    // The parent is not resumed from here; with the current serial as its start, the wait ends in
    // the next frame's ResumeFrame.
    parent->wait = WaitKind::NextFrame;
    parent->waitFrame = FrameSerial();
  }
  state.finished = true;
  dirty_ = true;
  // A routine stopped while it runs is destroyed once it suspends.
  if (!state.running && state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) StopState(*state);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  // Destroying a frame runs destructors that may start routines and grow the vector; an index
  // survives that, an iterator would not.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->owner == owner) StopState(*states_[i]);
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < states_.size(); ++i) StopState(*states_[i]);
  invokes_.clear();
  Compact();
}

void RoutineScheduler::ResumeWhere(bool (*due)(const RoutineState&, int64_t, double, double)) {
  const int64_t frame = FrameSerial();
  const double now = Time::timeAsDouble();
  const double real = Time::realtimeSinceStartupAsDouble();
  // Routines started during this pass wait for the next one.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    // Refers to the state itself, not the vector slot, so it stays good when Resume adds routines
    // and the vector reallocates.
    RoutineState& s = *states_[i];
    if (s.finished || s.running || !due(s, frame, now, real)) continue;
    Resume(s);
  }
  Compact();
}

void RoutineScheduler::ResumeFixedStep() {
  ResumeWhere([](const RoutineState& s, int64_t, double, double) { return s.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeFrame() {
  ResumeWhere([](const RoutineState& s, int64_t frame, double now, double real) {
    switch (s.wait) {
      case WaitKind::NextFrame:
        // Strictly later: a wait begun in frame 5 is not due in frame 5 but is in frame 6.
        return frame > s.waitFrame;
      case WaitKind::Seconds:
        // Both tests count, so a wait of 0 seconds still lasts until the next frame.
        return frame > s.waitFrame && now >= s.resumeAt;
      case WaitKind::RealSeconds:
        return frame > s.waitFrame && real >= s.resumeAt;
      case WaitKind::Until:
        // The frame test comes first so that the condition is not called in the frame that set it.
        return frame > s.waitFrame && s.predicate();
      case WaitKind::While:
        return frame > s.waitFrame && !s.predicate();
      default:
        return false;
    }
  });
  RunInvokes();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // With no frame test, a wait begun earlier in a frame ends in that same frame's last routine
  // phase.
  ResumeWhere([](const RoutineState& s, int64_t, double, double) { return s.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  // A stopped routine that is still running stays listed, because the Resume call beneath it still
  // uses its state.
  std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; });
}

void RoutineScheduler::AddInvoke(Component* owner, std::string name, float delay, float repeatRate, bool repeating,
                                 std::function<void()> call) {
  // A negative delay counts as zero, and the recorded serial keeps the call from running before
  // the next frame.
  invokes_.push_back(Invoke{owner, std::move(name), Time::timeAsDouble() + std::max(0.0f, delay), repeatRate,
                            repeating, false, FrameSerial(), std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
  // Entries are only marked, since this can be called from inside RunInvokes while it indexes the
  // vector.
  for (auto& inv : invokes_)
    if (inv.owner == owner && inv.name == name) inv.cancelled = true;
}

void RoutineScheduler::CancelInvokes(const Component* owner) {
  for (auto& inv : invokes_)
    if (inv.owner == owner) inv.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return !i.cancelled && i.owner == owner && i.name == name; });
}

bool RoutineScheduler::IsInvoking(const Component* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return !i.cancelled && i.owner == owner; });
}

void RoutineScheduler::RunInvokes() {
  const int64_t frame = FrameSerial();
  const double now = Time::timeAsDouble();
  // Calls added during the loop lie past `count` and wait for a later frame.
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].cancelled || frame <= invokes_[i].setFrame || now < invokes_[i].at) continue;
    // The call may add invokes and so move the vector: take what we need first.
    std::function<void()> call = invokes_[i].call;
    if (invokes_[i].repeating) {
      // A repeat rate of zero or less would fire every frame forever; run once a frame at most.
      invokes_[i].at += std::max(invokes_[i].repeatRate, 0.0f);
      invokes_[i].setFrame = frame;
    } else {
      // Marked before the call runs, so IsInvoking no longer counts this entry inside it and the
      // call can queue itself again.
      invokes_[i].cancelled = true;
    }
    if (call) call();
  }
  std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
}

// --- waits -----------------------------------------------------------------

static void SetWait(Routine::Handle h, WaitKind kind) {
  RoutineState* s = h.promise().state;
  s->wait = kind;
  s->waitFrame = FrameSerial();
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::NextFrame); }
void WaitForSeconds::await_suspend(Routine::Handle h) const {
  SetWait(h, WaitKind::Seconds);
  // Fixed when the wait begins: 0.5 seconds awaited at time 3.0 gives 3.5, and the first later
  // frame at or past that resumes it.
  h.promise().state->resumeAt = Time::timeAsDouble() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  SetWait(h, WaitKind::RealSeconds);
  h.promise().state->resumeAt = Time::realtimeSinceStartupAsDouble() + seconds;
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Until);
  // The condition moves into the state, where ResumeFrame polls it until Resume clears it.
  h.promise().state->predicate = std::move(predicate);
}
void WaitWhile::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::While);
  h.promise().state->predicate = std::move(predicate);
}

}  // namespace engine
