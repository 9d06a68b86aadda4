#pragma once
// Platform services report their results on a later frame than the call
// that caused them, as a phone's services do: events are queued with the
// frame they happened in and handed out by the per-frame pump afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/world.h"

namespace engine {

// Where "now" is for the queue: the current world's frame serial, or a
// count of pumps when no world runs (a plain unit test).
struct FrameStamp {
  const World* world = nullptr;
  int64_t frame = 0;
};

template <class Event>
class DeferredEvents {
 public:
  void Post(Event event) { items_.push_back({Now(), std::move(event)}); }

  // Every event posted before the current frame began, in posting order.
  // Events posted while these are being handed out wait for a later pump.
  std::vector<Event> TakeDue() {
    World* world = World::CurrentOrNull();
    if (!world) ++manualFrame_;
    const FrameStamp now = Now();
    std::vector<Event> due;
    std::vector<Item> keep;
    for (Item& item : items_) {
      const bool earlier = item.stamp.world != now.world || item.stamp.frame < now.frame;
      if (earlier)
        due.push_back(std::move(item.event));
      else
        keep.push_back(std::move(item));
    }
    items_ = std::move(keep);
    return due;
  }

  size_t pending() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    FrameStamp stamp;
    Event event;
  };
  FrameStamp Now() const {
    World* world = World::CurrentOrNull();
    return world ? FrameStamp{world, world->time().frameSerial} : FrameStamp{nullptr, manualFrame_};
  }

  std::vector<Item> items_;
  int64_t manualFrame_ = 0;
};

// Listeners by id. One removed during a dispatch is not called after its
// removal (its owner may be going away); one added during a dispatch hears
// from the next dispatch on.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    const int id = ++lastId_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
    return id;
  }
  void Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->live = false;
        entries_.erase(it);
        return;
      }
  }
  void Dispatch(Args... args) {
    const auto snapshot = entries_;
    for (const auto& entry : snapshot)
      if (entry->live) entry->call(args...);
  }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int id;
    Listener call;
    bool live;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
};

}  // namespace engine
