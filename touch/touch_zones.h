#pragma once
// The concrete touch zones and the small geometry under them: a rectangle in
// a transform's local x-y plane, and the projection of a screen point onto
// the plane of a flat scene object.

#include <array>
#include <optional>

#include "engine/math/math.h"
#include "touch/polygon2d.h"
#include "touch/screen_units.h"
#include "touch/touch_button_controller.h"

namespace engine {
class Transform;
class Camera;
class Collider2D;
class RectTransform;
}  // namespace engine

namespace UniButton {

struct Space2DUtility {
  // Through the transform's position, facing against its forward direction.
  static engine::Plane Compute2DObjectPlane(const engine::Transform& t);
  static bool ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& t, const engine::Camera& camera,
                                                       engine::Vector2 screenPoint, engine::Vector3& world);
  static bool ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& t, const engine::Camera& camera,
                                                       engine::Vector2 screenPoint, engine::Vector3& local);
};

// A rectangle centred at (x, y) in a transform's local x-y plane, in local units.
struct Rectangle {
  float x = 0, y = 0, width = 1, height = 1;

  Rectangle() = default;
  Rectangle(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  bool Contains(engine::Vector2 localPoint) const { return GetRect().Contains(localPoint); }
  bool Contains(const engine::Transform& t, const engine::Vector3& worldPoint) const;
  bool Contains(const engine::Transform& t, const engine::Camera& camera, engine::Vector2 screenPoint) const;
  bool Raycast(const engine::Transform& t, const engine::Ray& ray, engine::Vector3& hitPoint, float& distance) const;
  bool Raycast(const engine::Transform& t, const engine::Ray& ray) const;
  bool Project(const engine::Transform& t, const engine::Camera& camera, engine::Vector2 screenPoint,
               engine::Vector3& projectionInWorldSpace) const;
  static engine::Plane ComputeRectanglePlane(const engine::Transform& t) { return Space2DUtility::Compute2DObjectPlane(t); }

  engine::Rect GetRect() const { return {x - width / 2, y - height / 2, width, height}; }
  engine::Vector2 Size() const { return {width, height}; }
  void SetSize(engine::Vector2 s) {
    width = s.x;
    height = s.y;
  }
  engine::Vector2 Extent() const { return Size() * 0.5f; }
  engine::Vector2 Center() const { return {x, y}; }
  static constexpr int VertexCount = 4;
  engine::Vector2 Left() const { return {x - width / 2, y}; }
  engine::Vector2 Right() const { return {x + width / 2, y}; }
  engine::Vector2 Top() const { return {x, y + height / 2}; }
  engine::Vector2 Bottom() const { return {x, y - height / 2}; }
  engine::Vector2 TopLeft() const { return {x - width / 2, y + height / 2}; }
  engine::Vector2 TopRight() const { return {x + width / 2, y + height / 2}; }
  engine::Vector2 BottomRight() const { return {x + width / 2, y - height / 2}; }
  engine::Vector2 BottomLeft() const { return {x - width / 2, y - height / 2}; }
  // (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin), z 0.
  std::array<engine::Vector3, 4> GetLocalVertices() const;
  std::array<engine::Vector3, 4> GetWorldVertices(const engine::Transform& t) const;
  static engine::Vector3 TransformLocal2DPointIntoWorldSpace(const engine::Transform& t, engine::Vector2 p);
  static engine::Vector3 ProjectIntoLocalSpace(const engine::Transform& t, const engine::Vector3& world);

  // Screen-aligned forms: the transform's place on screen (with depth) and its
  // world scale in pixels; a null camera is replaced by the main camera.
  static void GetScreenAlignedTransformInfos(const engine::Transform& t, const engine::Camera*& camera,
                                             engine::Vector3& centre, engine::Vector2& scale);
  // The size on screen around that centre, y measured down from the top of the screen.
  engine::Rect GetScreenAlignedRectangle(const engine::Transform& t, const engine::Camera* camera) const;
  std::array<engine::Vector3, 4> GetScreenAlignedVertices(const engine::Transform& t,
                                                          const engine::Camera* camera) const;
  static void GetViewportAlignedTransformInfos(const engine::Transform& t, const engine::Camera*& camera,
                                               engine::Vector3& centre, engine::Vector2& scale);
  engine::Rect GetViewportAlignedRectangle(const engine::Transform& t, const engine::Camera* camera) const;
};

class RectangleShape : public engine::Component {
 public:
  Rectangle rectangle;
  engine::Vector2 LocalSize() const { return rectangle.Size(); }
  void SetLocalSize(engine::Vector2 s) { rectangle.SetSize(s); }
  engine::Vector2 LossyWorldSize() const;
  bool Contains(const engine::Camera& camera, engine::Vector2 screenPoint) const {
    return rectangle.Contains(transform(), camera, screenPoint);
  }
  bool Project(const engine::Camera& camera, engine::Vector2 screenPoint, engine::Vector3& world) const {
    return rectangle.Project(transform(), camera, screenPoint, world);
  }
  std::array<engine::Vector3, 4> GetLocalVertices() const { return rectangle.GetLocalVertices(); }
  std::array<engine::Vector3, 4> GetWorldVertices() const { return rectangle.GetWorldVertices(transform()); }
};

// Unset targets contain nothing (before any inversion).
class TouchZone_Collider : public TouchZoneBase {
 public:
  using TouchZoneBase::ContainsScreenPoint;  // the one-point test, beside the override below
  engine::Ref<engine::Collider2D> collider2DComponent;
  bool invertZone = false;

