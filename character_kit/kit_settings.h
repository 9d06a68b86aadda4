/*
 * Holds plain values and no logic, grouped by the part of the controller that reads them. Most
 * records exist once in the controller, but Climbing sits in a list, so that different surfaces
 * can have different rules. Time limits are compared with counters that grow by 0.02 a call, so 1
 * means about 50 calls whatever the frame rate. Many climbing lengths default to 0 because they
 * are added to distances built into the probes.
 */
#pragma once
// The controller's settings records with their construction defaults. A scene
// overrides any value after adding the component; the controller reads them
// through its active copies, refreshed every frame (or every physics step for
// the climbing record in force).

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/prefab.h"

namespace character_kit {

struct Grounded {
  bool showGroundDetectionRays = false;
  float maxGroundedHeight = 0.2f;
  float maxGroundedRadius = 0.2f;
  float maxGroundedDistance = 0.2f;
  // A result kept among the settings: the jump code reads it to tell ground from air, so a value
  // set by the scene is not a lasting option.
  bool currentlyGrounded = false;
};

struct Movement {
  struct Running {
    bool useRunningButton = false;
    // The keyboard map puts this name on left Shift. The first-person button below has the same
    // default, so a scene that uses both should give one of them another name.
    std::string runInputButton = "Fire3";
    float runSpeedMultiple = 1.3f;
  };
  struct Crouching {
    bool allowCrouching = true;
    float crouchMovementSpeedMultiple = 0.4f;
    float crouchColliderHeightMultiple = 0.7f;
  };
  struct SideScrolling {
    float movementSpeedIfAxisLocked = 6;
    bool lockMovementOnZAxis = false;
    float zValue = 0;
    bool lockMovementOnXAxis = false;
    float xValue = 0;
    bool flipAxisRotation = false;
    bool rotateInwards = true;
  };
  struct FirstPerson {
    bool useCameraControllerSettingsIfPossible = true;
    bool alwaysUseFirstPerson = false;
    bool switchToFirstPersonIfInputButtonPressed = false;
    std::string firstPersonInputButton = "Fire3";
    bool startOffInFirstPersonModeForSwitching = false;
    bool walkBackwardsWhenDownKeyIsPressed = true;
    bool onlyRotateWithCamera = true;
  };

