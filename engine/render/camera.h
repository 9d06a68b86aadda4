#pragma once
// A camera: where the world is seen from and which part of the screen it fills.
//
// View space is left-handed like the world: x right, y up, and the camera
// looks along its +z. projectionMatrix() maps view space to OpenGL clip space
// (depth -1 at the near plane, +1 at the far plane, w = view z); triangles
// that wind clockwise on screen are front faces (glFrontFace(GL_CW)).
// Screen points are pixels from the bottom-left corner of the screen, with z
// the distance in front of the camera along its forward axis (view z);
// viewport points are 0..1 across the camera's own rect.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/render/clear_flags.h"

namespace engine {

class Texture2D;

class Camera final : public Component {
 public:
  Camera();

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  // Half the visible height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  // Vertical, degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = Clamp(degrees, 0.00001f, 179.0f); }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }

  // The viewport on the screen, 0..1 from the bottom-left corner.
  Rect rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  // A render target (Texture2D::CreateRenderTarget) this camera draws into
  // instead of the screen, before the screen's cameras; null for the screen.
  const std::shared_ptr<Texture2D>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<Texture2D> texture);

  // The rect in pixels of the current screen (Screen::width() x height()),
  // or of the target texture, clipped to it.
  Rect pixelRect() const;
  void SetPixelRect(const Rect& pixels);
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the pixel rect, unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  // Cameras draw in increasing depth; later ones over earlier ones.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  // Bit i set: objects on layer i are drawn.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1; }

  // World to view space: the inverse of the camera's position and rotation (scale ignored).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // projectionMatrix() * worldToCameraMatrix().
  Matrix4x4 viewProjectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point (perspective: away from the eye;
  // orthographic: along the camera's forward axis).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  Rect rect_{0, 0, 1, 1};
  float aspectOverride_ = 0;
  float depth_ = 0;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0};
  int cullingMask_ = -1;
  std::shared_ptr<Texture2D> targetTexture_;
  class RenderSystem* registeredIn_ = nullptr;
};

}  // namespace engine
