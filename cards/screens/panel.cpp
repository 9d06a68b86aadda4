/*
 * Switches a canvas group between shown and hidden in one step: alpha, interaction, raycasts,
 * position and modal cover change together. A null group is ignored and counts as not shown.
 */
#include "cards/screens/panel.h"

#include "core/input/modal_input.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace cards {

namespace solute_panel {

namespace {
// A pop-up's cover holds the input behind it only while it shows.
void Modal(engine::CanvasGroup* group, bool shown) {
  if (auto* cover = group->gameObject().GetComponent<core::ModalCover>()) cover->SetEnabled(shown);
}

// A group with a rect takes x and y as its anchored position and z is dropped; without a rect all
// three go to the local position.
void Place(engine::CanvasGroup* group, const engine::Vector3& at) {
  if (auto* rect = group->gameObject().GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({at.x, at.y});
  } else {
    group->transform().SetLocalPosition(at);
  }
}
}  // namespace

void Show(engine::CanvasGroup* group, const engine::Vector3& at) {
  if (!group) return;
  group->SetAlpha(1);
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
  Place(group, at);
  Modal(group, true);
}

void Hide(engine::CanvasGroup* group, const engine::Vector3& far) {
  if (!group) return;
  group->SetAlpha(0);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  Place(group, far);
  Modal(group, false);
}

bool IsShown(const engine::CanvasGroup* group) { return group && group->alpha() == 1.0f; }

}  // namespace solute_panel

}  // namespace cards
