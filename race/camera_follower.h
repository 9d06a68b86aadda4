#pragma once
// The race camera: follows the player's runner from the side with a lead in
// its run direction, plays an intro move and turns to the winner.
#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/race_types.h"

namespace race {

class Controller;

class CameraFollower final : public engine::Component {
 public:
  engine::Ref<Controller> player;
  float speed = 0.2f;        // base smoothing time, seconds
  float zDistance = 25;      // behind the runners' plane, world units
  float height = 3;          // above the runner
  float moveDistance = 4;    // lead in the run direction
  float snapDistance = 40;
  float snapSpeed = 0.1f;
  Vector3 offset{0};
  Vector3 velocity{0};
  Vector3 camDefultEuler{0};
  bool followPlayer = false;

  void Start() override;
  void LateUpdate() override;
  void SetCamera();
  void AnimateCamera();
  void WinCam(Controller& winner);
  void ChangeZDistance(float value) { zDistance = value; }
  // Smoothing time for a runner at this speed factor: tighter when faster, within [0.1, 0.3] s.
  float SmoothTime(float speedMultiplier) const;

 private:
  engine::Routine FinishFx(Vector3 target, Vector3 playerPosition);
  engine::Routine Intro();
};

}  // namespace race
