#pragma once
// The hanging rope: a chain of jointed segments built when the level starts,
// swinging under the world's gravity for the whole race. A runner that
// touches a segment holds on and climbs it, once a frame after the frame is
// drawn, while the rope swings; an exit trigger near the top or a jump lets go.
#include <vector>

#include "engine/object/component.h"
#include "engine/routine/routine.h"
#include "race/attached_controls.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace race {

class RunS2RopeSpawn;

// On the rope template and on every segment built from it.
class Rope final : public PlatformBase {
 public:
  static constexpr float kPushForce = 500;     // a runner's grab pushes the segment this hard
  static constexpr float kPushMaxSpeed = 1.5f;  // a faster segment is not pushed
  Vector3 exitForce{6, 10, 0};
  engine::Ref<Rope> parentRope;  // for a segment: the template it was made from
  float ropeMultiplier = 1;
  engine::Ref<RunS2RopeSpawn> RopeManager;
  engine::Ref<engine::Rigidbody> rigid;
  float jumpRange = 0.5f;
  std::vector<Vector3> jumpPath;

  void Awake() override;
  float GetRopeSpeedMultiplier() const { return ropeMultiplier; }
  Vector3 GetExitForce() const { return exitForce; }
  void SetExitForce(Vector3 force) { exitForce = force; }
  Rope* GetParentRope() const { return parentRope.get(); }
  void SetParentRope(Rope* rope) { parentRope = rope; }
  // The segment of this rope nearest the runner, or null when the rope has none.
  Rope* GetClosestRope(const Controller& player);
  // Pushes the segment along `direction` unless it already moves faster than kPushMaxSpeed.
  void AddForce(Vector3 direction);
  Vector3 GetJumpPosition();
  // Course authoring: the tracer's path off the rope from its jump position.
  void CalculateJumpPath();
  void ResetPath() { jumpPath.clear(); }
};

class RopeExit final : public engine::Component {};

// On the rope's root object: builds the segments on the level's first frame.
class RunS2RopeSpawn final : public engine::Component {
 public:
  float ropeDistance = 0;
  engine::Ref<engine::Transform> ropeFinishPosition;  // where the lower end points
  engine::Ref<engine::GameObject> ropeTemplate;       // one segment: body, joint, collider, renderer
  std::vector<engine::Ref<engine::Rigidbody>> rigids;  // the segments, top first
  Vector3 startPosition{0};                           // local position of the top segment
  engine::Ref<Rope> rope;

  void Start() override;
  void Spawn();
  Vector3 GetStartPosition() const;
  Vector3 GetFinishPosition() const;
  Rope* GetClosestRopePart(Vector3 point) const;

  // ⌊distance / segment scale⌋ + 1 segments, spaced two scales apart.
  static int SegmentCount(float distance, float segmentScale);
  // The first segment whose drag is lowered (by 0.1 × its index) on a rope of k segments.
  static int DragStartIndex(int k);

 private:
  Vector3 LocalStart() const;
};

class RopeControl final : public AttachedControl {
 public:
  static constexpr float kSnapX = 0.3f;  // the hands hold this far beside the segment
  float speedMultiplier = 1;
  Vector3 exitDirection{1, 0, 0};
  Vector3 exitForce{0};
  bool moveForceState = false;
  engine::Ref<Rope> activeRope;
  Vector3 ropeOffset{0.3f, 0, 0};  // the hands' x and z offset from the segment (runner template)
  // The climbing speed factor in effect: starts at a fifth of the rope's and approaches it.
  float climbFactor = 0;

  bool StartRope(Rope* rope);
  void ExitRope();
  void UpdateActiveRope(Rope* rope) { activeRope = rope; }
  void StopControl() override;

 private:
  engine::Routine Climb();
};

}  // namespace race
