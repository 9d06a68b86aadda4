/*
 * Shows or hides a panel through its canvas group; canvasGroup() adds the group when the object
 * has none, so Show works without one in the scene.
 */
#include "race/screens/ui_panel_base.h"

#include "engine/object/game_object.h"

namespace race::GameUI {

engine::CanvasGroup& UiPanelBase::canvasGroup() {
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) return *group;
  return gameObject().AddComponent<engine::CanvasGroup>();
}

void UiPanelBase::Show(bool value) {
  shown_ = value;
  engine::CanvasGroup& group = canvasGroup();
  group.SetAlpha(value ? 1.0f : 0.0f);
  group.SetInteractable(value);
  group.SetBlocksRaycasts(value);
}

}  // namespace race::GameUI
