#pragma once
// The platforms that take a runner over (ladder, zipline, pole, rope, swing,
// air boots) and the runner's controls that carry it while they do. Every
// control stops when the runner is reset.
#include <vector>

#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/course_objects.h"

namespace engine {
class Transform;
}

namespace race {

class Controller;

class IStopControl {
 public:
  virtual ~IStopControl() = default;
  virtual void StopControl() = 0;
};

class LadderPlatform final : public PlatformBase {
 public:
  engine::Ref<engine::Transform> startPosition, finishPosition;
  float ladderMultiplier = 1;
};
class LadderExit final : public engine::Component {};

class Zipline final : public PlatformBase {
 public:
  engine::Ref<engine::Transform> startPosition, finishPosition;
  float speedMultiplier = 1;
};

enum class PoleType { Fire = 0, Dance = 1 };
class PolePlatform final : public PlatformBase {
 public:
  PoleType poleType = PoleType::Fire;
  float downGravity = 10;
  float exitForce = 10;
};

class Rope final : public PlatformBase {
 public:
  float exitForce = 10;
  float ropeMultiplier = 1;
  // The rope part nearest the runner (the rope itself while it is not split into parts).
  Rope* GetClosestRope(const Controller& player);
};
class RopeExit final : public engine::Component {};

class Swing final : public PlatformBase {
 public:
  Vector3 exitForce{6, 12, 0};
  void StartSwing() {}
  Vector3 GetJumpForce() const { return exitForce; }
};

class AirBootsPlatform final : public PlatformBase {
 public:
  float airForce = 20, forceAcceleration = 10, maxAirForce = 50;
};

// Shared base: the runner and its jump, fetched from the same object.
class AttachedControl : public engine::Component, public IStopControl {
 public:
  void Awake() override;
  void StopControl() override { StopAllCoroutines(); }

 protected:
  Controller* control() const { return control_.get(); }
  engine::Ref<Controller> control_;
};

class LadderControl final : public AttachedControl {
 public:
  void StartLadder(LadderPlatform* ladder);
  void ExitLadder();
};

class ZiplineControl final : public AttachedControl {
 public:
  void StartZipline(Zipline* zipline);
  void JumpOnZipline();
};

class PoleControl final : public AttachedControl {
 public:
  void StartPole(PolePlatform* pole);
  void JumpOnPole();
};

class RopeControl final : public AttachedControl {
 public:
  void StartRope(Rope* rope);
  void ExitRope();
};

class SwingControl final : public AttachedControl {
 public:
  void StartSwing(Swing* swing);
  void ExitSwing();
  Vector3 GetSwingJumpForce() const;

 private:
  engine::Ref<Swing> swing_;
};

class AirBootsControl final : public AttachedControl {
 public:
  void StartAirBoots(AirBootsPlatform* platform);
  void JumpOnAirBoots();
};

}  // namespace race
