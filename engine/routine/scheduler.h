#pragma once
// Keeps the running routines and delayed calls, and resumes them in the
// frame loop's phases, in the order they were started.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;  // frame serial in which the wait began
  double resumeAt = 0;    // for the timed waits
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> child;  // the routine this one waits for
  RoutineState* parent = nullptr;       // the routine waiting for this one
  bool running = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine to its first wait. A routine that finishes at once is not kept.
  std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwnedBy(const Component* owner);
  void StopAll();

  // Phase hooks of the frame loop.
  void ResumeFixedStep();
  void ResumeFrame();  // next frame, timed waits and polled conditions; then delayed calls
  void ResumeEndOfFrame();

  // The routine being resumed right now, for the waits to describe themselves.
  RoutineState* current() const { return current_; }
  size_t size() const { return states_.size(); }

  void AddInvoke(Component* owner, std::string name, float delay, float repeatRate, bool repeating,
                 std::function<void()> call);
  void CancelInvoke(const Component* owner, std::string_view name);
  void CancelInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void StopState(RoutineState& state);
  void ResumeWhere(bool (*due)(const RoutineState&, int64_t frame, double time, double realTime));
  void RunInvokes();
  void Compact();

  struct Invoke {
    Component* owner;
    std::string name;
    double at;
    float repeatRate;
    bool repeating;
    bool cancelled = false;
    int64_t setFrame;
    std::function<void()> call;
  };

  std::vector<std::shared_ptr<RoutineState>> states_;
  std::vector<Invoke> invokes_;
  RoutineState* current_ = nullptr;
  bool dirty_ = false;
};

}  // namespace engine