  float forwardSpeed = 6;
  float sideSpeed = 4;
  float backSpeed = 5;
  Running running;
  Crouching crouching;
  float midAirMovementSpeedMultiple = 1.1f;
  float acceleration = 50;
  float movementFriction = 0;
  float rotationSpeed = 8;
  float midAirRotationSpeedMultiple = 1;
  float slopeSlideSpeed = 1;
  float slideFriction = 4;
  bool hardStickToGround = false;
  SideScrolling sideScrolling;
  FirstPerson firstPerson;
};

// Read by the jump section, partly through active copies and partly straight from this record, as
// with the sliding and wall-jump switches.
struct Jumping {
  // Jump writes the chosen entry into moveDirection.y, so these are starting upward speeds rather
  // than heights reached. The list length is the combo length, and an empty list turns ground
  // jumps off.
  std::vector<float> numberAndHeightOfJumps{6, 8, 12};
  // Counted from landing. At 0 or less there is no combo, and each ground jump uses the first
  // entry.
  float timeLimitBetweenJumps = 1;
  // This and the next switch matter only on ground steeper than slopeLimit; gentler ground allows
  // the jump either way.
  bool allowJumpWhenSlidingFacingUphill = false;
  bool allowJumpWhenSlidingFacingDownhill = true;
  // While sliding, each jump restarts at the first entry, so a combo cannot be built up on a
  // slope.
  bool doNotIncreaseJumpNumberWhenSliding = true;
  // Created 0.05 above the body's position at touchdown. The kit never destroys its effects, so
  // the prefab has to end itself.
  engine::PrefabPtr jumpLandingEffect;
  bool allowDoubleJump = true;
  // When false, a double jump is refused for as long as the character is airborne from a wall
  // jump.
  bool doubleJumpPerformableOutOfWallJump = true;
  // When false, only a character already airborne from a jump may double jump, so walking off an
  // edge gives none.
  bool doubleJumpPerformableIfInMidAirInGeneral = true;
  // Replaces the vertical speed instead of adding to it: falling at 10, the character still leaves
  // at 7 upwards.
  float doubleJumpHeight = 7;
  engine::PrefabPtr doubleJumpEffect;
  float maxFallingSpeed = 90;
};

struct WallJumping {
  bool allowWallJumping = true;
  float minimumWallAngle = 80;
  float wallJumpDistance = 6;
  float wallJumpHeight = 10;
  float wallJumpDecelerationRate = 2;
  float overallMovementSpeed = 2;
  float forwardMovementSpeedMultiple = 0.85f;
  float sideMovementSpeedMultiple = 0.85f;
  float backMovementSpeedMultiple = 0.75f;
  float rotationSpeedMultiple = 0;
  float distanceToKeepFromWallWhenOnWall = 1;
  bool useWallJumpTimeLimit = true;
  float wallJumpTimeLimit = 2;
  bool slideDownWalls = true;
  float slideDownSpeed = 8;
  float rotationToWallSpeed = 6;
  float inputPercentageNeededToWallJump = 50;
  bool showWallJumpDetectors = false;
  float spaceOnWallNeededToWallJumpUpAmount = 0;
  float spaceOnWallNeededToWallJumpHeight = 0;
  float spaceOnWallNeededToWallJumpLength = 0;
  float spaceOnWallNeededToWallJumpWidth = 0;
  float spaceBelowNeededToWallJump = 0;
};

struct Attacking {
  struct WaitingBeforeAttackingAgain {
    float waitingTime = 0.2f;
    bool waitForAnimationToFinish = false;
  };
  struct Ground {
    std::vector<float> numberAndStrengthOfAttacks{1, 1, 2};
    float comboTimeLimit = 0.5f;
    bool rememberAttackButtonPresses = false;
    WaitingBeforeAttackingAgain waitingBeforeAttackingAgain;
  };
  struct Crouch {
    bool allowCrouchAttack = true;
    float crouchAttackStrength = 1;  // kept for the scene; the kit does no damage
    float timeLimitBetweenCrouchAttacks = 0.5f;
  };
  struct Air {
    std::vector<float> numberAndStrengthOfMidAirAttacks{1};
    bool onlyAllowAttackOnceInMidAir = true;
    float comboTimeLimit = 0.5f;
    bool rememberAttackButtonPresses = false;
    WaitingBeforeAttackingAgain waitingBeforeAttackingAgain;
  };

  Ground ground;
  Crouch crouch;
  Air air;
  // Looked up by name in KitInput, where the default means J or the left mouse button. A name
  // known neither to the frame's input nor to the button map reads as not pressed.
  std::string attackInputButton = "Fire1";
};

// One record describes one kind of climbable surface. The controller's list starts with a single
// default record, and an emptied list means no climbing at all.
struct Climbing {
  struct WalkingOffOfClimbableSurface {
    // When false, a turn at the edge is cancelled and the grab that would follow it is dropped.
    bool allowGrabbingOnAfterWalkingOffLedge = true;
    bool showWalkingOffLedgeRays = false;
    // Extends the forward probes, which already reach two thirds of a unit ahead; larger values
    // demand more free space before the turn starts.
    float spaceInFrontNeededToGrabBackOn = 0;
    // Extends the downward probes, which already reach 1.5 below the body, so larger values demand
    // a deeper drop.
    float spaceBelowNeededToGrabBackOnHeight = 0;
    float spaceBelowNeededToGrabBackOnForward = 0;
    // The three heights shift probe rows that start 0.1, 0.5 and 1 below the body's position.
    float firstSideLedgeDetectorsHeight = 0;
    float secondSideLedgeDetectorsHeight = 0;
    float thirdSideLedgeDetectorsHeight = 0;
    float sideLedgeDetectorsWidth = 0;
    float sideLedgeDetectorsLength = 0;
    float grabBackOnLocationHeight = 0;
    float grabBackOnLocationWidth = 0;
    float grabBackOnLocationForward = 0;
  };

