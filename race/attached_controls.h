#pragma once
// The platforms that take a runner over (ladder, zipline, pole, rope, swing,
// air boots) and the runner's controls that carry it while they do. Every
// control stops when the runner is reset. The rope and the swing have their own files.
#include <vector>

#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/course_objects.h"

namespace engine {
class BoxCollider;
class Transform;
}

namespace race {

class Controller;

class IStopControl {
 public:
  virtual ~IStopControl() = default;
  virtual void StopControl() = 0;
};

// The foot of the perpendicular from `p` on the line start-finish in the x-y plane (start's z kept).
Vector3 ClosestPointOnLine(Vector3 start, Vector3 finish, Vector3 p);

class LadderPlatform final : public PlatformBase {
 public:
  engine::Ref<engine::Transform> startPosition, finishPosition;
  float ladderMultiplier = 1;
  Vector3 GetLadderDirection() const;
  float GetLadderMultiplier() const { return ladderMultiplier; }
  Vector3 GetClosestPoint(Vector3 point) const;
  static Vector3 GetMoveAxisPosition(Vector3 point) { return {point.x, point.y, 0}; }
};
class LadderExit final : public engine::Component {};

class Zipline final : public PlatformBase {
 public:
  engine::Ref<engine::Transform> startPosition, finishPosition;
  float speedMultiplier = 1;
  Vector3 GetZiplineDirection() const;
  Vector3 GetFinishPosition() const;
  float GetZiplineMultiplier() const { return speedMultiplier; }
  Vector3 GetClosestPoint(Vector3 point) const;
  static Vector3 GetMoveAxisPosition(Vector3 point) { return {point.x, point.y, 0}; }
  // Seconds a ride from the start takes at the base speed of 9.5 units a second (logged).
  float CalculateFullTime() const;
};

enum class PoleType { Fire = 0, Dance = 1 };
class PolePlatform final : public PlatformBase {
 public:
  PoleType poleType = PoleType::Fire;
  float downGravity = 10;
  Vector3 exitForce{4, 6, 0};
  float jumpRange = 0.5f;
  engine::Ref<engine::BoxCollider> Coll;  // fetched on first use
  std::vector<Vector3> jumpPath;
  float GetPoleSpeedMultiplier() const { return downGravity; }
  Vector3 GetExitForce() const { return exitForce; }
  // Course authoring: the pole's foot, its top (the box's height up) and the point
  // `jumpRange` of the way up, and the tracer's path off the pole from there.
  Vector3 GetStartPosition() const;
  Vector3 GetFinishPosition();
  Vector3 GetJumpPosition();
  void CalculateJumpPath();
  void ResetPath() { jumpPath.clear(); }
};

class AirBootsPlatform final : public PlatformBase {
 public:
  float airForce = 10;           // starting upward acceleration
  float forceAcceleration = 10;  // its growth per second
  float maxAirForce = 20;        // its cap; must exceed the boots' gravity (35) to lift at all
  float GetAirForce() const { return airForce; }
  float GetForceAcceleration() const { return forceAcceleration; }
  float GetMaxAirForce() const { return maxAirForce; }
};

// Shared base: the runner and its jump, fetched from the same object.
class AttachedControl : public engine::Component, public IStopControl {
 public:
  void Awake() override;
  void Start() override { Awake(); }
  void StopControl() override { StopAllCoroutines(); }

 protected:
  // The common conditions: the runner may be taken over and this element did not just leave it.
  bool MayTake(const PlatformBase& platform) const;
  Controller* control() const { return control_.get(); }
  engine::Ref<Controller> control_;
};

// The ladder moves its runner in the runner's physics step; it has no routine to stop.
class LadderControl final : public AttachedControl {
 public:
  float multiplier = 1;
  // The distance kept between the runner and the ladder line, where a course draws its rungs.
  static constexpr float kDefaultOffSet = 0.9f;
  float offSet = kDefaultOffSet;
  void StopControl() override {}
  // False when the runner was not taken (conditions or geometry).
  bool StartLadder(LadderPlatform* ladder);
  void ExitLadder();

 private:
  engine::Ref<LadderPlatform> ladder_;
};

class ZiplineControl final : public AttachedControl {
 public:
  static constexpr float kHang = 1.3f;      // the runner hangs this far below the line
  static constexpr float kExitLift = 3.5f;  // upward impulse when it lets go
  float multiplier = 1;
  bool StartZipline(Zipline* zipline);
  void JumpOnZipline();
  // Seconds of the ride in progress.
  float rideTime() const { return rideTime_; }

 private:
  engine::Routine Ride(float seconds);
  void ExitSteps();
  float rideTime_ = 0;
};

class PoleControl final : public AttachedControl {
 public:
  Vector3 exitDirection{1, 0, 0};
  Vector3 exitForce{0};
  float downSpeed = 0;
  bool moveForceState = false;
  bool StartPole(PolePlatform* pole);
  void JumpOnPole();

 private:
  engine::Routine Slide();
  void Land();
};

class AirBootsControl final : public AttachedControl {
 public:
  engine::Ref<AirBootsPlatform> airBoots;
  float gravity = 35;
  float airForcePower = 0, forceAcceleration = 0, maxAirForce = 0;
  float exitPosition = 0;  // world height of the hover line
  float currentGravity = 0;
  Vector3 exitForce{0}, exitDirection{1, 0, 0};
  bool moveForceState = false;

  bool StartAirBoots(AirBootsPlatform* platform);
  void JumpOnAirBoots();
  // The hover line over a platform whose centre is at `y` with vertical scale `scaleY`.
  static float HoverLine(float y, float scaleY) { return y + scaleY * 0.5f + 1.2f; }

 private:
  engine::Routine Lift();
  engine::Routine Turn();
  void Steer();
};

}  // namespace race
