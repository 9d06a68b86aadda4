/*
 * Decides which controller acts first and records which ones hold a touch key, through scene-wide
 * instances reached by static calls. The scheduler's walk gives priority its effect: a controller
 * that takes a key exclusively early in the walk makes IsTouchUsedExclusively true for those
 * updated after it in the same frame. Sorting uses the layer ids that TouchLayer hands out. The
 * usage maps hold raw pointers, so a controller has to call StopUseTouch before it goes away.
 */
#include "touch/touch_dispatch.h"

#include <algorithm>

#include "core/input/modal_input.h"
#include "core/static_instance.h"
#include "engine/object/game_object.h"
#include "touch/touch_button_controller.h"

namespace UniButton {

// ---- scheduler ----

bool TouchControllerScheduler::TryToRegister(TouchButtonController* c) {
  TouchControllerScheduler* s = ms_oInstance.get();
  if (!s || !c) return false;
  // Appended at the end and moved to its place by the next sort, so registering several
  // controllers costs one sort.
  s->touchControllersSortedByPriorities.emplace_back(c);
  s->isSortingDirty = true;
  return true;
}

bool TouchControllerScheduler::TryToUnregister(TouchButtonController* c) {
  TouchControllerScheduler* s = ms_oInstance.get();
  if (!s || !c) return false;
  auto& list = s->touchControllersSortedByPriorities;
  // Matches on the stored pointer itself, as this is called while the controller is being
  // destroyed.
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& r) { return r.get_unchecked() == c; });
  if (it != list.end()) list.erase(it);
  // True means that a scheduler was there, not that the controller was in its list.
  return true;
}

void TouchControllerScheduler::OnUpdateSorting(TouchButtonController* c) {
  if (TouchControllerScheduler* s = ms_oInstance.get(); s && c) s->isSortingDirty = true;
}

// A strict order: for equal controllers it is false both ways, as the sort requires. Layer 2 with
// order 0 runs before layer 1 with order 9, since orders are compared only within one layer.
bool TouchControllerScheduler::RunsBefore(const TouchButtonController& a, const TouchButtonController& b) {
  if (a.TouchSortingLayerID() != b.TouchSortingLayerID()) return a.TouchSortingLayerID() > b.TouchSortingLayerID();
  return a.TouchSortingOrder() > b.TouchSortingOrder();
}

void TouchControllerScheduler::Awake() { core::ClaimStaticInstance(ms_oInstance, *this); }

void TouchControllerScheduler::Update() {
  // A scheduler that is not the current instance stays idle.
  if (ms_oInstance.get() == this) RunControllers();
}

void TouchControllerScheduler::RunControllers() {
  auto& list = touchControllersSortedByPriorities;
  // Must precede the sort, whose comparison dereferences every entry.
  std::erase_if(list, [](const auto& r) { return !r; });
  if (isSortingDirty) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return RunsBefore(*a, *b); });
    isSortingDirty = false;
  }
  // A controller's handlers may register or destroy others: walk a copy.
  const auto walk = list;
  // Each reference is checked again because a controller earlier in the walk may have destroyed
  // this one. Those registered during the walk wait for the next frame, and inactive ones are
  // skipped but keep their place.
  for (const auto& ref : walk)
    if (TouchButtonController* c = ref.get(); c && c->gameObject().activeInHierarchy()) c->UpdateController();
}

// ---- usage manager ----

void TouchUsageManager::Awake() { core::ClaimStaticInstance(ms_oInstance, *this); }

void TouchUsageManager::OnDestroy() {
  usedTouches = {};
  usedExclusivelyTouches = {};
}

void TouchUsageManager::StartUseTouch(int key, TouchButtonController* c, bool exclusively) {
  TouchUsageManager* m = ms_oInstance.get();
  if (!m || !c) return;
  // An exclusive touch is entered in both maps, so that CancelOtherUsedTouches finds its user as
  // well.
  m->usedTouches.Add(key, c);
  if (exclusively) m->usedExclusivelyTouches.Add(key, c);
}

