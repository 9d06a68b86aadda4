#pragma once
// One character model under a runner: shows or hides the model, its rank
// marks and its running and slide effects.
#include <memory>

#include "engine/object/component.h"
#include "race/race_types.h"

namespace engine {
class Animator;
class Renderer;
class TextMesh;
class GameObject;
class Material;
}  // namespace engine

namespace race {

class RunS2CharacterBase final : public engine::Component {
 public:
  int id = 0;
  engine::Ref<engine::GameObject> stepFx, slideFx, crown, skull;
  engine::Ref<engine::TextMesh> rankField;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Renderer> render;

  void Awake() override;
  void SetStepState(bool state) { Show(stepFx, state); }
  void SetSlideState(bool state) { Show(slideFx, state); }
  void SetCrownState(bool state) { Show(crown, state); }
  void SetSkullState(bool state) { Show(skull, state); }
  void SetRankState(bool state);
  void UpdateRank(int rank);
  void SetIconsDirection(Vector3 direction);
  engine::Animator* GetAnim() const { return anim.get(); }
  void SetDisableCharacter();
  void SetActiveCharacter(const std::shared_ptr<engine::Material>& playerMaterial);

 private:
  static void Show(const engine::Ref<engine::GameObject>& go, bool state);
};

}  // namespace race
