#pragma once
// Shows one of several groups of objects, controllers and components, chosen
// by an index that game code or an animated number sets; the others are
// hidden, except what they share with the selected group.

#include <string_view>
#include <vector>

#include "core/activation/activation_controller.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
}

namespace UniActivation {

struct ActivationGroup {
  std::vector<engine::Ref<ActivationControllerBase>> activationControllers;
  std::vector<engine::Ref<engine::GameObject>> sceneObjects;
  std::vector<engine::Ref<engine::Component>> components;
  // Switched off while the group is shown and back on while it is hidden.
  std::vector<engine::Ref<engine::GameObject>> sceneObjectsToDeactivate;
  std::vector<engine::Ref<engine::Component>> componentsToDeactivate;

  // Shows or hides the group; what `selected` also lists stays as the selected group wants it.
  void Activate(bool activate, const ActivationGroup* selectedActivationGroup);
  bool Contains(const ActivationControllerBase* controller) const;
  bool Contains(const engine::Component* component) const;
  bool Contains(const engine::GameObject* sceneObject) const;
};

class Activator : public engine::Component {
 public:
  int selectedIndex = 0;
  bool animateIndex = false;
  float animatedIndex = 0;  // written by animation curves ("animatedIndex") when animateIndex is set
  std::vector<ActivationGroup> activationGroups;

  int SelectedIndex() const { return selectedIndex; }
  // Clamped; an index that clamps to the current one changes nothing.
  void SetSelectedIndex(int value);
  // Shows that group only, leaving the selection and the others alone.
  void ForceActive(int index);
  // Hides every group, then shows the selected one again.
  void ForceReset();
  // With animateIndex, selects the floor of animatedIndex; otherwise nothing during play.
  void ForceUpdate();
  void UpdateActivation() { UpdateActivation(selectedIndex); }
  void UpdateActivation(int index);
  // Lower bound first: no groups give 0 for a negative index and -1 otherwise.
  int ClampIndex(int index) const;

  // Scene building: clamps and stores the index and shows its group, as the
  // scene should be saved (play changes nothing until the index changes).
  void ApplyStoredSelection();

  float* AnimatableFloat(std::string_view name) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
};

}  // namespace UniActivation