  // Compared exactly with the tag of the object hit, so a differently tagged child collider is not
  // climbable.
  std::string climbableTag = "Ladder";
  bool climbVertically = true;
  bool climbHorizontally = false;
  float climbMovementSpeed = 4;
  float climbRotationSpeed = 10;
  // Also shapes the turn at a ladder's top: snapping stands the body further out and ends the turn
  // after about 10 calls instead of 25.
  bool snapToCenterOfObject = true;
  bool moveInBursts = true;
  float burstLength = 1;
  bool stayUpright = false;
  float distanceToPushOffAfterLettingGo = 0.5f;
  float rotationToClimbableObjectSpeed = 6;
  bool showClimbingDetectors = false;
  float climbingSurfaceDetectorsUpAmount = 0;
  float climbingSurfaceDetectorsHeight = 0;
  float climbingSurfaceDetectorsLength = 0;
  bool showEdgeOfObjectDetctors = false;
  // Subtracted from the target height when grabbing on from above, so a larger value makes the
  // character start lower on the surface.
  float topNoSurfaceDetectorHeight = 0;
  float bottomNoSurfaceDetectorHeight = 0;
  float topAndBottomNoSurfaceDetectorsWidth = 0;
  float sideNoSurfaceDetectorsHeight = 0;
  float sideNoSurfaceDetectorsWidth = 0;
  bool stopAtSides = true;
  bool dropOffAtBottom = false;
  bool dropOffAtFloor = true;
  bool pullUpAtTop = true;
  float pullUpSpeed = 4;
  bool showPullUpDetector = false;
  float pullUpLocationForward = 0;
  WalkingOffOfClimbableSurface walkingOffOfClimbableSurface;
  // Component names on the character's own object. Both lists are switched once when the climb
  // starts and back once when it ends; a name without a matching component is reported.
  std::vector<std::string> scriptsToEnableOnGrab;
  std::vector<std::string> scriptsToDisableOnGrab{"LedgeClimbController"};
  bool pushAgainstWallIfPlayerIsStuck = true;
};

struct Swimming {
  struct FirstPerson {
    struct RotationLimitsIfMovementIsNotAllowed {
      int yMinLimit = -68;
      int yMaxLimit = 68;
      int xMinLimit = -68;
      int xMaxLimit = 68;
    };
    bool allowMovement = true;
    bool allowShiftingWithJoystick = true;
    float joystickMovementSpeed = 4;
    float joystickDecelerationSpeed = 3;
    float cameraAngleOffset = 0;
    RotationLimitsIfMovementIsNotAllowed rotationLimitsIfMovementIsNotAllowed;
  };

  bool allowSwimming = true;
  float swimMovementSpeed = 6;
  float accelerationRate = 6;
  float decelerationRate = 4;
  float swimRotationSpeed = 6;
  int ySwimmingRotationMaxLimit = 70;
  int ySwimmingRotationMinLimit = -80;
  int yIdleRotationMaxLimit = 40;
  int yIdleRotationMinLimit = -50;
  engine::Vector3 idleFloatingDirection{0, 0.2f, 0};
  bool invertXRotation = false;
  bool invertYRotation = false;
  float angleNeededToJumpOut = 39;
  float jumpInHeight = 0;
  float jumpOutHeight = 0;
  float walkOutHeight = 0;
  bool allowColliderRotationByUsingRigidbody = true;
  FirstPerson firstPerson;
  // Handled like the climbing lists, with entering and leaving the water as the two switching
  // moments.
  std::vector<std::string> scriptsToEnableOnEnter;
  std::vector<std::string> scriptsToDisableOnEnter{"LedgeClimbController"};
  engine::PrefabPtr splashEffect;
};

struct MovingPlatforms {
  bool allowMovingPlatformSupport = true;
  std::string movingPlatformTag = "Platform";
};

// Layer 2 is the engine's "Ignore Raycast" layer (where the player itself
// belongs); layer 4 holds the water volumes.
inline constexpr int kIgnoreRaycastLayer = 2;
// The controller's second mask clears this bit as well, so probes for solid ground and climbable
// faces pass through water volumes.
inline constexpr int kWaterLayer = 4;
// All bits except bit 2, which is -5 as an int. Casts that start inside the player then skip its
// own collider, provided the player is on that layer. Water is still included.
inline constexpr int kDefaultCollisionLayers = ~(1 << kIgnoreRaycastLayer);

}  // namespace character_kit
