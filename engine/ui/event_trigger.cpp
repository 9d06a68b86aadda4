#include "engine/ui/event_trigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, Callback callback, const void* owner) {
  entries_.push_back({type, owner, std::move(callback)});
}

void EventTrigger::RemoveListeners(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  // A listener may add or remove listeners (or destroy the object): run a copy.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries)
    if (entry.type == type) entry.callback(e);
}

}  // namespace engine
