/*
 * Moves an upright capsule by sweeping its convex shape through the physics world, rather than
 * leaving the motion to the solver. A move first adds the drift of the ground it stood on, frees
 * the capsule from overlaps, then chains sweeps up, sideways and down, each starting where the
 * last one ended. The sweeps share the collision flags, the climb limit and a list of hits. The
 * new pose goes to the transform and the physics object before handlers hear of the hits, so a
 * handler sees the finished move.
 */
#include "engine/physics3d/character_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/body_smoothing.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/physics_scene3d.h"
#include "engine/time/time.h"

namespace engine {

using namespace bullet;

namespace {

enum PassKind { kUp, kSide, kDown };
// Bounds the sweeps of one pass; motion still left after the fifth is dropped.
constexpr int kMaxSlides = 5;
constexpr float kClassifyTolerance = 1e-3f;

}  // namespace

CharacterController::CharacterController() { isMover_ = true; }

CharacterController::~CharacterController() { BodySmoothing::Untrack(*this); }

void CharacterController::OnEnable() {
  Collider::OnEnable();
  BodySmoothing::Track(*this, static_cast<BodySmoothingMode>(interpolation_));
}

void CharacterController::OnDisable() {
  BodySmoothing::Untrack(*this);
  Collider::OnDisable();
}

void CharacterController::SetInterpolation(RigidbodyInterpolation mode) {
  interpolation_ = mode;
  // While inactive the mode is just stored; OnEnable hands it to the smoother later.
  if (isActiveAndEnabled()) BodySmoothing::Track(*this, static_cast<BodySmoothingMode>(mode));
}

// Clearing the ground matters: a copy placed elsewhere would otherwise be carried by its source's
// platform on its first move.
void CharacterController::AfterCopy() {
  Collider::AfterCopy();
  collisionFlags_ = CollisionFlags::None;
  velocity_ = Vector3(0);
  fallSpeed_ = 0;
  climbLimit_ = 0;
  ground_.reset();
  groundLocalPoint_ = groundWorldPoint_ = Vector3(0);
}

void CharacterController::SetCenter(const Vector3& center) { SetShapeParameter(center_, center); }

void CharacterController::SetHeight(float height) { SetShapeParameter(height_, height); }

void CharacterController::SetRadius(float radius) { SetShapeParameter(radius_, radius); }

void CharacterController::SetDetectCollisions(bool on) {
  if (on == detectCollisions_) return;
  detectCollisions_ = on;
  if (world_ && object_) world_->RefreshProxy(*object_);
}

// The default skin of 0.08 gives 0.02, and a skin of 0.04 gives 0.01.
float CharacterController::contactGap() const { return std::min(skinWidth_ * 0.25f, 0.02f); }

// The wider horizontal scale wins: radius 0.5 under scale (2, 1, 3) becomes 1.5. The floor keeps a
// zero radius or scale from making an empty shape.
float CharacterController::worldRadius() const {
  return std::max(std::abs(radius_) * std::max(shapeScale_.x, shapeScale_.z), 1e-4f);
}

// Distance from the capsule's centre to either cap's centre. Height 2 and radius 0.5 at unit scale
// give 0.5; a height below the diameter gives 0, a sphere.
float CharacterController::worldHalfSegment() const {
  const float r = worldRadius();
  const float h = std::abs(height_) * shapeScale_.y;
  return h < 2 * r ? 0.0f : h * 0.5f - r;
}

// Bullet's capsule takes the length of the straight part alone, so height 2 with radius 0.5 passes
// 1. The sizes must agree with worldRadius and worldHalfSegment, which classify the touches of
// this shape.
std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale) const {
  const float r = std::max(std::abs(radius_) * std::max(scale.x, scale.z), 1e-4f);
  const float h = std::abs(height_) * scale.y;
  if (h <= 2 * r) return std::make_unique<btSphereShape>(r);
  return std::make_unique<btCapsuleShape>(r, h - 2 * r);
}