void TouchUsageManager::StopUseTouch(int key, TouchButtonController* c) {
  TouchUsageManager* m = ms_oInstance.get();
  if (!m || !c) return;
  // Clears both maps without asking how the touch was taken, so a usage mode changed in the
  // meantime leaves no exclusive entry behind.
  m->usedTouches.Remove(key, c);
  m->usedExclusivelyTouches.Remove(key, c);
}

bool TouchUsageManager::IsTouchUsedExclusively(int key) {
  TouchUsageManager* m = ms_oInstance.get();
  return m && m->usedExclusivelyTouches.ContainsKey(key);
}

void TouchUsageManager::CancelOtherUsedTouches(int key, TouchButtonController* caller, bool onlyThoseSortedHigher) {
  TouchUsageManager* m = ms_oInstance.get();
  if (!m) return;
  const auto users = m->usedTouches.GetValues(key);
  if (!users) return;
  // A copy: each cancellation changes the maps.
  const std::vector<TouchButtonController*> copy(users->begin(), users->end());
  for (TouchButtonController* other : copy) {
    if (other == caller) continue;
    // With a caller of order 3 and others of order 2, 3 and 5, only the last is cancelled. Without
    // a caller the flag has no effect and all users are cancelled.
    if (onlyThoseSortedHigher && caller && other->TouchSortingOrder() <= caller->TouchSortingOrder()) continue;
    other->CancelTouch();
  }
}

// ---- layers ----

void TouchLayer::Awake() { core::ClaimStaticInstance(ms_oInstance, *this); }

TouchLayer& TouchLayer::Registry() {
  if (TouchLayer* l = ms_oInstance.get()) return *l;
  TouchLayer& created = engine::GameObject::Create("TouchLayer").AddComponent<TouchLayer>();
  // Set here so that the next lookup finds this registry and does not create a second one.
  ms_oInstance = &created;
  return created;
}

// Rebuilds the map from the list and must follow every change to it. After the middle one of three
// layers is removed, the top one goes from id 2 to id 1.
void TouchLayer::Renumber() {
  touchLayerIDByName.clear();
  for (size_t i = 0; i < touchLayerNames.size(); ++i) touchLayerIDByName[touchLayerNames[i]] = static_cast<int>(i);
}

int TouchLayer::TouchLayerNameToID(const std::string& name) {
  const TouchLayer& r = Registry();
  const auto it = r.touchLayerIDByName.find(name);
  return it == r.touchLayerIDByName.end() ? -1 : it->second;
}

std::string TouchLayer::TouchLayerIDToName(int id) {
  const TouchLayer& r = Registry();
  // An id outside the list, such as the -1 of an unknown name, gives an empty name.
  if (id < 0 || id >= static_cast<int>(r.touchLayerNames.size())) return {};
  return r.touchLayerNames[static_cast<size_t>(id)];
}

void TouchLayer::AddLayerOnTop(const std::string& name) {
  TouchLayer& r = Registry();
  // A name already present is moved, not duplicated: adding a to the list a, b, c gives b, c, a,
  // with a now at id 2.
  std::erase(r.touchLayerNames, name);
  r.touchLayerNames.push_back(name);
  r.Renumber();
}

void TouchLayer::RemoveLayer(const std::string& name) {
  TouchLayer& r = Registry();
  if (!r.touchLayerIDByName.contains(name)) return;
  std::erase(r.touchLayerNames, name);
  r.Renumber();
}

// ---- utility ----

bool TouchUtility::MultiTouchEnabled() { return engine::Input::multiTouchEnabled() && !deactivateMultiTouch; }

// Returns a copy of the touch, or nothing when the finger is not listed in this frame.
std::optional<engine::Touch> TouchUtility::TryGetTouchByFingerId(int id) {
  for (const engine::Touch& t : core::BoardInput::touches())
    if (t.fingerId == id) return t;
  return std::nullopt;
}

}  // namespace UniButton
