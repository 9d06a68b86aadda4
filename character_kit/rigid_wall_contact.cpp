// For a rigid-body character: whether a wall cuts through its collider, whether
// it is wedged in a corner or stuck inside geometry, and whether a steep wall
// touches it ahead (which keeps it from sticking to walls by friction).

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/physics3d/primitive_colliders.h"

namespace character_kit {

using engine::Vector3;

namespace {
// Derives a ring of points around the character's collider, then casts lines between them to set
// the wall, corner and stuck flags. After that it probes fans of lines for steep walls and records
// which of three directions touch one. The second method turns those three touch flags into
// touchingWall and wallNormal, so it needs the first to have run beforehand for fresh values. Both
// methods share member state, and the ring points outlive the call that measured them.
Vector3 Mid(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }
}  // namespace

void RunS2PlayerController::CheckForWallRigidbody() {
  const Vector3 f = Forward(), r = Right(), u = Up();
  const Vector3 s = transform().localScale();
  auto centre = [&]() -> Vector3 {
    if (MoverInUse()) return characterController->bounds().center;
    if (auto* col = GetComponent<engine::Collider>()) return col->bounds().center;
    return Position();
  };
  if (MoverInUse()) {
    const float rho = characterController->radius();
    // Offsets are scaled by the transform: a radius of 0.5 with a local x scale of 2 puts the side
    // points 1 unit from the centre.
    colliderLeft = centre() - r * (s.x * rho);
    colliderRight = centre() + r * (s.x * rho);
    colliderBack = centre() - f * (s.z * rho);
    colliderFront = centre() + f * (s.z * rho);
  } else if (rigidBody) {
    float side = 0, depth = 0, half = 0;
    // A collider of another shape clears this, so all the points keep their earlier values.
    bool measured = true;
    if (auto* cap = GetComponent<engine::CapsuleCollider>()) {
      side = depth = cap->radius();
      half = cap->height() / 2;
    } else if (auto* sph = GetComponent<engine::SphereCollider>()) {
      side = depth = half = sph->radius();
    } else if (auto* box = GetComponent<engine::BoxCollider>()) {
      side = box->size().x / 2;
      depth = box->size().z / 2;
      half = box->size().y / 2;
    } else {
      measured = false;
    }
    if (measured) {
      const Vector3 c = centre();
      colliderLeft = c - r * (s.x * side);
      colliderRight = c + r * (s.x * side);
      colliderLeftLonger = c - r * (s.x * side * 1.5f);
      colliderRightLonger = c + r * (s.x * side * 1.5f);
      colliderLeftLonger2 = c - r * (s.x * side * 2);
      colliderRightLonger2 = c + r * (s.x * side * 2);
      colliderBack = c - f * (s.z * depth);
      colliderFront = c + f * (s.z * depth);
      colliderBackLonger = c - f * (s.z * depth * 1.5f);
      colliderFrontLonger = c + f * (s.z * depth * 1.5f);
      colliderFrontLonger2 = c + f * (s.z * depth * 2);
      colliderBottom = c - u * (s.y * half);
      colliderTop = c + u * (s.y * half);
    }
  }
  const int mask = noWaterCollisionLayers;
  // Each cast overwrites the member hit, so after the method it holds the last line actually cast;
  // short-circuited conditions below skip some.
  auto LC = [&](const Vector3& a, const Vector3& b) {
    hit = probes().Linecast(a, b, mask);
    return hit.hit;
  };
  const bool body = GetComponent<engine::Rigidbody>() != nullptr;
  if (body) {
    const Vector3 c = centre();
    // The two diagonals cross at the centre. With side and depth 0.5, their ends lie 0.375 along
    // each axis, about 0.53 from the centre, just outside a round collider.
    const bool d1 = LC(Mid(colliderBackLonger, colliderRightLonger), Mid(colliderLeftLonger, colliderFrontLonger));
    const bool d2 = LC(Mid(colliderBackLonger, colliderLeftLonger), Mid(colliderFrontLonger, colliderRightLonger));
    const bool right = LC(c, colliderRightLonger), left = LC(c, colliderLeftLonger);
    // The weights trim 15% off each end: a collider reaching 0.5 each way is tested from -0.35 to
    // 0.35, so merely brushing a wall does not count.
    pushingThroughWall = LC(colliderBack * 0.85f + colliderFront * 0.15f, colliderBack * 0.15f + colliderFront * 0.85f) ||
                         LC(colliderLeft * 0.85f + colliderRight * 0.15f, colliderLeft * 0.15f + colliderRight * 0.85f) ||
                         (d1 && d2 && !LC(colliderBack, colliderFront) && !right && !left);
    // A corner needs hits on two sides: left and right, both diagonals, or one side plus the front
    // diagonal opposite it.
    inCorner = (right && left) || (d1 && d2) || (right && LC(c, Mid(colliderFrontLonger2, colliderLeftLonger2))) ||
               (left && LC(c, Mid(colliderFrontLonger2, colliderRightLonger2)));
    // This trims only 5% per end, so it trips sooner than pushingThroughWall. The sideways line
    // runs both ways because a hit can depend on where a line starts.
    const bool cut =
        LC(colliderBack * 0.95f + colliderFront * 0.05f, colliderBack * 0.05f + colliderFront * 0.95f) || d1 || d2 ||
        LC(colliderLeft * 0.95f + colliderRight * 0.05f, colliderLeft * 0.05f + colliderRight * 0.95f) ||
        LC(colliderLeft * 0.05f + colliderRight * 0.95f, colliderLeft * 0.95f + colliderRight * 0.05f);
    // A hit on the grounded line vetoes the result, so a floor met by the lines is not taken for a
    // wall.
    colliderInWall = cut && !LC(pos + maxGroundedHeight2, pos + maxGroundedDistanceDown);
  } else {
    pushingThroughWall = inCorner = colliderInWall = false;
  }
  auto touching = [&](WallFanKind kind) {
    bool unused = false;
    const ProbeHit h = WallFan(kind, FanSearch::FirstSteep, unused);
    // A steep hit counts only while noCollisionTimer is below 5, and climbable surfaces are left
    // out.
    return h.hit && noCollisionTimer < 5 && !IsClimbableTag(h.tag);
  };
  middleTouchingWall = touching(WallFanKind::Middle);
  leftTouchingWall = touching(WallFanKind::Left);
  rightTouchingWall = touching(WallFanKind::Right);
}

void RunS2PlayerController::KeepRigidbodyFromStickingToWall() {
  if (GetComponent<engine::Rigidbody>() && !wallJumping.allowWallJumping && !headHit && !wallIsClimbable && !turnBack &&
      !back2) {
    if (!middleTouchingWall && !leftTouchingWall && !rightTouchingWall) {
      touchingWall = false;
      return;
    }
    bool unused = false;
    // The earlier check kept only booleans, so the fan is cast again for its normal. If only a
    // side fan touches, wallNormal keeps its previous value.
    const ProbeHit h = WallFan(WallFanKind::Middle, FanSearch::FirstSteep, unused);
    if (h.hit) wallNormal = h.normal;
    touchingWall = true;
    return;
  }
  touchingWall = false;
}

}  // namespace character_kit