bool CharacterController::ContainsShapePoint(const Vector3& p, const Vector3& scale) const {
  const float r = std::max(std::abs(radius_) * std::max(scale.x, scale.z), 1e-4f);
  const float h = std::abs(height_) * scale.y;
  const float half = h < 2 * r ? 0.0f : h * 0.5f - r;
  const Vector3 q(0, Clamp(p.y, -half, half), 0);
  // Shrunk slightly so that a point on the surface counts as outside.
  const float inner = r - 1e-5f;
  return SqrMagnitude(p - q) < inner * inner;
}

Vector3 CharacterController::ClosestShapePoint(const Vector3& p, const Vector3& scale) const {
  const float r = std::max(std::abs(radius_) * std::max(scale.x, scale.z), 1e-4f);
  const float h = std::abs(height_) * scale.y;
  const float half = h < 2 * r ? 0.0f : h * 0.5f - r;
  const Vector3 q(0, Clamp(p.y, -half, half), 0);
  const float d = Magnitude(p - q);
  // The early return for inside points also keeps d from being zero in the division. With height 2
  // and radius 0.5, the point (2, 0, 0) gives (0.5, 0, 0).
  return d <= r ? p : q + (p - q) * (r / d);
}

// Pushing out of one collider may press into another, so this tries up to four times, adding half
// a contact gap each time. If overlap remains after that, the last position is used as it is.
Vector3 CharacterController::Depenetrate(Vector3 position) {
  const auto& shape = static_cast<const btConvexShape&>(*shape_);
  for (int i = 0; i < 4; ++i) {
    Vector3 push;
    if (!world_->MoverPenetration(*this, shape, position, push)) break;
    position += push + Normalized(push) * (contactGap() * 0.5f);
  }
  return position;
}

