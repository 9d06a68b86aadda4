#pragma once
// Decides every frame, from three probes under and ahead of the runner,
// whether it stands, clings to a wall going up or sliding down, or flies,
// and starts and ends slides.
#include "engine/object/component.h"
#include "race/race_types.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace race {

class Controller;
class SlidePlatform;

class StateManager final : public engine::Component {
 public:
  engine::Ref<Controller> control;
  engine::Ref<engine::CapsuleCollider> coll;
  int groundLayerMask = 0;

  void Awake() override;
  void Start() override { Awake(); }
  void UpdatePlayerState();
  // Ground straight below within half the capsule height + 0.1, and not rising.
  bool CheckGround() const;

 private:
  void StartSlide(const SlidePlatform& platform);
  void EndSlide();
  float CapsuleHeight() const;
};

}  // namespace race
