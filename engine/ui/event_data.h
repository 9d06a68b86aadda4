#pragma once
// What an interface event carries, and the handler interfaces components
// implement (alongside Component) to receive pointer events.

#include <vector>

#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {

class Camera;
class EventSystem;
class Graphic;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
  virtual ~BaseEventData() = default;
  EventSystem* currentEventSystem() const { return eventSystem_; }
  // A handler marks the event as dealt with.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void Reset() { used_ = false; }

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Vector2 screenPosition{0};
  bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer's state, kept by the event system from press to release.
// Mouse buttons have pointer ids -1 (left), -2 (right), -3 (middle);
// touches have their finger id.
class PointerEventData : public BaseEventData {
 public:
  explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position{0};       // pixels, origin bottom-left
  Vector2 delta{0};          // since the last frame
  Vector2 pressPosition{0};  // where the press began
  Vector2 scrollDelta{0};
  int clickCount = 0;
  float clickTime = 0;  // unscaled time of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object under the pointer that got the enter event.
  Ref<GameObject> pointerEnter;
  // The object that took the press (its down or click handler), and the one actually hit.
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> lastPress;
  // The object receiving drag events.
  Ref<GameObject> pointerDrag;
  // Every object the pointer is inside (the enter chain).
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
  // Screen-space overlay canvases have no camera.
  const Camera* enterEventCamera() const { return nullptr; }
  const Camera* pressEventCamera() const { return nullptr; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};

// Delivering an event to the components of an object.
namespace ExecuteEvents {

// Calls `call(handler)` on every enabled component of `target` that implements H; true if any did.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
  if (!IsAlive(target)) return false;
  // Handlers may add or remove components; walk handles taken beforehand.
  std::vector<Ref<Component>> parts;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) parts.emplace_back(c.get());
  bool any = false;
  for (const Ref<Component>& part : parts) {
    Component* c = part.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<H*>(c));
    any = true;
  }
  return any;
}

template <class H>
bool CanHandle(const GameObject& go) {
  for (const auto& c : go.components())
    if (!c->IsDead() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The nearest object from `root` upwards that has an H handler.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
  for (GameObject* go = IsAlive(root) ? root : nullptr; go; go = go->Parent())
    if (CanHandle<H>(*go)) return go;
  return nullptr;
}

// Execute on the nearest handling object from `root` upwards; returns it (null if none).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
  GameObject* handler = GetEventHandler<H>(root);
  if (handler) Execute<H>(handler, call);
  return handler;
}

}  // namespace ExecuteEvents

}  // namespace engine
