// Whether the body stands on ground, how steep it is, whether it is wedged in
// a valley, sliding down steep slopes, and landing and pressing onto ground.

#include <array>

#include "character_kit/player_controller.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace character_kit {

using engine::Vector3;

namespace {

// The grounded probe offsets in units of (f, r) times the radius.
constexpr std::array<std::array<float, 2>, 17> kGroundOffsets{{{0, 0},
                                                               {-0.5f, 0},
                                                               {0.5f, 0},
                                                               {0, -0.5f},
                                                               {0, 0.5f},
                                                               {-0.5f, -0.5f},
                                                               {0.5f, 0.5f},
                                                               {-0.5f, 0.5f},
                                                               {0.5f, -0.5f},
                                                               {-1, 0},
                                                               {1, 0},
                                                               {0, -1},
                                                               {0, 1},
                                                               {-0.75f, -0.75f},
                                                               {0.75f, 0.75f},
                                                               {-0.75f, 0.75f},
                                                               {0.75f, -0.75f}}};

// Two probes, a and b, each placed by a forward and a right factor. Unlike the grounded offsets
// these are not scaled by the radius: a factor of 0.2 is 0.2 units for a body of any size.
struct ValleyPair {
  bool ray;  // R: ray from the feet point; L: line from the body position
  float af, ar, bf, br;
};
constexpr float k5 = 1.0f / 5, k25 = 1.0f / 25, k50 = 1.0f / 50, k10 = 1.0f / 10, k3 = 1.0f / 3;
// The order matters: CheckIfInBetweenSlopes walks the table from the top and lets the first pair
// with opposed normals decide.
constexpr std::array<ValleyPair, 17> kValleyPairs{{
    {true, 0, -k5, 0, k5},
    {false, 0, -k5, 0, k5},
    {false, 0, -k25, 0, k25},
    {true, k25, -k5, -k25, k5},
    {false, k50, -k5, -k50, -k5},
    {false, k25, -k5, -k25, k5},
    {false, k25, -k25, -k25, k25},
    {true, k25, k5, -k25, -k5},
    {false, k50, k5, -k50, k5},
    {false, k25, k5, -k25, -k5},
    {false, k25, k25, -k25, -k25},
    {false, k10, 0, -k10, 0},
    {false, k25, 0, -k25, 0},
    {false, k25, -k3, -k25, -k3},
    {false, k50, -k3, -k50, -k3},
    {false, k25, k3, -k25, k3},
    {false, k50, k3, -k50, k3},
}};

}  // namespace

// Builds the segments from the same offset table that DetermineGroundedState probes, in the same
// order, so what is drawn matches what is tested. With radius 0.4, the offset -0.5 lies 0.2 behind
// the feet.
std::vector<std::pair<Vector3, Vector3>> GroundDetectorSegments(const Vector3& feet, const Vector3& height,
                                                                const Vector3& down, const Vector3& f,
                                                                const Vector3& r, float radius) {
  std::vector<std::pair<Vector3, Vector3>> out;
  out.reserve(kGroundOffsets.size());
  for (const auto& o : kGroundOffsets) {
    const Vector3 off = f * (o[0] * radius) + r * (o[1] * radius);
    out.emplace_back(feet + height + off, feet + down + off);
  }
  return out;
}

// Grounding takes two stages: a hit by one of the probes, and then, for a rigid body that is not
// sliding, a hit by the centre probe as well. The mover is content with the first stage.
void RunS2PlayerController::DetermineGroundedState() {
  if (grounded.showGroundDetectionRays) DrawGroundDetectors();
  const Vector3 f = Forward(), r = Right();
  const float R = maxGroundedRadius2;
  ProbeHit found;
  for (const auto& o : kGroundOffsets) {
    const Vector3 off = f * (o[0] * R) + r * (o[1] * R);
    found = probes().Linecast(pos + maxGroundedHeight2 + off, pos + maxGroundedDistanceDown + off,
                              noWaterCollisionLayers);
    // The first hit ends the series, so the record belongs to the earliest offset in the table and
    // not to the nearest ground.
    if (found.hit) break;
  }
  if (!found.hit) {
    grounded.currentlyGrounded = false;
    return;
  }
  // Stored before the wall check, so hit holds the ground found even when the wall makes the body
  // count as not grounded.
  hit = found;
  if (colliderInWall) {
    grounded.currentlyGrounded = false;
    return;
  }
  const ProbeHit centre =
      probes().Linecast(pos + maxGroundedHeight2, pos + maxGroundedDistanceDown, noWaterCollisionLayers);
  // A rigid body that has ground just under its rim fails here and is not held up at a ledge.
  if (centre.hit || sliding || !rigidBody) {
    grounded.currentlyGrounded = true;
    // A missed centre keeps the record that ended the series.
    if (centre.hit) hit = centre;
    // A fallback: when the one-unit ray in GettingGroundAndSlopeAngles found ground, the angle
    // worked out there stands.
    if (!angHit) raycastSlopeAngle = SlopeAngle(hit.normal);
  } else {
    grounded.currentlyGrounded = false;
  }
}

