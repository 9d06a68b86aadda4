// The fixed order of work: the first frame, every frame, after every frame
// and every physics step, the contacts, and the disable and enable resets.

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

RunS2PlayerController::RunS2PlayerController() : probes_(std::make_shared<PhysicsProbes>()) {}
RunS2PlayerController::~RunS2PlayerController() = default;

Vector3 RunS2PlayerController::Position() const { return transform().position(); }
Vector3 RunS2PlayerController::Up() const { return transform().up(); }
Vector3 RunS2PlayerController::Forward() const { return transform().forward(); }
Vector3 RunS2PlayerController::Right() const { return transform().right(); }

// The pointer alone is not enough: BodyChoice can leave a mover in place that has since been
// disabled.
bool RunS2PlayerController::MoverInUse() const { return characterController && characterController->enabled(); }

bool RunS2PlayerController::AnimatorReady() const {
  return animator && animator->runtimeAnimatorController() != nullptr;
}

// A missing animator, controller or state makes this a no-op, so callers need no checks of their
// own.
void RunS2PlayerController::CrossFade(std::string_view state, float duration, int layer, float offset) {
  if (!AnimatorReady() || !animator->HasState(0, state)) return;
  animator->CrossFade(state, duration, layer, offset);
}

void RunS2PlayerController::SpawnEffect(const engine::PrefabPtr& effect, const Vector3& at) {
  if (!effect) return;
  engine::GameObject& made = engine::Instantiate(effect);
  made.transform().SetPosition(at);
  ++effectsSpawned;
}

void RunS2PlayerController::DrawLine(const Vector3& a, const Vector3& b, const engine::Color& c) {
  if (detectorLineSink) detectorLineSink(DetectorLine{a, b, c});
}

float RunS2PlayerController::CameraYaw() const {
  return playerCamera ? playerCamera->eulerAngles().y : 0.0f;
}

// Only the direct parent counts; a camera nested deeper under the body gives false.
bool RunS2PlayerController::CameraParentIsBody() const {
  return playerCamera && playerCamera->parent() == &transform();
}

// An enabled character controller wins over a rigidbody, and choosing one clears the other
// pointer, so later code can branch on which is set. Update calls this each time, which lets a
// scene switch between them while running.
void RunS2PlayerController::BodyChoice() {
  auto* mover = GetComponent<engine::CharacterController>();
  if (mover && mover->enabled()) {
    characterController = mover;
    rigidBody = nullptr;
  } else if (auto* body = GetComponent<engine::Rigidbody>()) {
    rigidBody = body;
    characterController = nullptr;
  }
}

void RunS2PlayerController::StartUp() {
  Disable();
  Enable();
}

// Called from the first Update. The body must be chosen before Disable, which stops the velocity
// of the rigidbody it finds.
void RunS2PlayerController::Start() {
  BodyChoice();
  Disable();
  Enable();
  waitingBetweenAttacksTimerGround = attacking.ground.waitingBeforeAttackingAgain.waitingTime;
  waitingBetweenAttacksTimerAir = attacking.air.waitingBeforeAttackingAgain.waitingTime;
  // The kit's follow camera is not part of this build: the camera never starts
  // in mouse orbiting, so the switching start rule alone decides.
  if (movement.firstPerson.switchToFirstPersonIfInputButtonPressed &&
      movement.firstPerson.startOffInFirstPersonModeForSwitching) {
    firstPersonButtonPressed = true;
    firstPersonStart = true;
  }
  yRotMinLimit = static_cast<float>(swimming.yIdleRotationMinLimit);
  yRotMaxLimit = static_cast<float>(swimming.yIdleRotationMaxLimit);
  if (rigidBody && rigidBody->useGravity() && !currentlyOnWall && !currentlyClimbingWall && !turnBack && !back2 &&
      !inWater)
    rbUsesGravity = true;
  if (MoverInUse()) playerUsesCC = true;
  // FixedUpdate does nothing until this is set, so no physics step works with unprepared state.
  firstFrameDone_ = true;
}

