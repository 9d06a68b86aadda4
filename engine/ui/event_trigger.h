/*
 * Forwards pointer events to stored functions: each handler override passes its event type to
 * Fire, which runs the matching entries in the order they were added. The component implements
 * these interfaces even with no listeners, so ExecuteEvents finds it as the nearest handler, and
 * presses, drags, drops and scrolls go no further up the hierarchy.
 */
#pragma once
// Listeners for pointer events on one object, added from code: the quick way
// to react to a press on a tab or a graphic without a component of its own.

#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/ui/event_data.h"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Drop, Scroll };

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;

  // The owner is only compared, never dereferenced, so any address that is unique to the caller
  // will do.
  void AddListener(EventTriggerType type, Callback callback, const void* owner = nullptr);
  // Passing null removes the listeners that were added without an owner.
  void RemoveListeners(const void* owner);
  void RemoveAllListeners() { entries_.clear(); }

  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }

 private:
  struct Entry {
    EventTriggerType type;
    const void* owner;
    Callback callback;
  };
  // Works on a snapshot: a listener removed during an event still runs for that event, and one
  // added waits for the next.
  void Fire(EventTriggerType type, PointerEventData& e);
  std::vector<Entry> entries_;
};

}  // namespace engine