// Measures the slope with a one-unit ray and a ray of the grounded length, falling back to the
// last contact point when the latter misses. The results drive SlideCondition, and uphill comes
// from comparing the ground ahead and behind. The shared hit record is overwritten along the way.
void RunS2PlayerController::GettingGroundAndSlopeAngles() {
  const Vector3 down = engine::Vec3::down;
  const Vector3 f = Forward(), r = Right(), u = Up();
  const int mask = noWaterCollisionLayers;
  hit = probes().Raycast(pos, down, 1, mask);
  angHit = hit.hit;
  const float a0 = angHit ? SlopeAngle(hit.normal) : 0.0f;

  hit = probes().Raycast(pos, down, maxGroundedDistance2, mask);
  bool takeAngle = false;
  ProbeHit taken;
  if (!hit.hit) {
    // Starts one unit above the contact point, so that the ray meets the touched surface from
    // outside.
    hit = probes().Raycast(contactPoint + Vector3(0, 1, 0), down, 5, mask);
    // A contact counts as a slope to slide on when it is steeper than the limit but still below a
    // vertical wall.
    if (hit.hit && collisionSlopeAngle < 90 && collisionSlopeAngle > slopeLimit) {
      if (!angHit) {
        // Sliding becomes possible, but takeAngle stays false, so raycastSlopeAngle keeps its
        // earlier value.
        slidePossible = true;
      } else if (a0 > slopeLimit) {
        slidePossible = true;
        takeAngle = true;
        taken = hit;
      }
    } else {
      hit = probes().Raycast(pos, down, 1, mask);
      if (hit.hit) {
        slidePossible = true;
        if (angHit) {
          takeAngle = true;
          taken = hit;
        }
      } else {
        slidePossible = false;
      }
    }
  } else {
    slidePossible = true;
    const float centreAngle = SlopeAngle(hit.normal);
    taken = hit;
    const std::array<Vector3, 8> offsets{f * 0.1f,           -f * 0.1f,          r * 0.1f,
                                         -r * 0.1f,          f * 0.1f + r * 0.1f, f * 0.1f - r * 0.1f,
                                         -f * 0.1f + r * 0.1f, -f * 0.1f - r * 0.1f};
    // The first neighbour steeper than the centre wins, not the steepest: with 30 at the centre,
    // 40 behind and 50 to the right, 40 is taken because the rear offset comes first.
    for (const Vector3& o : offsets) {
      const ProbeHit n = probes().Raycast(pos + o, down, maxGroundedDistance2, mask);
      if (n.hit && SlopeAngle(n.normal) > centreAngle) {
        taken = n;
        break;
      }
    }
    takeAngle = true;
  }
  if (takeAngle) raycastSlopeAngle = SlopeAngle(taken.normal);

  CheckIfInBetweenSlopes();

  frontHit = probes().Raycast(pos + f * 0.5f + u, down, 5, mask);
  if (frontHit.hit) {
    backHit = probes().Raycast(pos - f * 0.5f + u, down, 5, mask);
    if (backHit.hit) {
      // Level ground counts as uphill, since equal heights pass the test.
      uphill = frontHit.point.y >= backHit.point.y;
      return;
    }
  }
  frontHit = probes().Raycast(pos + f * 0.5f + u, down, 5, mask);
  // Reached when the ground ahead or behind was not found: ground ahead alone counts as uphill,
  // and a drop ahead does not.
  uphill = frontHit.hit;
}

