/*
 * Keeps a camera circling a target at a yaw, pitch and zoom that the player changes. Each
 * LateUpdate samples the pointer, moves the camera, and only then updates the angles and zoom, so
 * input shows in the position one frame later. The rotation step reads the pointer sample, which
 * must therefore be taken first. Without a target the camera stays put, though angles and zoom
 * still follow input.
 */
#include "core/camera/camera_orbit.h"

#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/physics3d/physics_world.h"
#include "engine/time/time.h"

using engine::Vector2;
using engine::Vector3;

void CameraOrbit::Start() {
  if (!target) return;
  const Vector3 angles = target->eulerAngles();
  _horizontalRotationY = angles.y - 45;
  // The pitch is not clamped yet: a level target gives 0, which the first CalculateRotation raises
  // to verticalRotationMin.
  _verticalRotationX = angles.x;
}

void CameraOrbit::LateUpdate() {
  sample_ = pointer_.Sample();
  PerformCameraMovement();
  CalculateRotation();
  CalculateZoom();
}

void CameraOrbit::PerformCameraMovement() {
  if (!target) return;
  const engine::Quaternion r = engine::Euler(_verticalRotationX, _horizontalRotationY, 0);
  const Vector3 d = r * Vector3(1, 1, 1);
  // The length of d is the square root of 3 at all angles, so a _zoom of 15 puts the camera about
  // 26 units away.
  const Vector3 wanted = target->position() + Vector3(0, 2, 0) - 2.0f * engine::Vec3::up - d * _zoom;
  camMask = wanted;
  transform().SetPosition(SmoothCamMethod(wanted, false));
  transform().LookAt(*target);
}

Vector3 CameraOrbit::SmoothCamMethod(const Vector3& camPosition, bool isCollision) {
  if (isCollision) return camPosition;
  // Covers a share of the remaining gap per frame: 0.02 s at a factor of 4 closes 8 percent. The
  // clamp keeps a long frame from overshooting.
  return engine::Lerp(transform().position(), camPosition,
                      engine::Clamp01(engine::Time::deltaTime() * rotationSmooth));
}

Vector2 CameraOrbit::CalculateRotationDelta(bool& rotationChanged) {
  const Vector3 pointer(sample_.position, 0);
  if (sample_.down) _mouseLastPos = pointer;
  // A mouse drag has no touches, hence "at most one" rather than "exactly one".
  if (engine::Input::touchCount() <= 1 && sample_.held) {
    if (!_wasMultitouch) {
      rotationChanged = true;
      const Vector3 m = pointer - _mouseLastPos;
      _mouseLastPos = pointer;
      const float dt = engine::Time::deltaTime();
      // Horizontal turning also grows with _zoom. A 10 pixel drag at speed 1, _zoom 20 and 0.02 s
      // turns 14.4 degrees.
      return {m.x * horizontalSpeed * _zoom * dt * 3.6f, m.y * verticalSpeed * dt * 3.6f};
    }
    // The first frame after a pinch: start the drag afresh from here.
    _wasMultitouch = false;
  } else {
    // Also set while nothing is held, so the first held frame of a drag just records the pointer
    // and turns nothing.
    _wasMultitouch = true;
  }
  _mouseLastPos = pointer;
  rotationChanged = false;
  return {0, 0};
}

void CameraOrbit::CalculateRotation() {
  HorizontalAxis = 0;
  VerticalAxis = 0;
  bool changed = false;
  const Vector2 delta = CalculateRotationDelta(changed);
  if (changed) {
    HorizontalAxis = delta.x;
    VerticalAxis = delta.y;
  }
  _horizontalRotationY = ClampAngle(_horizontalRotationY + HorizontalAxis);
  // Subtracting means that an increase in pointer y lowers the pitch.
  _verticalRotationX = engine::Clamp(_verticalRotationX - VerticalAxis, verticalRotationMin, verticalRotationMax);
}

float CameraOrbit::ClampAngle(float v) {
  if (v > 360) return 0;
  if (v < 0) return v + 360;
  return v;
}

void CameraOrbit::CalculateZoom() {
  float z = engine::Input::GetAxis("Mouse ScrollWheel") * zoomSpeed;
  // This test passes only for exactly 0, so the pinch is read when the wheel is idle.
  if (std::abs(z) < std::numeric_limits<float>::denorm_min()) z = GetMultitouchZoom() * multitouchZoomSpeed;
  _zoom = engine::Clamp(_zoom + z, minZoom, maxZoom);
}

float CameraOrbit::GetMultitouchZoom() const {
  if (engine::Input::touchCount() != 2) return 0;
  const engine::Touch a = engine::Input::GetTouch(0);
  const engine::Touch b = engine::Input::GetTouch(1);
  const float before = engine::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = engine::Distance(a.position, b.position);
  // Spreading the fingers gives a negative value and brings the camera closer: from 100 to 140
  // apart is -40, or -4 zoom at a speed of 0.1.
  return before - now;
}

Vector3 CameraOrbit::OccludeRay(Vector3& camPosition, const Vector3& targetFollow, bool& isCollision) {
  Vector3 result = targetFollow;
  const Vector3 toMask = camMask - camPosition;
  const float length = engine::Magnitude(toMask);
  if (length > 0) hit = engine::PhysicsWorld3D::Current().Raycast(camPosition, toMask / length, length, {CamOcclusion});
  if (length > 0 && hit) {
    rotationSmooth = 10;
    result.x = hit.point.x + hit.normal.x * 0.5f;
    result.z = hit.point.z + hit.normal.z * 0.5f;
  }
  isCollision = false;
  return result;
}
