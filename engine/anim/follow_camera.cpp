/*
 * Moves a rig towards a wanted place and turns it towards a look target, closing an exponential
 * share of the gap on each step. LateUpdate picks the clock and calls Step, which only snaps if no
 * Snap has happened yet. Later steps move first and turn second, so the look direction is taken
 * from the new position.
 */
#include "engine/anim/follow_camera.h"

#include <cmath>
#include <limits>

#include "engine/time/time.h"

namespace engine {

// With damping 1, a step of 0.5 s closes 0.9 of the gap; two of them leave 0.1 * 0.1 = 0.01, the
// same as one step of 1 s.
float DampingFraction(float dampingSeconds, float dt) {
  // Tested before dt, so an undamped axis closes its gap even while time stands still.
  if (dampingSeconds <= 0) return 1.0f;
  if (dt <= 0) return 0.0f;
  // ln(100): after `dampingSeconds` one hundredth of the gap is left.
  constexpr float kLn100 = 4.6051702f;
  return 1.0f - std::exp(-kLn100 * dt / dampingSeconds);
}

// The caller must keep velocity between calls, as it is both read and updated.
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  Vector3 v(velocity, 0.0f);
  const Vector3 out = SmoothDamp(Vector3(current, 0.0f), Vector3(target, 0.0f), v, smoothTime, maxSpeed, deltaTime);
  velocity = Vector2(v);
  return Vector2(out);
}

Vector3 FollowCamera::DesiredPosition() const {
  const Transform* f = follow.get();
  // Without a target the rig's own place is the wanted one.
  if (!f) return transform().position();
  if (body == Body::Framing) return f->drawnPosition() + trackedObjectOffset - transform().forward() * cameraDistance;
  const Vector3 offset = offsetSpace == OffsetSpace::Target ? f->rotation() * followOffset : followOffset;
  return f->drawnPosition() + offset;
}

void FollowCamera::Snap() {
  snapped_ = true;
  Transform& t = transform();
  if (lookAt) {
    // Framing places the rig along its forward axis, so turn first.
    const Vector3 target = lookAt->drawnPosition() + lookAtOffset;
    if (follow && body == Body::Offset) t.SetPosition(DesiredPosition());
    const Vector3 dir = target - t.position();
    // A look target at the rig's own place gives no direction, so the rotation is kept.
    if (SqrMagnitude(dir) > 1e-12f) t.SetRotation(LookRotation(dir));
  }
  if (follow) t.SetPosition(DesiredPosition());
}

void FollowCamera::LateUpdate() { Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void FollowCamera::Step(float dt) {
  if (!snapped_) {
    Snap();
    return;
  }
  Transform& t = transform();
  if (follow) {
    const Quaternion r = t.rotation();
    // The gap is turned into the rig's own axes so that damping applies per axis, and r turns the
    // result back.
    const Vector3 gap = glm::inverse(r) * (DesiredPosition() - t.position());
    const Vector3 moved(gap.x * DampingFraction(damping.x, dt), gap.y * DampingFraction(damping.y, dt),
                        gap.z * DampingFraction(damping.z, dt));
    t.SetPosition(t.position() + r * moved);
  }
  if (lookAt) {
    const Vector3 dir = lookAt->drawnPosition() + lookAtOffset - t.position();
    if (SqrMagnitude(dir) > 1e-12f)
      t.SetRotation(Slerp(t.rotation(), LookRotation(dir), DampingFraction(lookAtDamping, dt)));
  }
}

}  // namespace engine
