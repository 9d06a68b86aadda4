#pragma once
// Widgets that act on a click: Button, and Toggle with its ToggleGroup.

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  using ButtonClickedEvent = UiEvent<>;

  // Raised by a left click released over the button, only while it is active and interactable.
  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  void Press();
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  // A copy starts without toggles: they join it as they are enabled.
  void AfterCopy() override;
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None, Fade };
  using ToggleEvent = UiEvent<bool>;

  ~Toggle() override;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  // The check mark, shown while on.
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  ToggleTransition toggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition t) { toggleTransition_ = t; }

  ToggleEvent onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  void PlayEffect(bool instant);
  void InternalToggle();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

}  // namespace engine
