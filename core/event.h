#pragma once
// A typed multicast event. Listeners run in the order they were added; a
// listener added or removed while the event is being raised takes effect from
// the next raise, because a raise walks the list as it stood when it began.
//
//   core::Event<int> scoreChanged;
//   scoreChanged.AddListener(this, &Hud::OnScore);   // removed again by (this, &Hud::OnScore)
//   auto id = scoreChanged.AddListener([](int s) { ... });  // removed again by id
//
// A listener bound to a scene object or component is skipped once that
// object is destroyed, so a subscriber that forgot to unsubscribe is never
// called after its death.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object/object.h"

namespace core {

using ListenerId = std::uint64_t;

namespace detail {

// Identity of an (object, member function) pair, so a listener can be removed
// by naming the same pair again, as delegates compare in the original design.
struct MethodKey {
  const void* object = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class C, class M>
  static MethodKey Of(const C* object, M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member pointer too large");
    MethodKey key;
    key.object = object;
    key.type = &typeid(M);
    std::memcpy(key.bytes.data(), &method, sizeof(M));
    return key;
  }
  bool Matches(const MethodKey& o) const {
    return type && o.type && object == o.object && *type == *o.type && bytes == o.bytes;
  }
};

// Wraps a member call; objects of the engine are held by handle and skipped once dead.
template <class C, class M, class... Args>
std::function<void(Args...)> BindMethod(C* object, M method) {
  if constexpr (std::is_base_of_v<engine::Object, C>) {
    return [ref = engine::Ref<C>(object), method](Args... args) {
      if (C* o = ref.get()) (o->*method)(args...);
    };
  } else {
    return [object, method](Args... args) { (object->*method)(args...); };
  }
}

}  // namespace detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) { return Add(std::move(listener), {}); }
  template <class C>
  ListenerId AddListener(C* object, void (C::*method)(Args...)) {
    return Add(detail::BindMethod<C, decltype(method), Args...>(object, method), detail::MethodKey::Of(object, method));
  }
  template <class C>
  ListenerId AddListener(const C* object, void (C::*method)(Args...) const) {
    return Add(detail::BindMethod<const C, decltype(method), Args...>(object, method),
               detail::MethodKey::Of(object, method));
  }

  // Removes the first listener added under this id; false when there is none.
  bool RemoveListener(ListenerId id) {
    return RemoveFirst([id](const Entry& e) { return e.id == id; });
  }
  // Removes the first listener added for this (object, method) pair.
  template <class C>
  bool RemoveListener(C* object, void (C::*method)(Args...)) {
    const auto key = detail::MethodKey::Of(object, method);
    return RemoveFirst([&](const Entry& e) { return e.key.Matches(key); });
  }
  template <class C>
  bool RemoveListener(const C* object, void (C::*method)(Args...) const) {
    const auto key = detail::MethodKey::Of(object, method);
    return RemoveFirst([&](const Entry& e) { return e.key.Matches(key); });
  }
  void RemoveAllListeners() { entries_.reset(); }

  void Invoke(Args... args) const {
    // Hold the list as it is now; changes made by listeners build a new one.
    const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot)
      if (e.call) e.call(args...);
  }

  size_t listenerCount() const { return entries_ ? entries_->size() : 0; }
  bool HasListeners() const { return listenerCount() > 0; }

 private:
  struct Entry {
    ListenerId id;
    Listener call;
    detail::MethodKey key;
  };

  ListenerId Add(Listener listener, detail::MethodKey key) {
    auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
    const ListenerId id = nextId_++;
    next->push_back(Entry{id, std::move(listener), key});
    entries_ = std::move(next);
    return id;
  }
  template <class Pred>
  bool RemoveFirst(Pred pred) {
    if (!entries_) return false;
    for (size_t i = 0; i < entries_->size(); ++i) {
      if (!pred((*entries_)[i])) continue;
      auto next = std::make_shared<std::vector<Entry>>(*entries_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      entries_ = std::move(next);
      return true;
    }
    return false;
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace core
