#include "core/fire_event.h"

#include <utility>

core::ListenerId FireEvent::AddListener(Action action) { return Add(std::move(action), {}); }

core::ListenerId FireEvent::Add(Action action, core::detail::MethodKey key) {
  const core::ListenerId id = nextId_++;
  if (invoked_ && !invoking_) {
    if (action) action();
    return id;
  }
  Entry entry{id, std::move(action), key};
  // The pass in progress walks its own copy; it picks up this action at its end.
  if (invoking_) addedDuringInvoke_.push_back(entry);
  actions_.push_back(std::move(entry));
  return id;
}

void FireEvent::RemoveListener(core::ListenerId id) {
  for (auto it = actions_.begin(); it != actions_.end(); ++it)
    if (it->id == id) {
      actions_.erase(it);
      return;
    }
}

void FireEvent::RemoveFirstKey(const core::detail::MethodKey& key) {
  for (auto it = actions_.begin(); it != actions_.end(); ++it)
    if (it->key.Matches(key)) {
      actions_.erase(it);
      return;
    }
}

void FireEvent::Invoke() {
  if (invoked_ || invoking_) return;
  invoking_ = true;
  resetDuringInvoke_ = false;
  struct PassEnd {
    FireEvent& self;
    ~PassEnd() {
      self.invoking_ = false;
      self.addedDuringInvoke_.clear();
    }
  } passEnd{*this};

  const std::vector<Entry> pass = actions_;
  for (const Entry& e : pass)
    if (e.call) e.call();
  // Actions added by the actions above; they may add more in turn.
  while (!addedDuringInvoke_.empty()) {
    std::vector<Entry> late;
    late.swap(addedDuringInvoke_);
    for (const Entry& e : late)
      if (e.call) e.call();
  }
  // A Reset from inside the pass re-armed the latch; honour it.
  invoked_ = !resetDuringInvoke_;
}

void FireEvent::Reset() {
  invoked_ = false;
  actions_.clear();
  if (invoking_) {
    resetDuringInvoke_ = true;
    addedDuringInvoke_.clear();
  }
}