 protected:
  bool ContainsScreenPoint(engine::Vector2 p, engine::Camera& camera) const override;
};

class TouchZone_UIRect : public TouchZoneBase {
 public:
  using TouchZoneBase::ContainsScreenPoint;  // the one-point test, beside the override below
  engine::Ref<engine::RectTransform> rectTransform;
  bool invertZone = false;

 protected:
  bool ContainsScreenPoint(engine::Vector2 p, engine::Camera& camera) const override;
};

class TouchZone_RectangleShape : public TouchZoneBase {
 public:
  using TouchZoneBase::ContainsScreenPoint;  // the one-point test, beside the override below
  engine::Ref<RectangleShape> rectangleShape;
  bool invertZone = false;
  bool Project(engine::Vector2 p, engine::Vector3& world) const;

 protected:
  bool ContainsScreenPoint(engine::Vector2 p, engine::Camera& camera) const override;
};

class TouchZone_TransformedRectangle : public TouchZoneBase {
 public:
  using TouchZoneBase::ContainsScreenPoint;  // the one-point test, beside the override below
  Rectangle rectangle;

 protected:
  bool ContainsScreenPoint(engine::Vector2 p, engine::Camera& camera) const override;
};

// A convex polygon in the local x-y plane of its own transform unless another is set.
class TouchZone_TransformedPolygon : public TouchZoneBase {
 public:
  using TouchZoneBase::ContainsScreenPoint;  // the one-point test, beside the override below
  Polygon2DWithTransform polygon{EPolygonPrimitive::Square};
  void Awake() override {
    if (!polygon.polygonXYPlaneTransform) polygon.polygonXYPlaneTransform = &transform();
  }

 protected:
  bool ContainsScreenPoint(engine::Vector2 p, engine::Camera& camera) const override {
    return polygon.ContainsScreenPointAsConvex(p, camera);
  }
};

class TouchZone_ScreenRectangle : public TouchZoneBase {
 public:
  using TouchZoneBase::ContainsScreenPoint;  // the one-point test, beside the override below
  std::optional<ScreenRectangle> screenRectangle;
  // Empty without a screen rectangle.
  engine::Rect GetScreenRectangle(const engine::Camera& camera) const;

 protected:
  bool ContainsScreenPoint(engine::Vector2 p, engine::Camera& camera) const override;
};

}  // namespace UniButton