// Copies the settings into working values on each Update, so changes made while running take
// effect and anything written straight to a copy here is lost at the next frame. Several copies
// carry offsets or scaling that their users rely on, so a raw setting cannot replace them.
void RunS2PlayerController::RefreshActiveCopies() {
  const Vector3 up = Up();
  maxGroundedHeight2 = up * grounded.maxGroundedHeight;
  maxGroundedRadius2 = grounded.maxGroundedRadius - 0.0075f;
  maxGroundedDistance2 = grounded.maxGroundedDistance;
  maxGroundedDistanceDown = engine::Vec3::down * grounded.maxGroundedDistance;
  forwardSpeed2 = movement.forwardSpeed;
  sideSpeed2 = movement.sideSpeed;
  backSpeed2 = movement.backSpeed;
  acceleration2 = movement.acceleration;
  slopeSlideSpeed2 = movement.slopeSlideSpeed;
  // During a wall jump the input has no effect on air movement through this factor.
  midAirMovementSpeedMultiple2 = inMidAirFromWallJump ? 0.0f : movement.midAirMovementSpeedMultiple;
  jumpsToPerform = jumping.numberAndHeightOfJumps;
  timeLimitBetweenJumps2 = jumping.timeLimitBetweenJumps;
  jumpLandingEffect2 = jumping.jumpLandingEffect;
  allowDoubleJump2 = jumping.allowDoubleJump;
  doubleJumpPerformableIfInMidAirInGeneral2 = jumping.doubleJumpPerformableIfInMidAirInGeneral;
  doubleJumpHeight2 = jumping.doubleJumpHeight;
  doubleJumpEffect2 = jumping.doubleJumpEffect;
  maxFallingSpeed2 = jumping.maxFallingSpeed;
  comboTimeLimitGround = attacking.ground.comboTimeLimit;
  comboTimeLimitAir = attacking.air.comboTimeLimit;
  rememberAttackButtonPressesGround = attacking.ground.rememberAttackButtonPresses;
  rememberAttackButtonPressesAir = attacking.air.rememberAttackButtonPresses;
  allowMovingPlatformSupport = movingPlatforms.allowMovingPlatformSupport;
  movingPlatformTag = movingPlatforms.movingPlatformTag;
  spaceOnWallNeededToWallJumpUpAmount2 = Up() * wallJumping.spaceOnWallNeededToWallJumpUpAmount;
  spaceOnWallNeededToWallJumpHeight2 = wallJumping.spaceOnWallNeededToWallJumpHeight;
  spaceOnWallNeededToWallJumpWidth2 = wallJumping.spaceOnWallNeededToWallJumpWidth;
  spaceOnWallNeededToWallJumpLength2 = wallJumping.spaceOnWallNeededToWallJumpLength - 0.5f;
  spaceBelowNeededToWallJump2 = Up() * wallJumping.spaceBelowNeededToWallJump;
  jumpInHeight2 = swimming.jumpInHeight * 0.5f;
  // A setting of 2 becomes 0.6: the 0.8 is taken off first, then the rest is halved.
  jumpOutHeight2 = (swimming.jumpOutHeight - 0.8f) * 0.5f;

  // x and z come from the body, but the height is 0.1 above the bottom of the collider, so the
  // ground detectors follow the collider when its size changes.
  pos = Position();
  if (characterController) {
    pos.y = characterController->bounds().min().y + 0.1f;
  } else if (rigidBody) {
    if (auto* col = GetComponent<engine::Collider>()) pos.y = col->bounds().min().y + 0.1f;
  }
}

