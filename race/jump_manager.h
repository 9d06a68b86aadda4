#pragma once
// Turns a jump request into the action that suits the runner's state: a
// jump, one double jump, a wall jump, or the exit of an attached movement.
#include "engine/object/component.h"
#include "race/race_types.h"

namespace race {

class Controller;
class SwingControl;
class RopeControl;
class PoleControl;
class LadderControl;
class ZiplineControl;
class AirBootsControl;

class JumpManager final : public engine::Component {
 public:
  engine::Ref<Controller> control;
  engine::Ref<SwingControl> swingControl;
  engine::Ref<RopeControl> ropeControl;
  engine::Ref<PoleControl> poleControl;
  engine::Ref<LadderControl> ladderControl;
  engine::Ref<ZiplineControl> ziplineControl;
  engine::Ref<AirBootsControl> airBootsControl;

  void Awake() override;
  void Start() override { Awake(); }
  // True when something was done.
  bool Jump();
  void NomalJump(float power);
  void SwingJump(Vector3 force);
};

}  // namespace race
