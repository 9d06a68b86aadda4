#pragma once
// The multicast callback the widgets raise (a button's click, a toggle's
// value change). Listeners are called in the order they were added; adding or
// removing during a raise takes effect at the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using UiListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // `owner` lets a component drop all its listeners at once (RemoveListeners(this)).
  UiListenerId AddListener(Listener listener, const void* owner = nullptr) {
    const UiListenerId id = ++nextId_;
    entries_.push_back({id, owner, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void RemoveListener(UiListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveListeners(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  int GetListenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) const {
    // A copy, so listeners may change the list (or destroy the widget) while it runs.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) (*e.call)(args...);
  }

 private:
  struct Entry {
    UiListenerId id;
    const void* owner;
    std::shared_ptr<Listener> call;
  };
  std::vector<Entry> entries_;
  UiListenerId nextId_ = 0;
};

}  // namespace engine