void RunS2PlayerController::CheckIfInBetweenSlopes() {
  const Vector3 f = Forward(), r = Right(), u = Up();
  const Vector3 P = Position();
  const int mask = noWaterCollisionLayers;
  // The two kinds differ in more than their start: the ray goes straight down in the world from
  // pos, while the line follows the body's own up axis from 0.25 above its position.
  auto cast = [&](bool ray, const Vector3& off) {
    if (ray) return probes().Raycast(pos + off, engine::Vec3::down, maxGroundedDistance2, mask);
    return probes().Linecast(P + off + u * 0.25f, P + off - u * maxGroundedDistance2, mask);
  };
  for (const ValleyPair& pair : kValleyPairs) {
    hit = cast(pair.ray, f * pair.af + r * pair.ar);
    if (!hit.hit) continue;
    const ProbeHit b = cast(pair.ray, f * pair.bf + r * pair.br);
    if (!b.hit) continue;
    const float za = hit.normal.z, zb = b.normal.z;
    // Opposite signs mean that the surfaces lean against each other along the world z axis; -0.6
    // and 0.6 qualify, while a pair with a zero is passed over and the search goes on.
    if ((za < 0 && zb > 0) || (za > 0 && zb < 0)) {
      // Both sides must be steeper than the limit. The search ends with this pair even if the
      // answer is false.
      inBetweenSlidableSurfaces = SlopeAngle(hit.normal) > slopeLimit && SlopeAngle(b.normal) > slopeLimit;
      if (inBetweenSlidableSurfaces) uphill = false;
      return;
    }
  }
  // Without a deciding pair the flag is cleared, except during a jump, when the last answer is
  // kept.
  if (!inMidAirFromJump) inBetweenSlidableSurfaces = false;
}

// The comparison is strict, so a slope exactly at the limit does not slide, and contacts of 89
// degrees or more are treated as walls. Being grounded is not required here; callers that need it
// test it themselves.
bool RunS2PlayerController::SlideCondition() const {
  return raycastSlopeAngle > slopeLimit && collisionSlopeAngle < 89 && !jumpPerformed && slidePossible;
}

// Runs an active slide or, once that has ended, lets the rest of it fade out. Both paths add to
// moveDirection, so the movement direction has to be set before this call, or the slide is
// overwritten.
void RunS2PlayerController::SlopeSliding() {
  const float dt = engine::Time::deltaTime();
  const bool mover = !rigidBody;
  auto addSlide = [&] {
    moveDirection.x += slideMovement.x * slideSpeed * slopeSlideSpeed2;
    moveDirection.z += slideMovement.z * slideSpeed * slopeSlideSpeed2;
  };
  if (SlideCondition() && !inMidAirFromJump && !inBetweenSlidableSurfaces) {
    jumpPossible = uphill ? jumping.allowJumpWhenSlidingFacingUphill : jumping.allowJumpWhenSlidingFacingDownhill;
    if (noCollisionTimer < 5 || grounded.currentlyGrounded) {
      // The speed restarts at 1 when a slide begins and is left alone while it lasts, so that the
      // acceleration below can build up.
      if (!sliding) slideSpeed = 1;
      sliding = true;
      if (jumping.doNotIncreaseJumpNumberWhenSliding) currentJumpNumber = 0;
      slideMovement =
          engine::Slerp(slideMovement, Vector3(slidingVector.x, -slidingVector.y, slidingVector.z), dt * 6);
      addSlide();
      if (noCollisionTimer < 2 || !jumpPossible) {
        // The extra 8 keeps the body on the slope even at a slow start: a y of -0.5, slide speed 2
        // and slope speed 4 give -4 - 8 = -12.
        const float press = slideMovement.y * slideSpeed * slopeSlideSpeed2 - 8;
        if (mover) {
          moveDirection.y += press;
        } else if (rigidBody->velocity().y < -0.01f * gravity) {
          hit = probes().Raycast(pos, engine::Vec3::down, 1, noWaterCollisionLayers);
          if (hit.hit && SlopeAngle(hit.normal) > slopeLimit) {
            Vector3 P = Position();
            // A rigid body less than 0.2 above the slope is put onto it directly; from a greater
            // height it is pressed down instead.
            if (P.y - hit.point.y < 0.2f) {
              P.y = hit.point.y;
              transform().SetPosition(P);
            } else {
              moveDirection.y += press;
            }
          }
        }
      }
      // Steeper movement speeds up faster, as y is negative downhill: -0.5 with dt 0.02 and
      // gravity 20 adds 0.2 per call.
      slideSpeed += -slideMovement.y * dt * gravity;
      if (mover && !inMidAirFromJump &&
          ((noCollisionTimer > 2 && !grounded.currentlyGrounded) || moveDirection.y <= -gravity))
        moveDirection.y = -gravity;
      return;
    }
    // The slope still qualifies but contact is lost. A mover that was sliding gets one fixed
    // downward speed, because sliding is cleared right after; the friction part below then runs as
    // well.
    if (mover && sliding) moveDirection.y = -gravity;
    sliding = false;
  } else {
    jumpPossible = true;
    sliding = false;
  }
  // Friction: the residue of a slide decays, still pushing the body.
  const float friction = movement.slideFriction;
  if (friction > 0) {
    // The residue fades more slowly during a jump: with friction 6 and dt 0.02 the step is 0.08
    // normally and about 0.053 in the air.
    const float t = inMidAirFromJump ? dt * 24 / (friction * 1.5f) : (24 / friction) * dt;
    slideMovement = engine::Slerp(slideMovement, Vector3(0), t);
    if (slideMovement != Vector3(0)) {
      // A rigid body in contact is set onto the ground point, so the leftover push does not carry
      // it off the surface.
      if (rigidBody && grounded.currentlyGrounded && !jumpPerformed && !inMidAirFromJump && noCollisionTimer < 5) {
        hit = probes().Raycast(pos, engine::Vec3::down, 1, noWaterCollisionLayers);
        if (hit.hit) {
          Vector3 P = Position();
          P.y = hit.point.y;
          transform().SetPosition(P);
        }
      }
      addSlide();
      slideSpeed += -slideMovement.y * dt * gravity;
    }
  } else {
    // Without friction a finished slide has no residue: nothing is added to moveDirection, and the
    // speed is ready for the next slide.
    slideSpeed = 1;
  }
}

