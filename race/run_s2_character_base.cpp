/*
 * Switches the parts of one runner model on and off and turns its rank marks to a given direction.
 * Awake finds the animator and renderer among the children, and later calls work on those
 * references. Parts that are not assigned are skipped, so a model can do without a crown, skull,
 * rank text or effects.
 */
#include "race/run_s2_character_base.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace race {

void RunS2CharacterBase::Awake() {
  anim = GetComponentInChildren<engine::Animator>(true);
  render = GetComponentInChildren<engine::Renderer>(true);
  SetSkullState(false);
  SetCrownState(false);
}

void RunS2CharacterBase::Show(const engine::Ref<engine::GameObject>& go, bool state) {
  if (go) go->SetActive(state);
}

void RunS2CharacterBase::SetRankState(bool state) {
  if (rankField) rankField->gameObject().SetActive(state);
}

void RunS2CharacterBase::UpdateRank(int rank) {
  if (rankField) rankField->SetText(std::to_string(rank));
}

void RunS2CharacterBase::SetIconsDirection(Vector3 direction) {
  if (crown) crown->transform().SetRight(direction);
  if (skull) skull->transform().SetRight(direction);
  // The rank text is turned through its parent, so the text keeps its own rotation under it.
  if (rankField && rankField->transform().parent()) rankField->transform().parent()->SetRight(direction);
}

void RunS2CharacterBase::SetDisableCharacter() { gameObject().SetActive(false); }

void RunS2CharacterBase::SetActiveCharacter(const std::shared_ptr<engine::Material>& playerMaterial) {
  gameObject().SetActive(true);
  // A null material leaves the model with the one it has.
  if (render && playerMaterial) render->SetSharedMaterial(playerMaterial);
}

}  // namespace race
