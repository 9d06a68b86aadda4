#pragma once
// Routes the frame's pointers to interface widgets: the topmost widget that
// takes hits under a pointer gets enter and exit, down, up and click, and
// begin-drag, drag and end-drag, each delivered to the nearest object from
// the hit one upwards that handles it.
//
// The event system is a component: its Update, in the frame's Update phase,
// lays the canvases out and processes that frame's input snapshot (touches
// when there are any, else the mouse's three buttons). Only the current one
// (the first enabled) processes. Front ends and tests with other pointer
// sources call ProcessPointers instead.

#include <map>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/event_data.h"

namespace engine {

// One pointer's state in one frame, as ProcessPointers takes it.
struct PointerInput {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position{0};
  bool pressed = false;   // went down this frame
  bool released = false;  // went up (or was cancelled) this frame
  bool isTouch = false;   // a touch hovers only while it is down and ends with its release
  bool hovers = false;    // drives enter and exit while up (the mouse's left button)
  Vector2 scrollDelta{0};
};

class EventSystem final : public Component {
 public:
  EventSystem();
  ~EventSystem() override;

  // The first enabled event system, or null.
  static EventSystem* current();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Whether an interface widget that takes hits is under the pointer now:
  // the mouse for negative ids, else the touch with that finger id.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object and selects the new one (either may be null).
  void SetSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return selecting_; }

  // Pixels a pointer must travel from its press before a drag begins.
  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }

  // Every widget under the pointer, topmost first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

  // Processes this frame's pointers from the input snapshot (what Update does).
  void ProcessFrameInput();
  // Processes one frame of pointers from any source.
  void ProcessPointers(std::span<const PointerInput> pointers);

  // The state kept for a pointer id, or null while it is unknown.
  const PointerEventData* pointerData(int pointerId) const;

 private:
  RaycastResult RaycastAt(const Vector2& screenPoint) const;
  void ProcessOne(const PointerInput& in);
  void ProcessPress(PointerEventData& data, GameObject* target, bool isTouch);
  void ProcessRelease(PointerEventData& data, GameObject* target, bool isTouch);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* target);

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool processing_ = false;
  int dragThreshold_ = 10;
};

}  // namespace engine