// Collects input and refreshes the working values first, since the jump, crouch and drawing code
// below reads them. In water the frame ends early, which skips jumping, crouching and the platform
// release.
void RunS2PlayerController::Update() {
  if (!firstFrameDone_) Start();
  input_.Refresh(engine::Time::deltaTime());
  // A press is seen in one frame only, and frames and physics steps do not run one to one. The
  // flag holds it until PhysicsStep has finished, so a frame without a physics step loses nothing.
  if (input_.ButtonDown("Jump")) jumpDownForStep_ = true;
  if (input_.ButtonDown(attacking.attackInputButton)) attackDownForStep_ = true;
  BodyChoice();
  WallJumpBookkeeping();
  RefreshActiveCopies();
  if (wallJumping.showWallJumpDetectors) DrawWallJumpDetectors();
  DrawClimbingDetectors();
  if (auto* a = GetComponent<engine::Animator>()) animator = a;
  if (inWater) return;
  JumpHandling();
  CrouchToggle();
  if (AnimatorReady() && animator->HasParameter("crouch")) animator->SetBool("crouch", crouching);
  // Set again after CrouchToggle, which clears it when it handles a press; this limits the toggle
  // to one change per frame.
  finishedCrouching = true;
  canCrouchToAction = !crouching || HeadRoomClear();
  PlatformRelease();
}

// A single line from feet to head through the middle of the body. Water does not block it, since
// its layer is taken out of the mask.
bool RunS2PlayerController::HeadRoomClear() {
  const Vector3 p = Position();
  return !probes().Linecast({p.x, feetPositionNew, p.z}, {p.x, headPositionNew, p.z}, noWaterCollisionLayers).hit;
}

// canCrouch holds the request and crouching the actual state. A press in the air sets only the
// request, and the crouch begins on the first frame on the ground.
void RunS2PlayerController::CrouchToggle() {
  if (!movement.crouching.allowCrouching) {
    canCrouch = false;
    crouching = false;
    return;
  }
  const bool key = input_.CrouchKeyDown();
  if (!canCrouch && key && finishedCrouching) {
    crouchCancelsAttack = true;
    finishedCrouching = false;
    canCrouch = true;
  } else if (key && finishedCrouching && HeadRoomClear()) {
    // A second press stands up, or withdraws a request made in the air. Under a low ceiling
    // nothing changes and the character stays down.
    canCrouch = crouching = finishedCrouching = false;
    crouchCancelsAttack = true;
  }
  if (grounded.currentlyGrounded && canCrouch && !crouching) {
    crouching = true;
    crouchCancelsAttack = true;
  }
  // Climbing and wall holding end a crouch without a press, but again only with room above.
  if (crouching && (currentlyClimbingWall || currentlyOnWall) && HeadRoomClear()) {
    finishedCrouching = canCrouch = crouching = false;
  }
}

void RunS2PlayerController::LateUpdate() {
  FirstPersonAfterFrame();
  enabledLastUpdate = true;
}

void RunS2PlayerController::FixedUpdate() {
  if (!firstFrameDone_) return;
  PhysicsStep();
}

