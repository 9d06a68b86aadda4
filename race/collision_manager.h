#pragma once
// The one place where a runner meets the course: when its collider touches a
// trigger or a solid surface, the dispatcher finds which course component the
// other object carries and applies that object's effect to its own runner, in
// a fixed order, or hands the runner to an attached-movement control.
#include "engine/object/component.h"
#include "race/race_types.h"

namespace engine {
class Collider;
class Collision;
class GameObject;
}  // namespace engine

namespace race {

class Controller;
class ZiplineControl;
class PoleControl;
class LadderControl;
class RopeControl;
class SwingControl;
class AirBootsControl;

// Which rule of the trigger-entry table acted; None when none did.
enum class DispatchStep {
  None = -1,
  Finish = 1, Coin, Direction, Trampoline, ForceArea, BreakForce, Pole, Rope, RopeExit, LadderExit, Teleport,
  SpeedArea, AirBoots
};

class CollisionManager final : public engine::Component {
 public:
  engine::Ref<Controller> control;
  engine::Ref<ZiplineControl> ziplineControl;
  engine::Ref<PoleControl> poleControl;
  engine::Ref<LadderControl> ladderControl;
  engine::Ref<RopeControl> ropeControl;
  engine::Ref<SwingControl> swingControl;
  engine::Ref<AirBootsControl> airBootsControl;

  void Awake() override;
  void Start() override { Awake(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  // The entry rules for the object `other`; returns the rule that acted.
  DispatchStep DispatchTriggerEnter(engine::GameObject& other);
  void DispatchTriggerStay(engine::GameObject& other);
  void DispatchContactBegin(engine::GameObject& other);
  void DispatchContactEnd(engine::GameObject& other);
};

// Two directions differ when the squared length of their difference is at least 1e-10.
bool DirectionsDiffer(Vector3 a, Vector3 b);

}  // namespace race
