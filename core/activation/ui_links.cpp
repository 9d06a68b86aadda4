/*
 * Components here hook the widget on their own object to a virtual method, or copy colour and
 * alpha between widgets late in the frame. Listener ids taken in Awake are given back in
 * OnDestroy, so a widget that outlives its component stops calling it.
 */
#include "core/activation/ui_links.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace UniUI {

void MenuButton::Awake() {
  button = GetComponent<engine::Button>();
  if (button) listener_ = button->onClick.AddListener([this] { OnClick(); }, this);
}

void MenuButton::OnDestroy() {
  if (button) button->onClick.RemoveListener(listener_);
}

void ToggleButton::Awake() {
  button = GetComponent<engine::Toggle>();
  if (button) listener_ = button->onValueChanged.AddListener([this](bool value) { OnValueChange(value); }, this);
  // Runs whether or not a toggle was found, so an override must test button before using it.
  OnAwake();
}

void ToggleButton::OnDestroy() {
  if (button) button->onValueChanged.RemoveListener(listener_);
}

void WidgetRendererSlave::Awake() { slave = GetComponent<engine::Graphic>(); }

void WidgetRendererSlave::LateUpdate() {
  if (master && slave) slave->SetColor(master->color());
}

}  // namespace UniUI

namespace qv {

void LinkWidgetAlphaToGroupAlpha::LateUpdate() {
  if (!canvasFrom || !canvasGroupTo) return;
  // A widget alpha of 0.6 with scale 0.5 gives 1 - 0.4 x 0.5 = 0.8; scale 0 keeps the group at 1.
  canvasGroupTo->SetAlpha(1 - (1 - canvasFrom->color().a) * scale);
}

}  // namespace qv
