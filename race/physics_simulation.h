#pragma once
// Course-authoring tool: traces the path a runner takes from a jump, a double
// jump, a wall climb, a trampoline, a slide, a pole, a rope or a swing, so that
// platforms can be placed where runners land. It moves a real test runner in
// the open level: automatic physics stepping is switched off and the world is
// stepped by hand, with the runner's own forces applied through the twins
// below (they take the step as an argument and start no routines). No race
// uses it; the course tests use it to prove every authored jump lands.
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/physics3d/physics_types.h"
#include "race/race_types.h"

namespace engine {
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace race {

class Controller;
class Trampoline;
class SlidePlatform;
class PolePlatform;
class Rope;
class Swing;

// The test runner: forwards to its Controller, or reads it.
class CollisionCheck final : public engine::Component {
 public:
  engine::Ref<Controller> control;
  engine::Ref<engine::CapsuleCollider> coll;
  engine::Ref<engine::Rigidbody> rigid;
  std::vector<engine::Ref<engine::Collider>> usedCollisions;
  int groundLayerMask = 0;

  void Awake() override;
  void Start() override { Awake(); }

  void UpdatePlayerState();
  void CheckCollisions();
  // The ground point below raised by half the capsule, or the origin when there is none.
  Vector3 GroundPosition() const;
  bool CheckMoveSpeed() const;
  void ResetColliders() { usedCollisions.clear(); }
  float GetHalfPlayerHeight() const;
  void NormalJump();
  void DoubleJump();
  void TrampolineJump(Vector3 direction);
  void SwingJump(Vector3 force);
  void SetDefultSpeed();
  void UpdatePhysics(float timeStep);
  void ResetRigid();
  void ResetVelocity();
  engine::Rigidbody* GetRigid() const { return rigid.get(); }
  PlayerState GetPlayerState() const;
  void SetPlayerState(PlayerState state);
  float PlayerSpeedMultiplier() const;
  void SetPlayerPosition(Vector3 point);
  bool PlayerOnWall() const;
  void ChanceDirection();
  void SetDirection(Vector3 direction);
  void DisableMoveForce(float gravity);
  void DisableMoveForce();
  void AddForce(Vector3 force, engine::ForceMode mode);
  void UpdateSpeedMultiplier(float factor);

  // The simulated clock: the runner's time rules (0.2 s after a jump, wall-slide growth)
  // read it, since the frame clock does not move while the world is stepped by hand.
  float simulatedNow = 0;

 private:
  void SimulateJump(float power);
  float Gravity() const;
};

class PhysicsSimulation final : public engine::Component {
 public:
  enum class Direction { right = 0, left = 1 };
  static constexpr int kMaxSteps = 1200;

  Direction startDirection = Direction::right;
  engine::Ref<CollisionCheck> testPlayer;
  bool updatePlayerPosition = false;
  Vector3 startPosition{0};
  PlayerState startState = PlayerState::OnGround;
  bool doubleJumpEnable = false;
  float doubleJumpRange = 0.5f;
  std::vector<Vector3> movePoints;

  // The registered simulator, or the first one found in the open scenes.
  static PhysicsSimulation* Instance();
  void Awake() override;
  void OnDestroy() override;

  void JumpSimulation();
  void JumpAndClimbSimulation();
  void DoubleJump();
  void ClimbWall();
  void SnapGround();
  void ResetPlayer();

  std::vector<Vector3> TrampolineSimulation(Vector3 groundPosition, const Trampoline& trampoline);
  std::vector<Vector3> SliderSimulation(Vector3 groundPosition, const SlidePlatform& slide);
  std::vector<Vector3> PoleSimulation(Vector3 jumpPosition, const PolePlatform& pole);
  std::vector<Vector3> RopeSimulation(Vector3 jumpPosition, const Rope& rope);
  std::vector<Vector3> SwingSimulation(Vector3 jumpPosition, const Swing& swing);

  // The point at `range` of the path's length, or the origin when it lies past the end.
  static Vector3 PathPoint(const std::vector<Vector3>& points, float range);
  // How many steps the last simulation made, and whether its stop rule ended it.
  int lastSteps = 0;
  bool lastStopped = false;

 private:
  // The shared loop: record, step by hand, detect, apply the runner's forces.
  template <class Stop>
  void Run(const char* kind, Stop stop, bool climb = false);
  bool Begin();
  void Prepare(Vector3 runDirection, bool remember);
  bool restoreKinematic_ = false;
  static Vector3 SideOf(Vector3 v) { return v.x >= 0 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0); }
  Vector3 StartSide() const { return startDirection == Direction::right ? Vector3(1, 0, 0) : Vector3(-1, 0, 0); }
  std::vector<Vector3> Exited(Vector3 jumpPosition, Vector3 exitForce, bool disabledXVelocity, const char* kind);
};

}  // namespace race
