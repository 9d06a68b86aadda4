#pragma once
// The kit's character controller: one component that walks, runs, crouches,
// slides on steep ground, jumps in combos and double-jumps, climbs tagged
// surfaces, attacks, rides moving platforms and can be held to a side-scrolling
// plane or turned with a first-person camera. It moves either the object's
// capsule mover or, without an enabled one, its rigid body.
//
// Its counters advance by fixed amounts per call (0.02 a frame or a physics
// step, 1 a step for the contact counters), so their limits count calls, not
// seconds. The topic operations are public so that tests can drive one rule
// at a time against a table of cast answers; no other code calls them.

#include <memory>
#include <string>
#include <vector>

#include "character_kit/drawing_copies.h"
#include "character_kit/kit_input.h"
#include "character_kit/kit_probes.h"
#include "character_kit/kit_settings.h"
#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/physics3d/character_controller.h"
#include "engine/physics3d/rigidbody.h"

namespace character_kit {

// A detector line for inspection: the scene decides where it goes.
struct DetectorLine {
  engine::Vector3 from{0}, to{0};
  engine::Color color;
};
using DetectorLineSink = std::function<void(const DetectorLine&)>;

// An angle brought into (-360, 360) once, then clamped to [min, max].
float ClampAngle(float angle, float min, float max);
// The swimmer's yaw under one side-scrolling lock, by facing and the two rotation flags.
float SideScrollSwimYaw(bool xLock, float facing, bool rotateInwards, bool flipAxisRotation);

// The yaw a side-scrolling lock turns the body to (x lock or z lock, facing +1 or not).
float SideScrollYaw(bool xLock, float facing, bool flipAxisRotation, bool rotateInwards);

// The playback speed of climbing at `climbSpeed` with bursts of `burstLength`.
float ClimbPlaybackSpeed(float climbSpeed, float burstLength);

// The 17 grounded probes from `feet` + `height` down to `feet` + `down`, in casting order.
std::vector<std::pair<engine::Vector3, engine::Vector3>> GroundDetectorSegments(
    const engine::Vector3& feet, const engine::Vector3& height, const engine::Vector3& down,
    const engine::Vector3& f, const engine::Vector3& r, float radius);

class RunS2PlayerController : public engine::Component,
                              public engine::IControllerColliderHitHandler,
                              public ClimbingDrawingCopies {
 public:
  using Grounded = character_kit::Grounded;
  using Movement = character_kit::Movement;
  using Jumping = character_kit::Jumping;
  using WallJumping = character_kit::WallJumping;
  using Attacking = character_kit::Attacking;
  using Climbing = character_kit::Climbing;
  using Swimming = character_kit::Swimming;
  using MovingPlatforms = character_kit::MovingPlatforms;

  RunS2PlayerController();
  ~RunS2PlayerController() override;

  // ---- settings (the scene overrides them) ----
  engine::Ref<engine::Transform> playerCamera;
  float gravity = 20;
  float slopeLimit = 25;
  Grounded grounded;
  Movement movement;
  Jumping jumping;
  WallJumping wallJumping;
  Attacking attacking;
  // Held by value: an entry is always a whole record. Empty means no climbing.
  std::vector<Climbing> climbing{Climbing{}};
  Swimming swimming;
  MovingPlatforms movingPlatforms;
  int collisionLayers = kDefaultCollisionLayers;
  int noWaterCollisionLayers = kDefaultCollisionLayers & ~(1 << kWaterLayer);

  // Where the casts go; the physics world unless a test installs a table.
  void SetProbes(std::shared_ptr<KitProbes> probes) { probes_ = std::move(probes); }
  KitProbes& probes() { return *probes_; }
  KitInput& input() { return input_; }
  // "Jump" and the attack button went down since the last physics step.
  bool JumpDownForStep() const { return jumpDownForStep_ || input_.ButtonDown("Jump"); }
  bool AttackDownForStep() const { return attackDownForStep_ || input_.ButtonDown(attacking.attackInputButton); }
  // Receives the detector lines drawn when their show flags are on.
  DetectorLineSink detectorLineSink;

  // Turns the component off and on again (the disable and enable resets).
  void StartUp();

  // ---- engine calls ----
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerStay(engine::Collider& other) override;

  // ---- the frame and the step, in parts ----
  void BodyChoice();
  void RefreshActiveCopies();
  void JumpHandling();  // the per-frame jump section
  void CrouchToggle();
  void PhysicsStep();
  // One contact: the point and normal part, then (once per contact) the object part.
  void ContactPoint(const engine::Vector3& point, const engine::Vector3& normal);
  void ContactObject(engine::GameObject& object);

  // ---- grounding and slopes ----
  void DetermineGroundedState();
  void GettingGroundAndSlopeAngles();
  void CheckIfInBetweenSlopes();
  void SlopeSliding();
  void PreventBouncing();
  bool SlideCondition() const;
  // The rigid body's ground check; the gap of the body above `ground` stands in
  // for its world height (see GroundGap).
  bool RigidGroundCheck(const ProbeHit& ground, int recentSteps) const;
  // How far the collider's bottom floats above the ground point (0 without ground).
  float GroundGap(const ProbeHit& ground) const;

  // ---- ground movement and the final move ----
  void ChangeColliderHeightForCrouch();
  void GettingRotationDirection();
  void CheckRBForUseGravity();
  void RotatePlayer();
  void SettingPlayerSpeed();
  void GettingMovementDirection();
  void ApplyGravity();
  void MovePlayer();
  bool HeadRoomClear();

  // ---- jumps ----
  void Jump();
  void DoubleJump();

  // ---- views and platforms ----
  void FirstPersonAfterFrame();
  void SwitchingToFirstPersonMode();
  void LockAxisForSideScrolling();
  void MovingPlatformParenting();
  void AttachToPlatform(engine::Transform& platform);
  void PlatformRelease();

  // ---- attacks ----
  void Attacks();
  void Attack();
  void CrouchAttack();
  bool AttackWaitOver(int state) const;
  void PlayAttack();

  // ---- wall jumps and rigid-body wall contact ----
  void WallJumpBookkeeping();
  void CheckIfWallJumpIsPossible();
  void DirectionOfWallJump();
  void PerformWallJump();
  void CheckForWallRigidbody();
  void KeepRigidbodyFromStickingToWall();

  // ---- climbing ----
  void GettingClimbingValues();
  void SetClimbingVariables();
  void AvoidSlidingWhileClimbing();
  void AvoidFallingWhileClimbing();
  void CheckIfPlayerCanClimb();
  void ClimbingWall();
  void JumpOffOfClimb();
  void ClimbableObjectEdgeDetection();
  void PullingUpClimbableObject();
  // Ends a pull-up that cannot finish, with the character still on the surface.
  void GiveUpPullUp();
  void AnimatingClimbing();
  void WallScriptEnablingDisabling();
  void CheckIfStuck();
  void PushOffWall();
  void SnapToCenter();
  void WallClimbingRotation();
  void TurnToGrabLadder();
  void CheckClimbableEdges();
  // Moves the body by `velocity` over one step: the mover if enabled, else the rigid body.
  void MoveBodyBy(const engine::Vector3& velocity);
  void MoveBodyDisplacement(const engine::Vector3& displacement);
  // Every release ends here: no drift is left over from an earlier climb.
  void ReleaseClimb();
  // Lets go of the surface with the push-off (letting go at the floor, the drop-off at the bottom).
  void LetGoOfSurface();
  // Starts the next probe search with the next record, unless a test flag holds the record in force.
  void AdvanceClimbingRecord();
  void HoldClimbingHeight();
  bool AxisLocked() const;
  void SideScrollFacingWhileClimbing();
  void ColliderReferencePoints();
  // Enables or disables the named components of this object; false when a name matched none.
  bool SwitchScripts(const std::vector<std::string>* names, bool on);
  // Switches the two lists once when `active` starts and back once when it ends, reporting
  // names that match no component on the way in (`when` is "on grab" or "on enter").
  void SwitchScriptSets(bool active, const std::vector<std::string>* toDisable,
                        const std::vector<std::string>* toEnable, bool& finished, bool& switching, bool& warning,
                        const char* when);
  bool SeesSurface(const engine::Vector3& from, const engine::Vector3& to);
  // The walking-off probe families: edge (edge check) or search, to the left (-1) or right (+1).
  bool LedgeFamily(bool edgeCheck, float side);
  bool FaceBelowFamily(float forwardStart);
  void AttachAfterTurn();

  void WallJump();  // no caller in the kit: offered for scene code that wants a plain wall jump
  enum class WallFanKind { Middle, Left, Right, Back };
  enum class FanSearch { AllSteep, FirstSteep, FirstHit };
  // Casts one wall probe fan; AllSteep reports in `allSteep` and returns the last hit.
  ProbeHit WallFan(WallFanKind kind, FanSearch search, bool& allSteep);
  static float Steepness(const engine::Vector3& normal);
  // Without any climbing record there is no climbable tag: an untagged wall is not one.
  bool IsClimbableTag(const std::string& tag) const { return !climbing.empty() && tag == climbableTag2; }
  void StandUpright();

  // ---- swimming ----
  void Swim();
  void Swim1();
  void Swim2();
  void Swim3();
  void Swim4();
  void Swim5();
  void Swim6();
  void Swim7();
  void Swim8();
  void Swim9();
  void EnterWater();
  void LeaveWater();
  void WalkOutOfWater();
  void CheckForCharacterController();
  void SwimScriptEnablingDisabling();
  // A vertical line cast at the body's x and z between two heights, against collisionLayers.
  ProbeHit Vertical(float fromHeight, float toHeight);
  static bool FindsWater(const ProbeHit& h);
  bool AtJumpOutPose() const;
  engine::Vector3 ClipSwimMotion(const engine::Vector3& motion);

  // ---- detector drawing ----
  void DrawWallJumpDetectors();
  void DrawGroundDetectors();
  void DrawClimbingDetectors();

  // ---- body ----
  engine::CharacterController* characterController = nullptr;
  engine::Rigidbody* rigidBody = nullptr;
  engine::Animator* animator = nullptr;
  bool playerUsesCC = false;
  bool rbUsesGravity = false;
  bool canChangeRbGravity = false;

  // ---- active copies ----
  engine::Vector3 maxGroundedHeight2{0};
  float maxGroundedRadius2 = 0;
  float maxGroundedDistance2 = 0;
  engine::Vector3 maxGroundedDistanceDown{0};
  float forwardSpeed2 = 0, sideSpeed2 = 0, backSpeed2 = 0, acceleration2 = 0, slopeSlideSpeed2 = 0;
  float midAirMovementSpeedMultiple2 = 0;
  std::vector<float> jumpsToPerform;
  float timeLimitBetweenJumps2 = 0;
  engine::PrefabPtr jumpLandingEffect2, doubleJumpEffect2;
  bool allowDoubleJump2 = false, doubleJumpPerformableIfInMidAirInGeneral2 = false;
  float doubleJumpHeight2 = 0, maxFallingSpeed2 = 0;
  float comboTimeLimitGround = 0, comboTimeLimitAir = 0;
  bool rememberAttackButtonPressesGround = false, rememberAttackButtonPressesAir = false;
  bool allowMovingPlatformSupport = false;
  std::string movingPlatformTag;
  engine::Vector3 pos{0};  // the feet point

  // ---- shared working state ----
  engine::Vector3 moveDirection{0};
  float moveSpeed = 0;
  int noCollisionTimer = 0;
  ProbeHit hit, frontHit, backHit;

  // contacts
  engine::Vector3 contactPoint{0};
  float collisionSlopeAngle = 0;
  float slidingAngle = 0;
  engine::Vector3 slidingVector{0};
  bool collidingWithWall = false;
  engine::Vector3 colliderBottom{0};

  // grounding
  bool angHit = false;
  float raycastSlopeAngle = 0;
  bool slidePossible = false;
  bool uphill = false;
  bool inBetweenSlidableSurfaces = false;
  bool sliding = false;
  float slideSpeed = 6;
  engine::Vector3 slideMovement{0};
  bool jumpPossible = false;

  // jumps
  bool jumpPressed = false;
  float jumpPressedTimer = 0;
  bool jumpEnabled = false;
  bool doubleJumpPossible = true;
  bool jumpPerformed = false;
  float jumpPerformedTime = 0;
  float jumpTimer = 0;
  int currentJumpNumber = 0;
  int totalJumpNumber = 0;
  bool inMidAirFromJump = false;
  bool headHit = false;
  float yPos = 0, yVel = 0;
  bool onWallLastUpdate = false;
  float outOfWaterTimer = 5;

  // walls and climbing (the flags other rules read)
  bool currentlyOnWall = false;
  bool inMidAirFromWallJump = false;
  bool currentlyClimbingWall = false;
  bool turnBack = false;
  bool back2 = false;
  bool pullingUp = false;
  bool touchingWall = false, pushingThroughWall = false, inCorner = false, colliderInWall = false;
  bool middleWallJumpable = false, leftWallJumpable = false, rightWallJumpable = false;
  bool middleTouchingWall = false, leftTouchingWall = false, rightTouchingWall = false;
  bool jumpedOffWallForWallJump = false, turningToWall = false, wallBackHit = false, onWallAnimation = false;
  engine::Vector3 wallNormal{0}, wallHitPoint{0};
  float angleBetweenPlayerAndWall = 0, wallJumpTimer = 0, slideDownSpeed2 = 0, distFromWall = 0, firstDistFromWall = 0;
  engine::Vector3 wallJumpDirection{0}, originalWallJumpDirection{0};
  float forwardDir = 0, rightDir = 0, originalForwardDir = 0, originalRightDir = 0;
  engine::Vector3 spaceOnWallNeededToWallJumpUpAmount2{0}, spaceBelowNeededToWallJump2{0};
  float spaceOnWallNeededToWallJumpHeight2 = 0, spaceOnWallNeededToWallJumpLength2 = 0,
        spaceOnWallNeededToWallJumpWidth2 = 0;
  engine::Vector3 colliderLeft{0}, colliderRight{0}, colliderBack{0}, colliderFront{0};
  engine::Vector3 colliderLeftLonger{0}, colliderRightLonger{0}, colliderLeftLonger2{0}, colliderRightLonger2{0};
  engine::Vector3 colliderBackLonger{0}, colliderFrontLonger{0}, colliderFrontLonger2{0}, colliderTop{0};

  // crouch
  bool canCrouch = false;
  bool crouching = false;
  bool crouchCancelsAttack = false;
  bool finishedCrouching = false;
  bool canCrouchToAction = true;
  bool colliderAdjusted = false;
  float standingCenterY = 0, standingHeight = 0;
  engine::Vector3 feetPosition{0}, headPosition{0};
  float oldYPos = 0;
  float feetPositionNew = 0, headPositionNew = 0;

  // ground movement
  engine::Vector3 directionVector{0};
  float h = 0, v = 0;
  float runSpeedMultiplier = 1;
  float accelerationRate = 0;
  float deceleration = 1;
  float decelerationRate = 0;
  float moveSpeedAndFriction = 0;
  float airSpeed = 0;
  float bodyRotation = 0;
  float horizontalValue = 1;
  float swimHorizontalValue = 1;
  float rotationSpeed2 = 0;
  float updateFrame = 2;

  // views and platforms
  bool firstPersonButtonPressed = false;
  bool firstPersonStart = false;
  bool inFirstPersonMode = false;
  bool enabledLastUpdate = false;
  engine::Ref<engine::GameObject> emptyObject;
  engine::Ref<engine::Transform> emptyObjectParent;
  engine::Ref<engine::Transform> oldParent;
  // The player's parent before it first boarded, given back on release.
  engine::Ref<engine::Transform> parentBeforeBoarding;
  bool boarded = false;
  int noCollisionWithPlatformTimer = 0;

  // attacks
  int attackState = 0;
  int totalAttackNumber = 0;
  int currentAttackNumber = 0;
  int attackPressesRemembered = 0;
  bool attackPressed = false;
  float attackPressedTimer = 0;
  bool attackButtonPressed = false;
  bool canAttack = false;
  float attackTimer = 0;
  float waitingBetweenAttacksTimerGround = 0, waitingBetweenAttacksTimerAir = 0;
  bool attackedInMidAir = false;
  bool attackFinished = false, attackFinishedLastUpdate = false;

  // swimming (the flags the frame reads)
  bool inWater = false;
  bool submergedEnough = false;
  engine::Vector3 swimDirection{0};
  float swimmingMovementSpeed = 0;
  bool swimmingMovementTransferred = true;
  int noCollisionWithWaterTimer = 5;
  int noCollisionWithWaterSplashTimer = 5;
  bool collidingWithWater = false;
  int ranThroughUpdateCount = 0;
  float yRotMinLimit = 0, yRotMaxLimit = 0;
  float currentHeadPosition = 0, currentFeetPosition = 0;
  float xDeg = 0, yDeg = 0, xDeg2 = 0;
  bool submergedOnceAlready = false;
  bool notInWaterCollider = true;
  bool groundedAfterSwimming = false;
  float inWaterTimer = 5;
  engine::Vector3 boundMin1{0}, boundMax1{0}, boundMin2{0}, boundMax2{0};
  float rbHeadPositionOriginal = 0, rbFeetPositionOriginal = 0;
  float rbHeadPositionInWater = 0, rbFeetPositionInWater = 0, rbHeadPositionInWater2 = 0, rbFeetPositionInWater2 = 0;
  engine::Vector3 colliderBottom2{0}, colliderTop2{0}, colliderLeft2{0}, colliderRight2{0};
  bool canChangeCC = false;
  engine::Ref<engine::Component> addedSwimCollider;
  bool currentlyEnablingAndDisablingSwimScripts = false, swimScriptWarning = false, swimScriptsFinished = false;
  bool heldSwimButtonOnEnter = false;
  float horizontalRotValue = 0, verticalRotValue = 0, cameraYDeg = 0, cameraYDeg2 = 0, rotDiff = 0;
  float hAxis = 0, vAxis = 0, hAxis2 = 0, vAxis2 = 0;
  bool hPositive = true, vPositive = true;
  bool axisNotPushedLeftOrRight = false;
  engine::Quaternion swimRotation = engine::IdentityQuaternion();
  bool canJumpOut = false, canPressSwimButton = false, swimButtonPressed = false;
  bool reachedTopOfWater = false, atJumpHeight = false, stillAtTop = false;
  bool lastSurfaceFound = false;
  float inWaterPosY = 0;
  float swimState = 0;
  bool donePulling = false, justSwitchedToSwimming = false;
  engine::Vector3 lastPosBeforeCollision{0}, lastRotBeforeCollision{0};
  float jumpInHeight2 = 0, jumpOutHeight2 = 0;

  // climbing state read by the frame and the contacts
  bool wallIsClimbable = false;
  float jumpedOffClimbableObjectTimer = 1;
  float snapTimer = 1;
  bool snappingToCenter = false;
  engine::Vector3 climbDirection{0};
  std::string climbableTag2;
  bool snapToCenterOfObject2 = false;

  // climbing: the record in force and its active copies
  int i = 0;
  int tagNum = 0;
  bool firstTest = false, secondTest = false, thirdTest = false, fourthTest = false, fifthTest = false;
  engine::Vector3 climbingSurfaceDetectorsUpAmount2{0};
  float climbingSurfaceDetectorsHeight2 = 0, climbingSurfaceDetectorsLength2 = 0;
  float distanceToPushOffAfterLettingGo2 = 0, rotationToClimbableObjectSpeed2 = 0;
  bool climbHorizontally2 = false, climbVertically2 = false;
  float climbMovementSpeed2 = 0, climbRotationSpeed2 = 0;
  bool moveInBursts = false;
  float burstLength = 1;
  bool stayUpright2 = false;
  engine::Vector3 bottomNoSurfaceDetectorHeight2{0}, topNoSurfaceDetectorHeight2{0};
  engine::Vector3 topAndBottomNoSurfaceDetectorsWidth2{0};
  float sideNoSurfaceDetectorsHeight2 = 0;
  engine::Vector3 sideNoSurfaceDetectorsWidth2{0};
  float sideNoSurfaceDetectorsWidthTurnBack2 = 0;
  bool stopAtSides2 = false, dropOffAtBottom2 = false, dropOffAtFloor2 = false, pullUpAtTop2 = false;
  float pullUpSpeed = 0;
  engine::Vector3 pullUpLocationForward2{0};
  bool pushAgainstWallIfPlayerIsStuck2 = false;
  bool allowGrabbingOnAfterWalkingOffLedge2 = false;
  engine::Vector3 spaceInFrontNeededToGrabBackOn2{0};
  engine::Vector3 firstSideLedgeDetectorsHeight2{0}, secondSideLedgeDetectorsHeight2{0}, thirdSideLedgeDetectorsHeight2{0};
  engine::Vector3 sideLedgeDetectorsWidth2{0}, sideLedgeDetectorsLength2{0};
  engine::Vector3 spaceBelowNeededToGrabBackOnHeight2{0}, spaceBelowNeededToGrabBackOnForward2{0};
  const std::vector<std::string>* wallScriptsToEnableOnGrab = nullptr;
  const std::vector<std::string>* wallScriptsToDisableOnGrab = nullptr;

  // climbing: detection, movement, hold, stuck, release, pull-up
  bool wallInFront = false;
  bool finishedRotatingToWall = false;
  engine::Quaternion rotationNormal = engine::IdentityQuaternion();
  float rotationState = 0;
  engine::Vector3 centerPoint{0};
  float climbingMovement = 0;
  bool beginClimbBurst = false, switchedDirection = false;
  float lastAxis = 0;
  bool downCanBePressed = false, climbedUpAlready = false;
  float lastYPosOnWall = 0, climbingHeight = 0;
  bool startedClimbing = false;
  float distFromWallWhenStuck = 0, firstDistFromWallWhenStuck = 0;
  bool stuckInSamePos = false, stuckInSamePosNoCol = false;
  engine::Vector3 lastPos{0};
  engine::Quaternion lastRot2 = engine::IdentityQuaternion();
  engine::Vector3 jumpedOffClimbableObjectDirection{0};
  bool pullUpLocationAcquired = false, movingToPullUpLocation = false;
  float pullingUpTimer = 0;
  engine::Vector3 hitPoint{0}, movementVector{0};
  // A pull-up that could not rise, or that "Vertical" below 0 called off, leaves the
  // character climbing; the next one waits until "Vertical" has been let go.
  bool pullUpRefused = false;
  int pullUpStalledSteps = 0;
  float lastPullUpHeight = 0;
  static constexpr int kPullUpStallSteps = 5;
  bool hasNotMovedOnWallYet = false;

  // climbable edges
  engine::Vector3 colCenter{0}, colTop{0};
  bool aboveTop = false;
  bool reachedTopPoint = false, reachedBottomPoint = false, reachedRightPoint = false, reachedLeftPoint = false;

  // surface alignment
  engine::Quaternion lastRot3 = engine::IdentityQuaternion();
  bool axisChanged = false;
  float horizontalAxis = 0;

  // ladder turn-back
  float turnBackTimer = 0;
  bool turnBackMiddle = true, turnBackLeft = false, turnBackRight = false;
  engine::Quaternion backRotation = engine::IdentityQuaternion(), normalRotation = engine::IdentityQuaternion();
  engine::Vector3 turnBackPoint{0};
  float playerPosY = 0;
  engine::Vector3 playerPosXZ{0};

  // climbing animation and script switching
  float arm = 0;
  float horizontalClimbSpeed = 0, verticalClimbSpeed = 0;
  bool animatePullingUp = false;
  engine::Ref<engine::Component> wallScriptToEnable, wallScriptToDisable;
  bool currentlyEnablingAndDisablingWallScripts = false;
  bool wallScriptWarning = false;
  bool onWallScriptsFinished = false;

  // The effects created, newest last (the kit never destroys them).
  int effectsSpawned = 0;

 private:
  bool AnimatorReady() const;
  void CrossFade(std::string_view state, float duration, int layer = -1, float offset = 0);
  void SpawnEffect(const engine::PrefabPtr& effect, const engine::Vector3& at);
  bool MoverInUse() const;
  engine::Vector3 Up() const;
  engine::Vector3 Forward() const;
  engine::Vector3 Right() const;
  engine::Vector3 Position() const;
  void DrawLine(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& c);
  float CameraYaw() const;
  bool CameraParentIsBody() const;
  void Disable();
  void Enable();

  std::shared_ptr<KitProbes> probes_;
  KitInput input_;
  // Presses seen by a frame, kept for the next physics step: a frame may run
  // no step at all, and a press read only inside the step would then be lost.
  bool jumpDownForStep_ = false;
  bool attackDownForStep_ = false;
  bool firstFrameDone_ = false;
};

}  // namespace character_kit
