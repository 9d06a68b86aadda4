#pragma once
// The scene's routine runner: short timed steps started from anywhere through
// BasicRoutineHandler::Instance(). Every routine runs on the handler, so it
// stops (its callbacks never run) when the handler's object is deactivated,
// destroyed or unloaded with its scene.
//
//   BasicRoutineHandler::Instance().WaitForSeconds(3, [this] { Go(); }, this);
//
// Instance() may name no handler (between a race and the next scene): calls
// through it then do nothing. A callback given an owner is skipped once that
// owner has died, and a per-frame loop whose owner died ends without completing.

#include <functional>

#include "engine/object/component.h"

class BasicRoutineHandler : public engine::Component {
 public:
  // True while still waiting.
  using CustomWaitDelegate = std::function<bool()>;
  // Gets the elapsed seconds; true to go on.
  using CustomUpdateDelegate = std::function<bool(float elapsedTime)>;
  using Action = std::function<void()>;

  // After `time` seconds of scaled time, runs the callback.
  void WaitForSeconds(float time, Action callback, const engine::Object* owner = nullptr);
  // At the end of the current frame.
  void WaitForEndOfFrame(Action callback, const engine::Object* owner = nullptr);
  // After the next physics step.
  void WaitForFixedUpdate(Action callback, const engine::Object* owner = nullptr);
  // From the next frame on, calls `callback` once a frame while it returns
  // true; in the first frame it returns false, runs the completion.
  void WaitUntil(CustomWaitDelegate callback, Action onCompletedCallback, const engine::Object* owner = nullptr);
  // From the next frame on, once a frame, passes the elapsed scaled time
  // clamped to [0, sec]; in the frame it reaches `sec`, runs the completion
  // after that frame's call. With sec <= 0 the first call passes sec and completes.
  void UpdateForSeconds(float sec, std::function<void(float)> callback, Action onCompletedCallback,
                        const engine::Object* owner = nullptr);

  // The registered handler, as a handle whose calls do nothing without one.
  class InstanceRef;
  static InstanceRef Instance();
  // Null clears the registration (the hub does so when leaving the race).
  static void SetInstance(BasicRoutineHandler* handler);

  void Awake() override;

 private:
  static inline engine::Ref<BasicRoutineHandler> instance_;
};

class BasicRoutineHandler::InstanceRef {
 public:
  explicit InstanceRef(engine::Ref<BasicRoutineHandler> handler) : handler_(std::move(handler)) {}

  BasicRoutineHandler* get() const { return handler_.get(); }
  BasicRoutineHandler* operator->() const { return handler_.get(); }
  explicit operator bool() const { return static_cast<bool>(handler_); }
  friend bool operator==(const InstanceRef& a, std::nullptr_t) { return !a; }

  void WaitForSeconds(float time, Action callback, const engine::Object* owner = nullptr) const {
    if (auto* h = get()) h->WaitForSeconds(time, std::move(callback), owner);
  }
  void WaitForEndOfFrame(Action callback, const engine::Object* owner = nullptr) const {
    if (auto* h = get()) h->WaitForEndOfFrame(std::move(callback), owner);
  }
  void WaitForFixedUpdate(Action callback, const engine::Object* owner = nullptr) const {
    if (auto* h = get()) h->WaitForFixedUpdate(std::move(callback), owner);
  }
  void WaitUntil(CustomWaitDelegate callback, Action onCompletedCallback, const engine::Object* owner = nullptr) const {
    if (auto* h = get()) h->WaitUntil(std::move(callback), std::move(onCompletedCallback), owner);
  }
  void UpdateForSeconds(float sec, std::function<void(float)> callback, Action onCompletedCallback,
                        const engine::Object* owner = nullptr) const {
    if (auto* h = get()) h->UpdateForSeconds(sec, std::move(callback), std::move(onCompletedCallback), owner);
  }

 private:
  engine::Ref<BasicRoutineHandler> handler_;
};