// Measured from 0.1 below pos and cut off at 0, so ground above that level gives no negative gap:
// pos.y 2.25 over ground at 2 gives 0.15. A miss also gives 0, which callers can add without a
// check.
float RunS2PlayerController::GroundGap(const ProbeHit& ground) const {
  if (!ground.hit) return 0;
  return std::max(0.0f, (pos.y - 0.1f) - ground.point.y);
}

void RunS2PlayerController::PreventBouncing() {
  // Marks the jump as finished once ground is back. It has to come first, because a jumpPerformed
  // that is still set ends this method further down.
  if ((grounded.currentlyGrounded || angHit) && jumpPerformed && noCollisionTimer < 5 && !inMidAirFromJump)
    jumpPerformed = false;
  const Vector3 f = Forward(), u = Up();
  const int mask = noWaterCollisionLayers;
  hit = probes().Raycast(pos, engine::Vec3::down, 1, mask);
  // For a rigid body the ray 0.1 ahead replaces the one above, so the press follows the ground it
  // is about to reach.
  if (rigidBody) hit = probes().Raycast(pos + f * 0.1f, engine::Vec3::down, 1, mask);
  if (!hit.hit) return;
  if (!grounded.currentlyGrounded || jumpPerformed) return;
  const ProbeHit ground = hit;
  // A mover on ground within one degree of level is left alone here; for it the press serves
  // slopes.
  const bool moverOnSlope = !rigidBody && (raycastSlopeAngle > 1 || raycastSlopeAngle < -1);
  if (!moverOnSlope) {
    if (!rigidBody || SlopeAngle(ground.normal) > slopeLimit) return;
    if (!RigidGroundCheck(ground, 2)) return;
  }
  // Press by the gap between the body's bottom and the ground: the world height
  // of the ground point would launch a body standing below height 0.
  moveDirection.y -= GroundGap(ground);
  frontHit = probes().Raycast(pos + f * 0.5f + u, engine::Vec3::down, 5, mask);
  backHit = probes().Raycast(pos - f * 0.5f + u, engine::Vec3::down, 5, mask);
  // Downhill the ground drops away under the step, so the press is increased by up to 1: a 30
  // degree slope has a normal.y of about 0.87.
  if (frontHit.hit && backHit.hit && frontHit.point.y < backHit.point.y) moveDirection.y -= ground.normal.y;
}

bool RunS2PlayerController::RigidGroundCheck(const ProbeHit& ground, int recentSteps) const {
  if (!rigidBody || !grounded.currentlyGrounded) return false;
  // A noCollisionTimer below recentSteps means contact was recent, and the speed test is skipped.
  if (noCollisionTimer >= recentSteps) {
    const float gap = GroundGap(ground);
    const Vector3 vel = rigidBody->velocity();
    // The actual vertical speed minus the planned one must be at least gap - 5 and below gap. With
    // a gap of 0.1 and a planned -1, speeds from -5.9 up to just under -0.9 pass.
    if (!(gap > vel.y - moveDirection.y && moveDirection.y <= vel.y + 5 - gap)) return false;
  }
  return !sliding && !inMidAirFromJump && !inMidAirFromWallJump;
}

}  // namespace character_kit
