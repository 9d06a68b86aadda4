#pragma once
// Interface links: bases for menu buttons and toggles, and colour and alpha
// copies between widgets and canvas groups.

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Button;
class Toggle;
class Graphic;
class CanvasGroup;
}  // namespace engine

namespace UniUI {

// Calls OnClick when the interface button on its object is clicked.
class MenuButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnClick() {}

 private:
  engine::UiListenerId listener_ = 0;
};

// Calls OnValueChange when the interface toggle on its object changes.
class ToggleButton : public engine::Component {
 public:
  engine::Toggle* Button() const { return button.get(); }

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void OnValueChange(bool /*value*/) {}
  virtual void OnAwake() {}

  engine::Ref<engine::Toggle> button;

 private:
  engine::UiListenerId listener_ = 0;
};

// Copies the master widget's colour to the widget on its own object after every frame.
class WidgetRendererSlave : public engine::Component {
 public:
  engine::Ref<engine::Graphic> master;
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Graphic> slave;
};

}  // namespace UniUI

namespace qv {

// The canvas group's alpha follows the widget's: 1 - (1 - a) x scale.
class LinkWidgetAlphaToGroupAlpha : public engine::Component {
 public:
  engine::Ref<engine::Graphic> canvasFrom;
  engine::Ref<engine::CanvasGroup> canvasGroupTo;
  float scale = 1;
  void LateUpdate() override;
};

}  // namespace qv
