/*
 * Keeps the stage figures in step with the search screen. On every late update each slot's
 * visibility, horizontal place and shirt are copied from the interface to the figures, never the
 * other way.
 */
#include "content/scenes/race/search_line_up.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "race/controller.h"
#include "race/matchmaking/search_ui.h"

namespace race::content {

void SearchLineUp::OnEnable() {
  if (engine::GameObject* s = stage.get()) s->SetActive(true);
  // Syncs at once, so the stage does not show old positions or shirts until the next late update.
  LateUpdate();
}

void SearchLineUp::OnDisable() {
  if (engine::GameObject* s = stage.get()) s->SetActive(false);
}

void SearchLineUp::LateUpdate() {
  for (Slot& slot : slots) {
    GameUI::SearchingPlayer* ui = slot.ui.get();
    engine::GameObject* stand = slot.stand.get();
    // Either reference may be empty; such a slot is skipped and the others still update.
    if (!ui || !stand) continue;
    const bool shown = ui->gameObject().activeInHierarchy();
    if (stand->activeSelf() != shown) stand->SetActive(shown);
    if (!shown) continue;
    if (auto* rect = ui->gameObject().GetComponent<engine::RectTransform>()) {
      Vector3 p = stand->transform().localPosition();
      // Only x follows the interface; y and z stay as the stage set them. At the default scale an
      // anchored x of 120 becomes 1.2 stage units.
      p.x = rect->anchoredPosition().x * worldPerPixel;
      stand->transform().SetLocalPosition(p);
    }
    // Each figure wears its runner's shirt.
    const Controller* runner = ui->playerMotor.get();
    // Without a runner or a material the figure keeps the shirt it has.
    if (!runner || !runner->playerMaterial) continue;
    for (const auto& c : ui->characters)
      if (engine::GameObject* model = c.model.get(); model && model->activeSelf())
        if (auto* body = model->GetComponentInChildren<engine::SkinnedMeshRenderer>())
          if (body->sharedMaterial() != runner->playerMaterial) body->SetSharedMaterial(runner->playerMaterial);
  }
}

}  // namespace race::content
