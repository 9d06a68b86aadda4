// The first-person toggle and camera turning, the side-scrolling lock with the
// slide bookkeeping that rides along with it, and moving-platform riding.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"

namespace character_kit {

using engine::Vector3;

void RunS2PlayerController::FirstPersonAfterFrame() {
  const auto& fp = movement.firstPerson;
  if (input_.ButtonDown(fp.firstPersonInputButton) && fp.switchToFirstPersonIfInputButtonPressed)
    firstPersonStart = !firstPersonStart;
  else if (!fp.switchToFirstPersonIfInputButtonPressed)
    firstPersonStart = false;
  if (enabledLastUpdate && fp.onlyRotateWithCamera && inFirstPersonMode && !currentlyClimbingWall && !turnBack &&
      !back2 && !currentlyOnWall) {
    if (inWater)
      transform().SetLocalRotation(engine::Euler(yDeg, xDeg, 0));
    else
      transform().SetEulerAngles({0, CameraYaw(), 0});
  }
}

void RunS2PlayerController::SwitchingToFirstPersonMode() {
  // The kit's follow camera is not part of this build: the record keeps the scene's values.
  const auto& fp = movement.firstPerson;
  firstPersonButtonPressed = fp.switchToFirstPersonIfInputButtonPressed && firstPersonStart;
  inFirstPersonMode = fp.alwaysUseFirstPerson || (fp.switchToFirstPersonIfInputButtonPressed && firstPersonButtonPressed);
}

void RunS2PlayerController::LockAxisForSideScrolling() {
  const auto& ss = movement.sideScrolling;
  const bool pin = MoverInUse() || (!currentlyOnWall && !currentlyClimbingWall && !pullingUp && !inMidAirFromWallJump);
  if (ss.lockMovementOnXAxis) {
    moveDirection.x = 0;
    if (pin) {
      Vector3 p = Position();
      p.x = ss.xValue;
      transform().SetPosition(p);
    }
  }
  if (ss.lockMovementOnZAxis) {
    moveDirection.z = 0;
    if (pin) {
      Vector3 p = Position();
      p.z = ss.zValue;
      transform().SetPosition(p);
    }
  }
  if (rigidBody && currentlyClimbingWall) {
    moveDirection = slidingVector = slideMovement = Vector3(0);
    moveSpeed = 0;
  }
  if ((noCollisionTimer >= 5 && !grounded.currentlyGrounded) || inMidAirFromJump || jumpPerformed || !sliding)
    slidingVector = Vector3(0);
  if (!angHit && noCollisionTimer < 5 && slidingVector != Vector3(0) && moveDirection.y <= -gravity)
    moveDirection.y = -gravity;
}

namespace {

// The inverse of the platform's own scale, so the rider keeps its size; a
// flattened axis (scale 0) keeps 1 rather than blowing up.
Vector3 InverseScale(const Vector3& s) {
  auto inv = [](float c) { return std::fabs(c) > 1e-6f ? 1.0f / c : 1.0f; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}

void FitConnector(engine::Transform& connector, const engine::Transform& platform) {
  connector.SetLocalScale(InverseScale(platform.localScale()));
  // Undo the platform's own turn so the rider keeps its heading.
  connector.SetLocalRotation(glm::inverse(platform.localRotation()));
}

}  // namespace

void RunS2PlayerController::AttachToPlatform(engine::Transform& platform) {
  noCollisionWithPlatformTimer = 0;
  if (!emptyObject) {
    engine::GameObject& made = engine::GameObject::Create("PlatformPlayerConnector");
    made.transform().SetPosition(platform.position());
    emptyObject = &made;
  }
  engine::Transform& connector = emptyObject->transform();
  connector.gameObject().SetName("PlatformPlayerConnector");
  if (connector.parent() != &platform) connector.SetParent(&platform, true);
  FitConnector(connector, platform);
  if (transform().parent() != &connector) {
    if (!boarded) {
      parentBeforeBoarding = transform().parent();
      boarded = true;
    }
    transform().SetParent(&connector, true);
  }
}

void RunS2PlayerController::MovingPlatformParenting() {
  noCollisionWithPlatformTimer += 1;
  if (emptyObject) {
    engine::Transform& connector = emptyObject->transform();
    emptyObjectParent = connector.parent();
    if (emptyObjectParent) FitConnector(connector, *emptyObjectParent);
  } else {
    emptyObjectParent = nullptr;
  }
  engine::Transform* parent = transform().parent();
  oldParent = (parent && (!emptyObject || parent != &emptyObject->transform())) ? parent : nullptr;
}

void RunS2PlayerController::PlatformRelease() {
  if (!allowMovingPlatformSupport || noCollisionWithPlatformTimer < 5 || !emptyObject) return;
  engine::Transform& connector = emptyObject->transform();
  // Give back the parent the player had before it boarded, not the connector's chain.
  engine::Transform* back = boarded ? parentBeforeBoarding.get() : oldParent.get();
  if (transform().parent() == &connector) transform().SetParent(back, true);
  boarded = false;
  parentBeforeBoarding = nullptr;
  if (connector.childCount() == 0) {
    engine::Destroy(emptyObject.get());
    emptyObject = nullptr;
  }
}

}  // namespace character_kit