// The order is a contract: each stage reads what earlier ones left behind. The mask comes before
// the probes that use it, climbing before rotation and speed, ground state before movement
// direction, and MovePlayer after the direction, slope and gravity are settled. Water leaves out
// most stages, while the axis lock, the first-person switch and Swim run in both cases.
void RunS2PlayerController::PhysicsStep() {
  if (!inWater) ChangeColliderHeightForCrouch();
  // Clears the one bit of the water layer, so probes with this mask pass through water surfaces.
  noWaterCollisionLayers = collisionLayers & ~(1 << kWaterLayer);
  if (!climbing.empty()) GettingClimbingValues();
  // Counts physics steps since the last contact, and ContactPoint sets it back to zero.
  // CheckIfStuck measures its thresholds of 2, 5 and 25 in these steps.
  noCollisionTimer += 1;
  if (!inWater) {
    AvoidSlidingWhileClimbing();
    MovingPlatformParenting();
    Attacks();
    GettingRotationDirection();
  }
  CheckRBForUseGravity();
  // Splash on entering water.
  if (!collidingWithWater && noCollisionWithWaterSplashTimer < 5 && !grounded.currentlyGrounded &&
      swimming.splashEffect) {
    const Vector3 p = Position();
    // Needs the full layer mask, because the water surface is what the line has to find.
    const ProbeHit splash = probes().Linecast({p.x, currentHeadPosition - jumpInHeight2, p.z}, p, collisionLayers);
    // World x and z: the body's local ones are wrong while it rides a platform.
    if (splash.hit && ranThroughUpdateCount > 1) SpawnEffect(swimming.splashEffect, {p.x, splash.point.y + 0.05f, p.z});
  }
  // Updated after the splash test, which compares the previous step with the present one. Moved
  // above it, the test would never see the moment of entry.
  collidingWithWater = noCollisionWithWaterSplashTimer < 5;
  ranThroughUpdateCount += 1;
  if (!inWater) {
    CheckIfWallJumpIsPossible();
    DirectionOfWallJump();
    PerformWallJump();
    CheckForWallRigidbody();
    KeepRigidbodyFromStickingToWall();
    if (!climbing.empty()) {
      // The grab check comes first, then the movement, which may let go. The jump and push-off
      // follow, and the edge checks prepare the pull-up that runs after them.
      CheckIfPlayerCanClimb();
      ClimbingWall();
      JumpOffOfClimb();
      ClimbableObjectEdgeDetection();
      PullingUpClimbableObject();
      AnimatingClimbing();
    }
    RotatePlayer();
    SettingPlayerSpeed();
    DetermineGroundedState();
    GettingGroundAndSlopeAngles();
    GettingMovementDirection();
  }
  // Placed between working out the direction and moving the body, so a locked axis is already
  // settled when MovePlayer runs.
  LockAxisForSideScrolling();
  if (!inWater) {
    SlopeSliding();
    PreventBouncing();
    ApplyGravity();
    MovePlayer();
    AvoidFallingWhileClimbing();
    CrouchAttack();
  }
  SwitchingToFirstPersonMode();
  Swim();
  // Cleared last, after the stages that read them, so one press serves a single physics step even
  // when several run in one frame.
  jumpDownForStep_ = attackDownForStep_ = false;
}

// Stores one contact for the later stages of the step. With several contacts, each call overwrites
// the values of the one before.
void RunS2PlayerController::ContactPoint(const Vector3& point, const Vector3& normal) {
  contactPoint = point;
  collisionSlopeAngle = engine::Angle(engine::Vec3::up, normal);
  noCollisionTimer = 0;
  // Contacts within half a unit of the collider's bottom count as floor or step, higher ones as
  // wall.
  collidingWithWall = point.y > colliderBottom.y + 0.5f;
  slidingAngle = engine::Angle(normal, engine::Vec3::up);
  // Only slopes at or above the limit slide. A vertical wall has a normal with y = 0 and gives no
  // sliding direction.
  slidingVector = (slidingAngle >= slopeLimit && normal.y != 0) ? normal : Vector3(0);
  const Vector3 flat = moveDirection - engine::Vec3::up * moveDirection.y;
  const float a = engine::Angle(normal, flat);
  slidingAngle = a;
  // Above 90 the motion runs into the surface. With a limit of 45, an angle of 150 exceeds it by
  // 60 and becomes 45, while 100 exceeds it by only 10 and becomes 0. At 90 or below the angle is
  // kept.
  if (a > 90) slidingAngle = (a - 90) >= slopeLimit ? slopeLimit : 0.0f;
}

