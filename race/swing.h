#pragma once
// The swing: a bar rocking about the course's side axis between two angles at
// a speed shaped by a curve. A runner that touches it is carried round the bar
// so that it arrives as the swing reaches its stop angle (the rocker predicts
// that time), then hangs from it until it jumps off with the swing's force.
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/attached_controls.h"

namespace race {

class Swing;

struct SwingStopData {
  float stopAngle = 0;
  float stopTime = 0;
  float fullTurnTime = 0;
};

// On the rocking object. Angles are z Euler angles in degrees; above 180 they read as negative.
class SwingRotate final : public engine::Component {
 public:
  Vector3 startEular{0, 0, 60};    // z: the upper end
  Vector3 finishEular{0, 0, -60};  // z: the lower end
  float speed = 90;                // degrees a second at a curve value of 1
  engine::AnimationCurve speedCurve = engine::AnimationCurve::Constant(-1, 1, 1);
  int startDirection = 1;  // +1 towards startEular, -1 towards finishEular
  float targetAngle = 0;
  float fullTurnTime = 0;
  float swingSpeed = 0;
  bool isPaused = false;
  engine::Ref<Swing> SwingPart;
  float jumpRange = 0.5f;
  std::vector<Vector3> jumpPath;

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override { isPaused = paused; }

  static float GetZEuler(Vector3 euler);
  float SwingSpeed(Vector3 euler) const;
  int SwingDirection() const { return startDirection; }
  float GetPozitiveStopPosition() const;
  float GetNegativeStopPosition() const;
  float GetSwingPosition() const;
  // Seconds until the swing, stepped as it rocks by frames of `frameTime`, passes `target`
  // going in `direction` from `euler`; ends early (with the time so far) when the frame time
  // is 0 (paused) or the speed curve reaches 0, where the swing would never get there.
  float Simulate(Vector3 euler, int direction, float target, float frameTime) const;
  float Simulate(Vector3 euler, int direction, float target) const;
  void CalculateFulltime();
  SwingStopData CalculateStopTime(float exitDirectionX) const;
  Vector3 GetJumpPosition() const;
  // Course authoring: the tracer's path off the swing from its jump position.
  void CalculateJumpPath();
  void ResetPath() { jumpPath.clear(); }

 private:
  engine::Routine Rock();
  bool started_ = false;
  engine::Coroutine rocking_;
};

// On the bar.
class Swing final : public PlatformBase {
 public:
  Vector3 exitForce{6, 12, 0};
  float exitGravity = 35;
  engine::Ref<SwingRotate> rotator;

  void Start() override;
  // Sets the rocker going (its first enabling starts the rocking).
  void StartSwing();
  Vector3 GetExitForce() const { return exitForce; }
  Vector3 GetJumpForce() const { return exitForce; }
  float GetExitGravity() const { return exitGravity; }
  float GetSwingPosition();
  SwingStopData GetStopData();

 private:
  SwingRotate* Rotator();
};

class SwingControl final : public AttachedControl {
 public:
  static constexpr float kMaxCarrySpeed = 85;  // degrees a second; faster waits a further cycle
  Vector3 swingLoopOffset{-0.16f, -1.73f, 0};
  Vector3 moveOffset{0.2f, -0.3f, 0};
  Vector3 swingSpinOffset{-0.3f, -0.5f, 0};
  Vector3 swingSpeedDefult{-0.3f, -0.5f, 0};
  Vector3 exitForce{0};
  float exitGravity = 0;
  bool useNewAnimation = false;
  bool swingFinished = false;
  engine::AnimationCurve spinCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // The carry planned at the last take-over (degrees round the bar, seconds).
  float carryAngle = 0, carryTime = 0;

  bool StartSwing(Swing* swing);
  void ExitSwing();
  Vector3 GetExitForce() const { return exitForce; }
  Vector3 GetSwingJumpForce() const { return exitForce; }
  void StopControl() override;
  static float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }
  // The runner's angle round the bar, in the sense the carry turns its offset: 0 where the
  // runner sits at the bar plus the spin offset, increasing anticlockwise, in [0, 360).
  static float AngleAround(Vector3 bar, Vector3 runner, Vector3 offset);

 private:
  engine::Routine SpinRight();
  engine::Routine Spin();
  engine::Routine RightSwingLoop();
  void UpdatePosition(float angle, const Swing& swing, float direction = 1);
  engine::Ref<Swing> swing_;
};

}  // namespace race