// Sweeps, advances to the touch, takes the blocked part out of the remaining motion and repeats.
// `kind` decides which surfaces end the pass, and `report` whether touches reach the flags and
// hits. Returns the new centre.
Vector3 CharacterController::SlidePass(Vector3 position, const Vector3& motion, int kind,
                                       std::vector<ControllerColliderHit>& hits, bool report, bool* landed) {
  const auto& shape = static_cast<const btConvexShape&>(*shape_);
  const float gap = contactGap();
  const float cosLimit = std::cos(slopeLimit_ * kDeg2Rad);
  const float half = worldHalfSegment();
  const Vector3 original = Normalized(motion);
  Vector3 remaining = motion;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = Magnitude(remaining);
    if (length < 1e-6f) break;
    const Vector3 dir = remaining / length;
    PhysicsScene3D::SweepHit hit;
    // Sweep a gap further than the move, so pressing into a surface it already rests on still touches it.
    if (!world_->SweepMover(*this, shape, position, position + dir * (length + gap), hit)) {
      position += remaining;
      break;
    }
    // Stops one gap short: a hit at 0.5 with a gap of 0.02 advances 0.48. A surface already closer
    // than the gap gives 0, not a step backwards.
    const float advance = std::min(std::max(hit.distance - gap, 0.0f), length);
    position += dir * advance;
    remaining = dir * (length - advance);
    if (report) {
      ControllerColliderHit h;
      h.controller = this;
      h.collider = hit.collider;
      h.rigidbody = hit.collider->attachedRigidbody();
      h.gameObject = &hit.collider->gameObject();
      h.transform = &hit.collider->transform();
      h.point = hit.point;
      h.normal = hit.normal;
      h.moveDirection = dir;
      h.moveLength = advance;
      hits.push_back(h);
      // Compares the touch with the ends of the straight segment, so anything on the lower cap
      // counts as Below, even a slanted touch on a step's edge.
      if (hit.point.y > position.y + half + kClassifyTolerance)
        collisionFlags_ |= CollisionFlags::Above;
      else if (hit.point.y < position.y - half - kClassifyTolerance)
        collisionFlags_ |= CollisionFlags::Below;
      else
        collisionFlags_ |= CollisionFlags::Sides;
    }
    Vector3 n = hit.normal;
    bool walkable = n.y >= cosLimit - 1e-4f;
    // Sideways, only what is no higher than a step can be climbed, whatever the slant of the touch.
    if (kind == kSide && walkable && hit.point.y > climbLimit_ + kClassifyTolerance) walkable = false;
    if (kind == kDown && !walkable && hit.point.y <= climbLimit_ + kClassifyTolerance) {
      // The rounded bottom meets a step's edge at a slant; what counts is the face it stands
      // on, found by a short ray straight down just past the touch.
      const Vector3 flat(n.x, 0, n.z);
      // The normal points out of the surface, so going 0.01 against its horizontal part puts the
      // ray over the step's top. It starts 0.05 above the touch and reaches 0.05 below it.
      const Vector3 inward = SqrMagnitude(flat) > 1e-8f ? Normalized(flat) * -0.01f : Vector3(0);
      const RaycastHit surface = hit.collider->Raycast(Ray(hit.point + Vec3::up * 0.05f + inward, Vec3::down), 0.1f);
      if (surface && surface.normal.y >= cosLimit - 1e-4f)
        walkable = true;
    }
    if (kind == kUp) break;  // a ceiling ends the rise
    if (kind == kDown && walkable) {
      if (landed) *landed = true;
      break;
    }
    if (kind == kSide && !walkable) {
      // Too steep to climb: slide along it as along a wall.
      const Vector3 flat(n.x, 0, n.z);
      // With the vertical part removed, sliding along a steep slope gains no height. A normal with
      // almost no horizontal part is kept, as it has no usable direction.
      if (SqrMagnitude(flat) > 1e-8f) n = Normalized(flat);
    }
    const float into = Dot(remaining, n);
    // Removes only motion going into the surface; motion already leading away is left alone.
    if (into < 0) remaining -= n * into;
    // Ends the pass once sliding no longer makes headway along the requested direction, which
    // stops the capsule bouncing back and forth in a corner.
    if (Dot(remaining, original) <= 1e-6f) break;
  }
  return position;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!world_ || !object_) {
    Log::Warning("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    Log::Error("CharacterController.Move given an invalid motion; ignored");
    return CollisionFlags::None;
  }
  PhysicsScene3D& world = *world_;
  Transform& t = transform();
  // The sweeps use the shape and shapeScale_, so a scale changed since the last build must be
  // taken over first.
  if (glm::abs(t.lossyScale()) != shapeScale_) world.RebuildCollider(*this);

  const Vector3 startPosition = t.position();
  const Vector3 startCenter = t.TransformPoint(center_);
  // Ride along with the ground when it moved since the last move; a controller
  // parented to its ground has already been carried by the hierarchy.
  Vector3 carry(0);
  if (Collider* ground = ground_.get(); ground && ground->world_ == &world && !t.IsChildOf(ground->transform())) {
    // How far the remembered ground point has travelled: a platform shifted by 0.1 along x adds
    // (0.1, 0, 0) to the motion. The ground is then synced so the sweeps meet it at its present
    // pose.
    carry = ground->transform().TransformPoint(groundLocalPoint_) - groundWorldPoint_;
    world.SyncColliderNow(*ground);
  }
  ground_.reset();

  // Must be read before the flags are cleared, since climbing and stepping depend on it.
  const bool wasGrounded = isGrounded();
  collisionFlags_ = CollisionFlags::None;
  std::vector<ControllerColliderHit> hits;
  Vector3 center = startCenter;
  // A shorter motion without carry skips the sweeps, leaving the flags at None and no ground
  // remembered.
  if (Magnitude(motion) >= minMoveDistance_ || SqrMagnitude(carry) > 0) {
    center = Depenetrate(center);
    const Vector3 total = motion + carry;
    const float up = std::max(total.y, 0.0f);
    const float down = std::max(-total.y, 0.0f);
    const Vector3 side(total.x, 0, total.z);
    // Height of the capsule's bottom plus the step offset: centre 1, half segment 0.5, radius 0.5
    // and step 0.3 give 0.3. Without ground before the move, the step adds nothing.
    climbLimit_ = center.y - worldHalfSegment() - worldRadius() + (wasGrounded ? stepOffset_ : 0.0f);
    auto passes = [&](Vector3 c, float step, bool& landed) {
      float stepped = 0;
      if (up + step > 0) {
        const float before = c.y;
        c = SlidePass(c, Vector3(0, up + step, 0), kUp, hits, up > 0, nullptr);
        // The rise owed to the step alone, which the down pass gives back. Under a low ceiling a
        // step of 0.3 may yield just 0.2.
        stepped = Clamp(c.y - before - up, 0.0f, step);
      }
      if (SqrMagnitude(side) > 0) c = SlidePass(c, side, kSide, hits, true, nullptr);
      if (down + stepped > 0) c = SlidePass(c, Vector3(0, -(down + stepped), 0), kDown, hits, true, &landed);
      return c;
    };
    // Stepping needs ground underfoot, sideways motion and no upward motion, so a jump is not
    // lifted further.
    const float step = (wasGrounded && up == 0 && SqrMagnitude(side) > 1e-12f) ? stepOffset_ : 0.0f;
    bool landed = false;
    const Vector3 start = center;
    center = passes(start, step, landed);
    if (step > 0 && !landed) {
      // The step up found no footing (a wall too high, or a drop): move again as if there were no step.
      hits.clear();
      collisionFlags_ = CollisionFlags::None;
      center = passes(start, 0.0f, landed);
    }
  }

  // Applies the centre's displacement to the object's position, which keeps the capsule's offset
  // from it.
  const Vector3 newPosition = startPosition + (center - startCenter);
  t.SetPosition(newPosition);
  syncedMatrix_ = t.localToWorldMatrix();
  object_->setWorldTransform(Pose(center, IdentityQuaternion()));
  world.bullet().updateSingleAabb(object_.get());
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (newPosition - startPosition) / dt : Vector3(0);

  // Searches from the newest hit, so the ground is the last touch on the lower cap, stored in
  // world and local space for the next move's carry.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->point.y < center.y - worldHalfSegment() - kClassifyTolerance) {
      ground_ = Ref<Collider>(it->collider);
      groundWorldPoint_ = it->point;
      groundLocalPoint_ = it->collider->transform().InverseTransformPoint(it->point);
      break;
    }
  }
  // Copied before delivery because a handler may call Move again and overwrite the member.
  const CollisionFlags flags = collisionFlags_;
  DeliverHits(hits);
  return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  const float gravity = world_ ? world_->gravity().y : -9.81f;
  // On ground the fall restarts at one step's gravity, enough to keep pressing down. With -9.81
  // and a step of 0.02 that is -0.1962, then -0.3924 after a step in the air.
  fallSpeed_ = isGrounded() ? gravity * dt : fallSpeed_ + gravity * dt;
  Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
  return isGrounded();
}

void CharacterController::DeliverHits(const std::vector<ControllerColliderHit>& hits) {
  if (hits.empty()) return;
  // Handlers may add components while being called, so the loop runs over a list taken beforehand.
  std::vector<Component*> list;
  for (const auto& comp : gameObject().components()) list.push_back(comp.get());
  for (const ControllerColliderHit& hit : hits) {
    // A handler may have switched off this controller or the collider it touched.
    if (!world_ || IsDead() || !hit.collider->physicsWorld()) return;
    for (Component* comp : list) {
      if (comp->IsDead()) continue;
      if (auto* handler = dynamic_cast<IControllerColliderHitHandler*>(comp)) handler->OnControllerColliderHit(hit);
      if (!world_ || !hit.collider->physicsWorld()) break;
    }
  }
}

}  // namespace engine
