#pragma once
// A camera orbiting a target: dragging the primary pointer turns it, the
// mouse wheel or a two-finger pinch zooms, and it glides after the wanted
// position. Runs after every frame: move, then rotate, then zoom.

#include "core/layout/primary_pointer.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/physics3d/physics_types.h"

namespace engine {
class Transform;
}

class CameraOrbit : public engine::Component {
 public:
  float rotationSmooth = 4;  // follow speed factor, per second
  float horizontalSpeed = 1;
  float verticalSpeed = 12;
  float verticalRotationMin = 50;  // degrees
  float verticalRotationMax = 100;
  float _zoom = 0;  // distance factor, held in [minZoom, maxZoom] from the first zoom step on
  float minZoom = 15;
  float maxZoom = 50;
  float zoomSpeed = 12;
  float multitouchZoomSpeed = 0.1f;
  float _horizontalRotationY = 70;  // yaw, degrees
  float _verticalRotationX = 55;    // pitch, degrees
  engine::Ref<engine::Transform> target;
  int CamOcclusion = 0;  // layer mask of the occlusion cast
  engine::RaycastHit hit;  // the last occlusion cast's result
  engine::Vector3 camMask{0};
  engine::Vector3 followMask{0};
  float HorizontalAxis = 0;
  float VerticalAxis = 0;

  void PerformCameraMovement();
  void CalculateRotation();
  void CalculateZoom();
  engine::Vector2 CalculateRotationDelta(bool& rotationChanged);
  engine::Vector3 SmoothCamMethod(const engine::Vector3& camPosition, bool isCollision);
  float GetMultitouchZoom() const;
  static float ClampAngle(float v);
  // Pulls the camera in front of whatever hides the target (nothing calls it per frame).
  engine::Vector3 OccludeRay(engine::Vector3& camPosition, const engine::Vector3& targetFollow, bool& isCollision);

  void Start() override;
  void LateUpdate() override;

 private:
  bool _wasMultitouch = false;
  engine::Vector3 _mouseLastPos{0};
  PrimaryPointer pointer_;
  PrimaryPointerSample sample_;
};
