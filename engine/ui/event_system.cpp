/*
 * Each frame the current system turns touches or mouse buttons into PointerInput records and runs
 * them through one pipeline: raycast, press, release or hover, drag, then scroll. The state that
 * spans frames lives in pointers_, one entry per pointer id, so a release can find what the press
 * hit and a drag can measure from where it began. Handlers run in the middle of this and may
 * change or disable things, which is why the code re-reads handles after calling them and why
 * processing_ delays clearing the map.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Enabled event systems in the order they were enabled; the first is current.
std::vector<EventSystem*>& Enabled() {
  // A function-local static is built on first use, so the list exists whichever component asks for
  // it first.
  static std::vector<EventSystem*> list;
  return list;
}

// Longest gap between two presses on the same object that still raises clickCount.
constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

EventSystem::EventSystem() = default;

// Erasing here as well as in OnDisable keeps a dangling pointer out of the list, whichever way the
// component ends.
EventSystem::~EventSystem() { std::erase(Enabled(), this); }

EventSystem* EventSystem::current() {
  // A dead system can still be listed until it is disabled or destroyed, so the walk passes over
  // it.
  for (EventSystem* e : Enabled())
    if (!e->IsDead()) return e;
  return nullptr;
}

void EventSystem::OnEnable() {
  // The search keeps a system from being listed twice. One that is disabled and enabled again goes
  // to the back and may lose its place as current.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  // A handler may switch the system off while it processes a pointer; that pointer's state must outlive the call.
  if (processing_) return;
  // Pointers in flight end without their releases; the next press starts afresh.
  for (auto& [id, data] : pointers_) HandlePointerExitAndEnter(data, nullptr);
  pointers_.clear();
}

void EventSystem::Update() {
  if (current() != this) return;
  ProcessFrameInput();
}

RaycastResult EventSystem::RaycastAt(const Vector2& screenPoint) const {
  RaycastResult r;
  // The position is filled in even on a miss; only gameObject tells a hit from a miss.
  r.screenPosition = screenPoint;
  if (UiSystem* ui = UiSystem::Current()) {
    const UiRaycastHit hit = ui->Raycast(screenPoint);
    r.gameObject = hit.gameObject;
    r.graphic = hit.graphic;
  }
  return r;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  if (UiSystem* ui = UiSystem::Current())
    for (const UiRaycastHit& hit : ui->RaycastAll(eventData.position))
      results.push_back({hit.gameObject, hit.graphic, hit.screenPosition});
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // Casts anew instead of reading the kept pointer state, so it also answers for a pointer that
  // has no entry yet.
  if (pointerId < 0) return RaycastAt(Input::mousePosition()).isValid();
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return RaycastAt(t.position).isValid();
  return false;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Calls made from inside OnDeselect or OnSelect are dropped, which stops two widgets from
  // passing the selection back and forth without end.
  if (selecting_) return;
  if (selected_.get() == object) return;
  selecting_ = true;
  BaseEventData data(this);
  if (GameObject* old = selected_.get())
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // Set between the two events: OnDeselect still sees the old object as selected, OnSelect already
  // sees the new one.
  selected_ = object;
  if (object) ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* target) {
  // Compares the nearest select handler, not the hit object, so pressing a label inside the
  // selected button keeps the selection. A press on empty space gives null and clears it.
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(target);
  if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessFrameInput() {
  // Lay out first, so that the raycasts below test this frame's rectangles.
  if (UiSystem* ui = UiSystem::Current()) ui->Rebuild();
  std::vector<PointerInput> pointers;
  const std::span<const Touch> touches = Input::touches();
  // A single touch is enough to leave the mouse out for the whole frame.
  if (!touches.empty()) {
    for (const Touch& t : touches) {
      PointerInput in;
      in.pointerId = t.fingerId;
      in.position = t.position;
      in.pressed = t.phase == TouchPhase::Began;
      in.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      in.isTouch = true;
      pointers.push_back(in);
    }
  } else {
    const Vector3 mouse = Input::mousePosition();
    for (int b = 0; b < kMouseButtonCount; ++b) {
      PointerInput in;
      in.pointerId = -1 - b;
      in.button = static_cast<PointerButton>(b);
      in.position = {mouse.x, mouse.y};
      in.pressed = Input::GetMouseButtonDown(b);
      in.released = Input::GetMouseButtonUp(b);
      // All three buttons share one position; letting only the left one hover, and below only it
      // scroll, delivers those events once instead of three times.
      in.hovers = b == 0;
      if (b == 0) in.scrollDelta = Input::mouseScrollDelta();
      // Right and middle matter only while pressed.
      if (b != 0 && !in.pressed && !in.released && !pointers_.count(in.pointerId)) continue;
      pointers.push_back(in);
    }
  }
  ProcessPointers(pointers);
}

void EventSystem::ProcessPointers(std::span<const PointerInput> pointers) {
  processing_ = true;
  for (const PointerInput& in : pointers) {
    // A handler may have disabled the system, so the remaining pointers are not processed.
    if (!isActiveAndEnabled()) break;
    ProcessOne(in);
  }
  processing_ = false;
  // Does the clearing that OnDisable put off while a pointer's state was still in use.
  if (!isActiveAndEnabled()) pointers_.clear();
}

void EventSystem::ProcessOne(const PointerInput& in) {
  auto [it, fresh] = pointers_.try_emplace(in.pointerId, this);
  // Map nodes do not move on insertion, so this reference holds until the entry is erased.
  PointerEventData& data = it->second;
  if (fresh) {
    data.pointerId = in.pointerId;
    // Starting at the current position makes a new pointer's first delta zero instead of a jump
    // from the origin.
    data.position = in.position;
  }
  data.Reset();
  data.button = in.button;
  // A press starts from rest, so ProcessDrag does nothing in that frame. Otherwise a move from
  // (100, 50) to (104, 47) gives (4, -3).
  data.delta = in.pressed ? Vector2(0) : in.position - data.position;
  data.position = in.position;
  data.scrollDelta = in.scrollDelta;
  data.pointerCurrentRaycast = RaycastAt(in.position);
  GameObject* target = data.pointerCurrentRaycast.gameObject.get();

  // Both flags can be set in one frame; the press runs first, so a quick tap still gives down, up
  // and click.
  if (in.pressed) ProcessPress(data, target, in.isTouch);
  if (in.released) {
    ProcessRelease(data, target, in.isTouch);
  } else if (in.hovers || (in.isTouch && data.pointerPress != nullptr) || (in.isTouch && data.pointerDrag != nullptr)) {
    // A touch updates its enter chain only while it holds a press or a drag target.
    HandlePointerExitAndEnter(data, target);
  }
  if (!in.released) ProcessDrag(data);

  if (in.scrollDelta.x != 0 || in.scrollDelta.y != 0) {
    GameObject* scrollTarget = ExecuteEvents::GetEventHandler<IScrollHandler>(target);
    ExecuteEvents::Execute<IScrollHandler>(scrollTarget, [&](IScrollHandler& h) { h.OnScroll(data); });
  }

  // A touch that ended is forgotten (its finger id may come back as a new touch), as is a released side button.
  if (in.released && (in.isTouch || in.pointerId < -1)) pointers_.erase(in.pointerId);
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* target, bool isTouch) {
  data.eligibleForClick = true;
  data.delta = Vector2(0);
  data.dragging = false;
  // Restored before OnInitializePotentialDrag runs below, where a handler may turn it off to start
  // dragging at the first movement.
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // Runs before the down event, so a down handler that selects its own object is not undone by
  // this.
  DeselectIfSelectionChanged(target);
  if (isTouch && data.pointerEnter.get() != target) HandlePointerExitAndEnter(data, target);

  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no down handler in the chain, the nearest click handler counts as pressed, which is what
  // ProcessRelease later compares against.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);

  const float now = Time::unscaledTime();
  // Presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2, 3; another at 1.8 comes 0.4
  // seconds later and counts 1 again.
  if (pressed && pressed == data.lastPress.get() && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;

  data.pointerPress = pressed;
  data.rawPointerPress = target;
  data.lastPress = pressed;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
  if (GameObject* drag = data.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* target, bool isTouch) {
  // The order is up, then click or drop, then end-drag. The press fields are cleared only after
  // the click or drop, so those handlers can still read them.
  GameObject* pressed = data.pointerPress.get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

  // A click needs the release over the object that took the press.
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  if (pressed && pressed == upHandler && data.eligibleForClick && IsAlive(pressed)) {
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  } else if (data.pointerDrag != nullptr && data.dragging) {
    // Drop goes to what lies under the release point, while end-drag goes to the dragged object. A
    // release that counts as a click sends no drop.
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(data); });
  }

  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerDrag = nullptr;

  if (isTouch) {
    // A lifted finger hovers over nothing, so the whole chain gets its exits.
    HandlePointerExitAndEnter(data, nullptr);
  } else if (target != data.pointerEnter.get()) {
    // What is under the mouse now gets its enter afresh.
    HandlePointerExitAndEnter(data, nullptr);
    HandlePointerExitAndEnter(data, target);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.get();
  // A pointer held still sends no drag events, even in the middle of a drag.
  if (!drag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    const Vector2 moved = data.position - data.pressPosition;
    const float threshold = static_cast<float>(dragThreshold_);
    // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 8) gives 100
    // and begins the drag; (6, 7) gives 85 and does not.
    if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // Once a drag starts, the press is no longer a click.
  if (data.pointerPress.get() != drag) {
    // The press is taken away only from an object other than the dragged one; an object that is
    // both keeps its press and may still be clicked.
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Read again because the handlers above may have replaced or destroyed the drag target.
  if (GameObject* d = data.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

static bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
  for (; go; go = go->Parent())
    if (go == ancestor) return true;
  return false;
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  // Also taken when the entered object has died: with no chain left to walk, the recorded hovered
  // objects get their exits instead.
  if (!newEnter || data.pointerEnter == nullptr) {
    // Iterates a copy because exit handlers receive data and could change the list.
    const std::vector<Ref<GameObject>> hovered = data.hovered;
    for (const Ref<GameObject>& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter) return;

  // The nearest object both chains share: neither leaves nor enters.
  GameObject* common = nullptr;
  // Moving from one child of a panel to another stops at the panel: the first child exits, the
  // second enters, and the panel hears nothing.
  for (GameObject* a = data.pointerEnter.get(); a && !common; a = a->Parent())
    if (IsAncestorOrSelf(a, newEnter)) common = a;

  for (GameObject* old = data.pointerEnter.get(); old && old != common; old = old->Parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    std::erase_if(data.hovered, [old](const Ref<GameObject>& h) { return h.get() == old || h == nullptr; });
  }
  // Set before the enter events, so handlers already see the new object here.
  data.pointerEnter = newEnter;
  for (GameObject* go = newEnter; go && go != common; go = go->Parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    data.hovered.emplace_back(go);
  }
}

}  // namespace engine