void RunS2PlayerController::ContactObject(engine::GameObject& object) {
  // Touching is not enough to grab: the surface must have been found climbable, the push-off must
  // be over and a direction must be held.
  if (!climbing.empty() && object.tag() == climbableTag2 && wallIsClimbable && jumpedOffClimbableObjectTimer >= 0.3f &&
      (input_.AxisRaw("Horizontal") != 0 || input_.AxisRaw("Vertical") != 0)) {
    // Must be tested before currentlyClimbingWall is set, since the snap starts only on a new grab
    // and not on the repeated contacts of a climb.
    if (snapToCenterOfObject2 && !snappingToCenter && !currentlyClimbingWall) {
      snapTimer = 0;
      snappingToCenter = true;
    }
    if (!currentlyClimbingWall && rigidBody) rigidBody->SetVelocity(Vector3(0));
    currentlyClimbingWall = true;
    climbDirection = swimDirection = moveDirection = Vector3(0);
    swimmingMovementSpeed = 0;
    swimmingMovementTransferred = true;
    moveSpeed = 0;
    inMidAirFromJump = false;
    inMidAirFromWallJump = false;
  }
  if (object.tag() == movingPlatformTag && allowMovingPlatformSupport) AttachToPlatform(object.transform());
}

void RunS2PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& h) {
  if (!enabled() || !h.gameObject) return;
  ContactPoint(h.point, h.normal);
  ContactObject(*h.gameObject);
}

// The contact points are stored one by one, but the object is handled once, after them, so a touch
// with many points makes a single grab.
void RunS2PlayerController::OnCollisionStay(const engine::Collision& collision) {
  if (!enabled() || !collision.gameObject()) return;
  const int n = collision.contactCount();
  for (int i = 0; i < n; ++i) {
    const engine::ContactPoint c = collision.GetContact(i);
    ContactPoint(c.point, c.normal);
  }
  ContactObject(*collision.gameObject());
}

// Staying in water zeroes both timers again and again. PhysicsStep treats a splash timer below 5
// as being in water, which bridges a few steps without a trigger call.
void RunS2PlayerController::OnTriggerStay(engine::Collider& other) {
  if (!enabled()) return;
  engine::GameObject& object = other.gameObject();
  if (object.tag() == movingPlatformTag && allowMovingPlatformSupport) AttachToPlatform(object.transform());
  if (object.layer() == kWaterLayer && swimming.allowSwimming) {
    noCollisionWithWaterTimer = 0;
    noCollisionWithWaterSplashTimer = 0;
  }
}

void RunS2PlayerController::OnEnable() { Enable(); }
void RunS2PlayerController::OnDisable() { Disable(); }

void RunS2PlayerController::OnDestroy() {
  if (emptyObject) engine::Destroy(emptyObject.get());
}

// Drops every hold, jump, crouch and water state, so that nothing half finished resumes later.
// Only the vertical part of moveDirection is cleared. Start and StartUp use it together with
// Enable as a plain reset.
void RunS2PlayerController::Disable() {
  // A rigidbody keeps its own velocity, so clearing the fields below would not stop it.
  if (rigidBody && !MoverInUse()) rigidBody->SetVelocity(Vector3(0));
  inMidAirFromJump = jumpEnabled = jumpPossible = false;
  doubleJumpPossible = true;
  inMidAirFromWallJump = false;
  moveDirection.y = 0;
  currentJumpNumber = totalJumpNumber;
  moveSpeed = 0;
  jumpPressed = false;
  middleWallJumpable = leftWallJumpable = rightWallJumpable = false;
  currentlyOnWall = currentlyClimbingWall = turnBack = back2 = false;
  canCrouch = crouching = false;
  swimDirection = Vector3(0);
  swimmingMovementSpeed = 0;
  submergedEnough = false;
  inWater = false;
  swimmingMovementTransferred = true;
  enabledLastUpdate = false;
  slidingVector = Vector3(0);
  slideMovement = Vector3(0);
}

void RunS2PlayerController::Enable() {
  swimDirection = Vector3(0);
  swimmingMovementSpeed = 0;
  swimmingMovementTransferred = true;
  // Five means no recent water contact. A zero would read as being in water on the first step
  // after enabling.
  noCollisionWithWaterTimer = 5;
  noCollisionWithWaterSplashTimer = 5;
  submergedEnough = false;
  inWater = false;
  jumpPressed = false;
}

}  // namespace character_kit
