/*
 * Turns an index into a set of shown and hidden things. SetSelectedIndex clamps and stores the
 * index, then UpdateActivation shows the chosen group and hides the rest, sparing what they share
 * with it. When the index is animated, ForceUpdate feeds it in at Awake, Start and every
 * LateUpdate, and does work only when the whole number changes.
 */
#include "core/activation/activator.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "engine/object/game_object.h"

namespace UniActivation {

namespace {

// Compares by identity; a null item is never listed, so emptied handles cannot match it.
template <class T, class U>
bool Lists(const std::vector<engine::Ref<T>>& list, const U* item) {
  return item && std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

bool ActivationGroup::Contains(const ActivationControllerBase* controller) const {
  return Lists(activationControllers, controller);
}
bool ActivationGroup::Contains(const engine::Component* component) const { return Lists(components, component); }
bool ActivationGroup::Contains(const engine::GameObject* sceneObject) const { return Lists(sceneObjects, sceneObject); }

void ActivationGroup::Activate(bool activate, const ActivationGroup* selected) {
  // When a group is hidden in favour of another, whatever the other also shows is skipped: if
  // groups A and B both list a panel, moving from A to B never switches it off.
  const bool keepShared = !activate && selected;
  for (auto& controller : activationControllers) {
    if (!controller || (keepShared && selected->Contains(controller.get()))) continue;
    controller->SetActive(activate);
  }
  for (auto& component : components) {
    if (!component || (keepShared && selected->Contains(component.get()))) continue;
    component->SetEnabled(activate);
  }
  for (auto& object : sceneObjects) {
    if (!object || (keepShared && selected->Contains(object.get()))) continue;
    object->SetActive(activate);
  }
  const bool keepSelected = activate && selected;
  for (auto& component : componentsToDeactivate) {
    if (!component || (keepSelected && selected->Contains(component.get()))) continue;
    // These lists take the opposite value: off while the group is shown, on while it is hidden.
    component->SetEnabled(!activate);
  }
  for (auto& object : sceneObjectsToDeactivate) {
    if (!object || (keepSelected && selected->Contains(object.get()))) continue;
    object->SetActive(!activate);
  }
}

int Activator::ClampIndex(int index) const {
  // With three groups, -3 becomes 0 and 7 becomes 2.
  if (index < 0) return 0;
  const int last = static_cast<int>(activationGroups.size()) - 1;
  return index > last ? last : index;
}

void Activator::UpdateActivation(int index) {
  const int count = static_cast<int>(activationGroups.size());
  ActivationGroup* selected = nullptr;
  if (index >= 0 && index < count) {
    selected = &activationGroups[static_cast<size_t>(index)];
    // Showing comes before hiding.
    selected->Activate(true, nullptr);
  }
  // The loop spares selectedIndex, not the argument, so callers store the new index before
  // calling.
  for (int i = 0; i < count; ++i)
    if (i != selectedIndex) activationGroups[static_cast<size_t>(i)].Activate(false, selected);
}

void Activator::SetSelectedIndex(int value) {
  const int k = ClampIndex(value);
  if (k == selectedIndex) return;
  selectedIndex = k;
  UpdateActivation(k);
}

void Activator::ForceActive(int index) {
  if (index >= 0 && index < static_cast<int>(activationGroups.size()))
    activationGroups[static_cast<size_t>(index)].Activate(true, nullptr);
}

void Activator::ForceReset() {
  // Passing no selected group makes this a full hide, shared things included, so the selected
  // group is really shown anew.
  for (auto& group : activationGroups) group.Activate(false, nullptr);
  UpdateActivation(selectedIndex);
}

void Activator::ForceUpdate() {
  // Floor differs from truncation below zero: -0.5 gives -1, which then clamps to 0. Going from
  // 1.2 to 1.8 stays at 1 and changes nothing.
  if (animateIndex) SetSelectedIndex(core::SaturatingTruncToInt(std::floor(animatedIndex)));
}

void Activator::ApplyStoredSelection() {
  selectedIndex = ClampIndex(selectedIndex);
  UpdateActivation(selectedIndex);
}

// Hands out the field's address so that a curve can write to it directly; the value takes effect
// at the next ForceUpdate.
float* Activator::AnimatableFloat(std::string_view name) { return name == "animatedIndex" ? &animatedIndex : nullptr; }

void Activator::Awake() {
  // Only the number is corrected here; no group is shown or hidden for it.
  selectedIndex = ClampIndex(selectedIndex);
  ForceUpdate();
}

void Activator::Start() { ForceUpdate(); }
void Activator::LateUpdate() { ForceUpdate(); }

}  // namespace UniActivation
