#pragma once
// A one-shot latch of parameterless actions: Invoke runs every stored action
// once, and an action added afterwards runs at once instead of being stored,
// so listeners need not care whether they subscribed before or after.

#include <functional>
#include <vector>

#include "core/event.h"

class FireEvent {
 public:
  using Action = std::function<void()>;

  // Runs the action at once when already invoked; else stores it.
  core::ListenerId AddListener(Action action);
  template <class C>
  core::ListenerId AddListener(C* object, void (C::*method)()) {
    return Add(core::detail::BindMethod<C, decltype(method)>(object, method), core::detail::MethodKey::Of(object, method));
  }
  // Removes the first stored occurrence; nothing happens when there is none.
  void RemoveListener(core::ListenerId id);
  template <class C>
  void RemoveListener(C* object, void (C::*method)()) {
    RemoveFirstKey(core::detail::MethodKey::Of(object, method));
  }

  // Runs every stored action in order, then marks the latch invoked. If an
  // action throws, the rest do not run, the exception reaches the caller and
  // the latch stays not invoked.
  void Invoke();
  // Back to not invoked, with no stored actions.
  void Reset();

  bool Invoked() const { return invoked_; }
  // Changes only the flag.
  void SetInvoked(bool invoked) { invoked_ = invoked; }

  size_t listenerCount() const { return actions_.size(); }

 private:
  struct Entry {
    core::ListenerId id;
    Action call;
    core::detail::MethodKey key;
  };

  core::ListenerId Add(Action action, core::detail::MethodKey key);
  void RemoveFirstKey(const core::detail::MethodKey& key);

  std::vector<Entry> actions_;
  bool invoked_ = false;
  core::ListenerId nextId_ = 1;
  // While Invoke runs: actions added meanwhile run at the end of the same pass,
  // and an Invoke from inside an action does nothing (it would run them all again).
  bool invoking_ = false;
  bool resetDuringInvoke_ = false;
  std::vector<Entry> addedDuringInvoke_;
};
