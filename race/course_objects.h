#pragma once
// The simple course objects, whose whole effect lies in a runner's collision
// dispatch, and the course's small decorative and authoring components.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "race/race_types.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class Transform;
}  // namespace engine

namespace race {

class Controller;

// Base of every platform that takes a runner over or throws it.
class PlatformBase : public engine::Component {
 public:
  bool disabledXVelocity = false;
  // The run direction a runner gets when it leaves the platform (world axes).
  Vector3 exitDirection{1, 0, 0};
  Vector3 GetExitDirection() const { return exitDirection; }
};

class LevelFinish final : public engine::Component {
 public:
  bool isTeleportFinish = false;
  engine::Ref<engine::Transform> teleportPosition;
  Vector3 teleportDirection{1, 0, 0};
  Vector3 finishDirection{1, 0, 0};
  Vector3 GetFinishDirection() const { return finishDirection; }
  Vector3 GetTeleportPosition() const;
  bool IsTeleportFinish() const { return isTeleportFinish; }
  Vector3 GetTeleportDirection() const { return teleportDirection; }
};

class DirectionCheck final : public engine::Component {
 public:
  Vector3 MoveDirection{1, 0, 0};
};

class Teleport final : public engine::Component {
 public:
  engine::Ref<engine::Transform> teleportPosition;
  Vector3 exitDirection{1, 0, 0};
  void TeleportPlayer(Controller& player) const;
};

class BreakForce final : public engine::Component {
 public:
  float breakPower = 0;
  Vector3 breakDirection{0};
  Vector3 GetBreakDirection() const { return breakDirection * breakPower; }
};

class ForceArea final : public engine::Component {
 public:
  bool disableWallDirection = false;
  float speedMultiplier = 1;
  float jumpMultiplier = 1;
  void ApplyAreaForce(Controller& player) const;
};

class SpeedArea final : public engine::Component {
 public:
  float speedMultiplier = 1;
  float GetSpeedMultiplier() const { return speedMultiplier; }
};

class FlipPlatform final : public engine::Component {
 public:
  float speedMultiplier = 1;  // must not be 0: leaving divides by it
  float GetSpeedMultipler() const { return speedMultiplier; }
};

class Ramp final : public PlatformBase {
 public:
  Vector3 rampDirection{0};
  float speedMultiplier = 1;
  void Awake() override;
  Vector3 GetRampDirection() const { return rampDirection; }
  float GetSpeedMultiplier() const { return speedMultiplier; }
  // (±1, |tan angle|, 0) for a rotation of `zDegrees` about z.
  static Vector3 DirectionForAngle(float zDegrees);
};

class Trampoline final : public PlatformBase {
 public:
  int jumpPower = 0;
  Vector3 jumpDirection{0, 1, 0};
  std::vector<std::vector<Vector3>> paths;
  Vector3 GetJumpDirection() const { return jumpDirection * static_cast<float>(jumpPower); }
  Vector3 GetMoveDirection() const { return jumpDirection.x >= 0 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0); }
  // Course authoring: the tracer's paths from the top's centre and its two edges.
  void CalculatePaths();
  void ResetPath() { paths.clear(); }
};

class SlidePlatform final : public PlatformBase {
 public:
  float slideSpeedPower = 1;
  bool useDistancePower = false;
  float distancePower = 1;
  float enterRange = 0.5f;
  engine::Ref<engine::Transform> distanceStartTransform, distanceFinishTransform;
  std::vector<Vector3> jumpPath;
  bool simulationEnabled = false;
  // The speed factor for a runner entering at `position`.
  float GetSlidePower(Vector3 position) const;
  // Course authoring: where a runner comes onto the slide (zero, and simulationEnabled
  // false, when the two distance points are missing or no slide lies below), and the
  // tracer's path from there.
  Vector3 GetEnterPosition();
  void CalculateJumpPath();
  void ResetPath() { jumpPath.clear(); }
};

enum class ArrowDirection { cc0 = 0, cc45, cc90, cc135, cc180, cc225, cc270, cc315 };

class DirectionArrow final : public engine::Component {
 public:
  ArrowDirection direction = ArrowDirection::cc0;
  engine::Ref<engine::SpriteRenderer> renderer;
  void SetArrowSprite(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
};

class DirectionArrowManager final : public engine::Component {
 public:
  std::vector<engine::Ref<DirectionArrow>> arrows;
  void Start() override;
};

// Turns per frame, not per second.
class ItemRotation final : public engine::Component {
 public:
  Vector3 direction{0};
  void LateUpdate() override;
};

class RayRotation final : public engine::Component {
 public:
  float speed = 1;
  void Update() override;
};

class SkyView final : public engine::Component {};

class DistanceHelper final : public engine::Component {
 public:
  engine::Ref<engine::Transform> startPosition, finishPosition;
  float speedMultiplier = 1;
  // Seconds a runner at the base speed of 9.5 units a second needs (logged).
  float CalculateMoveTime() const;
};

}  // namespace race
