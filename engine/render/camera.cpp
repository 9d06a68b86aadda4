/*
 * Converts points between world, viewport and screen space and builds the matching matrices. World
 * points go through view space, using only the transform's position and rotation, and then through
 * the projection settings to the viewport; pixelRect links the viewport to pixels of the screen or
 * the target texture. Nothing is cached, so a change to the transform, the rect, the target or the
 * screen size shows in the next call. Enabling and disabling the component adds it to and takes it
 * off the render system's camera list, which the static lookups read.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

Camera::Camera() = default;

Camera* Camera::main() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  if (!rs) return nullptr;
  for (Camera* c : rs->cameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  if (!rs) return {};
  // A copy, so the caller can enable or disable cameras while walking through it.
  return {rs->cameras().begin(), rs->cameras().end()};
}

int Camera::allCamerasCount() {
  RenderSystem* rs = RenderSystem::CurrentOrNull();
  return rs ? static_cast<int>(rs->cameras().size()) : 0;
}

void Camera::OnEnable() {
  // Remembered so that OnDisable takes the camera off the same list, even if another render system
  // is current by then.
  registeredIn_ = &RenderSystem::Current();
  registeredIn_->cameraList().Add(this);
}

void Camera::OnDisable() {
  if (registeredIn_) registeredIn_->cameraList().Remove(this);
  registeredIn_ = nullptr;
}

void Camera::SetTargetTexture(std::shared_ptr<Texture2D> texture) {
  if (texture && !texture->isRenderTarget()) {
    Log::Error("Camera.targetTexture: \"" + texture->name() + "\" is not a render target; the camera draws to the screen");
    // A refused texture also drops the previous target rather than keeping it.
    texture = nullptr;
  }
  targetTexture_ = std::move(texture);
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetTexture_ ? targetTexture_->width() : Screen::width());
  const float h = static_cast<float>(targetTexture_ ? targetTexture_->height() : Screen::height());
  // Clamps the edges, not the size: a rect from x = -0.25 with width 1 on an 800 pixel wide screen
  // becomes x = 0 and width 600.
  const float x0 = Clamp01(rect_.xMin()), y0 = Clamp01(rect_.yMin());
  const float x1 = Clamp01(rect_.xMax()), y1 = Clamp01(rect_.yMax());
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

void Camera::SetPixelRect(const Rect& pixels) {
  // At least 1, so a screen without size does not divide by zero. The rect is stored unclamped;
  // pixelRect clips it when read.
  const float w = static_cast<float>(std::max(targetTexture_ ? targetTexture_->width() : Screen::width(), 1));
  const float h = static_cast<float>(std::max(targetTexture_ ? targetTexture_->height() : Screen::height(), 1));
  rect_ = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
  // Zero stands for "not set", so only a positive override counts.
  if (aspectOverride_ > 0) return aspectOverride_;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& t = transform();
  return glm::translate(Matrix4x4(1), t.position()) * glm::mat4_cast(t.rotation());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Undoes cameraToWorldMatrix in reverse order, translation first and rotation second. The
  // conjugate equals the inverse only for a unit quaternion, so the rotation must be normalized.
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Matrix4x4(1), -t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    const float h = orthographicSize_, w = orthographicSize_ * a;
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(fieldOfView_ * kDeg2Rad, a, near_, far_);
}

Matrix4x4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

// View space straight from the transform, without the matrix inverse, so
// round trips stay exact to float precision.
static Vector3 ToView(const Transform& t, const Vector3& world) {
  return glm::conjugate(t.rotation()) * (world - t.position());
}

// Gives the same x and y as the projection matrix, scaled to 0..1, but keeps view z as the depth.
// With a 90 degree field of view and aspect 1, the view point (1, 0, 2) has nx = 0.5 and lands at
// x = 0.75. A point behind the camera can also land within 0..1, so callers need to check the sign
// of z.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 v = ToView(transform(), world);
  const float a = aspect();
  float nx, ny;
  if (orthographic_) {
    nx = v.x / (orthographicSize_ * a);
    ny = v.y / orthographicSize_;
  } else {
    const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    nx = v.x / (v.z * tanHalf * a);
    ny = v.y / (v.z * tanHalf);
  }
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

// Reverses WorldToViewportPoint, so both must change together. In perspective the offset grows
// with z, and at z = 0 every viewport point falls on the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
  const float a = aspect();
  Vector3 v;
  if (orthographic_) {
    v = {nx * orthographicSize_ * a, ny * orthographicSize_, z};
  } else {
    const float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    v = {nx * z * tanHalf * a, ny * z * tanHalf, z};
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * v;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  // A rect without width or height maps to 0 instead of dividing by zero.
  return {r.width != 0 ? (screen.x - r.x) / r.width : 0.0f, r.height != 0 ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// In perspective the direction runs from the eye to the near-plane point, so the near distance
// must not be 0: the two would coincide and leave no direction.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  if (orthographic_) return Ray(origin, transform().forward());
  return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
