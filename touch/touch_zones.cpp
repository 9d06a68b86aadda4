/*
 * Tests screen points against areas placed in the world, on the UI or directly on the screen. For
 * world areas the point becomes a camera ray, the ray is cut with the plane of the object, and the
 * hit is compared in the object's local space or by a collider. A second group of Rectangle
 * methods goes the other way and measures how large a rectangle appears in pixels or viewport
 * units. The zone classes at the end are thin adapters that choose one of these tests and, where
 * they have the flag, apply invertZone to its result.
 */
#include "touch/touch_zones.h"

#include "engine/object/transform.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace UniButton {

using engine::Vector2;
using engine::Vector3;

// The plane passes through the object's position and its normal points against forward, towards a
// viewer who looks along forward.
engine::Plane Space2DUtility::Compute2DObjectPlane(const engine::Transform& t) {
  return engine::Plane(-t.forward(), t.position());
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& t, const engine::Camera& camera,
                                                              Vector2 screenPoint, Vector3& world) {
  const engine::Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  float enter = 0;
  if (!Compute2DObjectPlane(t).Raycast(ray, enter)) {
    // On a miss the output is zeroed, so only the return value tells a miss from a real hit at the
    // origin.
    world = Vector3(0);
    return false;
  }
  world = ray.GetPoint(enter);
  return true;
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& t, const engine::Camera& camera,
                                                              Vector2 screenPoint, Vector3& local) {
  Vector3 world;
  if (!ProjectScreenPointOn2DObjectInWorldSpace(t, camera, screenPoint, world)) {
    local = Vector3(0);
    return false;
  }
  local = t.InverseTransformPoint(world);
  return true;
}

// Local z is dropped, so a point in front of or behind the rectangle counts as inside when its
// local x and y fit.
bool Rectangle::Contains(const engine::Transform& t, const Vector3& worldPoint) const {
  const Vector3 local = t.InverseTransformPoint(worldPoint);
  return Contains(Vector2(local.x, local.y));
}

// False has two meanings here. If the ray misses the plane, hitPoint is zero; if it hits the plane
// outside the rectangle, hitPoint and distance still describe that hit.
bool Rectangle::Raycast(const engine::Transform& t, const engine::Ray& ray, Vector3& hitPoint, float& distance) const {
  distance = 0;
  if (!ComputeRectanglePlane(t).Raycast(ray, distance)) {
    hitPoint = Vector3(0);
    return false;
  }
  hitPoint = ray.origin + ray.direction * distance;
  // In local space rotation and scale are already undone, so the plain width and height can be
  // compared.
  const Vector3 local = t.InverseTransformPoint(hitPoint);
  return Contains(Vector2(local.x, local.y));
}

bool Rectangle::Raycast(const engine::Transform& t, const engine::Ray& ray) const {
  Vector3 hit;
  float distance;
  return Raycast(t, ray, hit, distance);
}

bool Rectangle::Contains(const engine::Transform& t, const engine::Camera& camera, Vector2 screenPoint) const {
  return Raycast(t, camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}));
}

// As with Raycast, world may hold a point on the plane although the result is false.
bool Rectangle::Project(const engine::Transform& t, const engine::Camera& camera, Vector2 screenPoint,
                        Vector3& world) const {
  float distance;
  return Raycast(t, camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), world, distance);
}

std::array<Vector3, 4> Rectangle::GetLocalVertices() const {
  const engine::Rect r = GetRect();
  // The corners run around the outline from the minimum corner, first along y. The world and
  // screen-aligned versions start from this array and keep its order.
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> Rectangle::GetWorldVertices(const engine::Transform& t) const {
  auto v = GetLocalVertices();
  for (Vector3& p : v) p = t.TransformPoint(p);
  return v;
}

Vector3 Rectangle::TransformLocal2DPointIntoWorldSpace(const engine::Transform& t, Vector2 p) {
  return t.TransformPoint({p.x, p.y, 0});
}

Vector3 Rectangle::ProjectIntoLocalSpace(const engine::Transform& t, const Vector3& world) {
  return t.InverseTransformPoint(world);
}

// Finds the screen position of the object and the number of pixels per local unit on each axis.
// The camera parameter is also an output: a null one is replaced by the main camera, and callers
// test it afterwards. If it is still null, centre and scale are zero.
void Rectangle::GetScreenAlignedTransformInfos(const engine::Transform& t, const engine::Camera*& camera,
                                               Vector3& centre, Vector2& scale) {
  if (!camera) camera = engine::Camera::main();
  centre = Vector3(0);
  scale = Vector2(0);
  if (!camera) return;
  centre = camera->WorldToScreenPoint(t.position());
  // centre keeps its depth, so the world size of one pixel is measured at the object's distance,
  // which matters under perspective.
  const Vector3 world0 = camera->ScreenToWorldPoint(centre);
  const float right = glm::length(camera->ScreenToWorldPoint(centre + Vector3(1, 0, 0)) - world0);
  const float up = glm::length(camera->ScreenToWorldPoint(centre + Vector3(0, 1, 0)) - world0);
  const Vector3 s = t.lossyScale();
  // If a pixel spans 0.01 world units and the object is scaled by 2, the result is 200 pixels per
  // local unit, and a width of 3 covers 600 pixels. A zero span gives scale 0 instead of a
  // division by zero.
  scale = {right > 0 ? s.x / right : 0, up > 0 ? s.y / up : 0};
}

engine::Rect Rectangle::GetScreenAlignedRectangle(const engine::Transform& t, const engine::Camera* camera) const {
  Vector3 centre;
  Vector2 scale;
  GetScreenAlignedTransformInfos(t, camera, centre, scale);
  if (!camera) return {};
  const float w = width * scale.x, h = height * scale.y;
  // Screen y is flipped to count from the top. With a camera 1080 pixels high, centre.y 300 and h
  // 100, the rectangle starts at 1080 - 300 - 50 = 730. Rotation of the object has no influence.
  return {centre.x - w / 2, static_cast<float>(camera->pixelRect().height) - centre.y - h / 2, w, h};
}

std::array<Vector3, 4> Rectangle::GetScreenAlignedVertices(const engine::Transform& t,
                                                            const engine::Camera* camera) const {
  Vector3 centre;
  Vector2 scale;
  GetScreenAlignedTransformInfos(t, camera, centre, scale);
  auto v = GetLocalVertices();
  // Without a camera the corners come back in local space, not in world space.
  if (!camera) return v;
  // No flip of y here, because the points go straight back through the camera, at the object's own
  // depth.
  for (Vector3& p : v) p = camera->ScreenToWorldPoint({centre.x + p.x * scale.x, centre.y + p.y * scale.y, centre.z});
  return v;
}

void Rectangle::GetViewportAlignedTransformInfos(const engine::Transform& t, const engine::Camera*& camera,
                                                 Vector3& centre, Vector2& scale) {
  GetScreenAlignedTransformInfos(t, camera, centre, scale);
  if (!camera) return;
  const engine::Rect px = camera->pixelRect();
  centre = camera->WorldToViewportPoint(t.position());
  // Turns pixels per unit into fractions of the view: 200 pixels per unit on a view 1000 pixels
  // wide give 0.2.
  scale = {px.width > 0 ? scale.x / px.width : 0, px.height > 0 ? scale.y / px.height : 0};
}

engine::Rect Rectangle::GetViewportAlignedRectangle(const engine::Transform& t, const engine::Camera* camera) const {
  Vector3 centre;
  Vector2 scale;
  GetViewportAlignedTransformInfos(t, camera, centre, scale);
  // Without a camera both scales are zero, so the result is an empty rectangle at the origin.
  const float w = width * scale.x, h = height * scale.y;
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Vector2 RectangleShape::LossyWorldSize() const {
  const Vector3 s = transform().lossyScale();
  return {rectangle.width * s.x, rectangle.height * s.y};
}

bool TouchZone_Collider::ContainsScreenPoint(Vector2 p, engine::Camera& camera) const {
  const engine::Collider2D* collider = collider2DComponent.get();
  // A zone without its collider accepts nothing, even when inverted; the UI and shape zones below
  // treat a missing reference alike.
  if (!collider) return false;
  Vector3 world;
  // A ray that misses the plane is outside even when the zone is inverted.
  if (!Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(collider->transform(), camera, p, world)) return false;
  // Comparing with invertZone flips the answer only when the flag is set: a hit in an inverted
  // zone is true != true, hence false. The collider is asked in world x and y, without depth.
  return collider->OverlapPoint({world.x, world.y}) != invertZone;
}

bool TouchZone_UIRect::ContainsScreenPoint(Vector2 p, engine::Camera& camera) const {
  const engine::RectTransform* rect = rectTransform.get();
  if (!rect) return false;
  return engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, p, &camera) != invertZone;
}

bool TouchZone_RectangleShape::ContainsScreenPoint(Vector2 p, engine::Camera& camera) const {
  const RectangleShape* shape = rectangleShape.get();
  if (!shape) return false;
  return shape->Contains(camera, p) != invertZone;
}

// Gives the world point under a screen point, with the zone's own or the main camera. invertZone
// plays no part, and world is left untouched when the shape or the camera is missing.
bool TouchZone_RectangleShape::Project(Vector2 p, Vector3& world) const {
  const RectangleShape* shape = rectangleShape.get();
  engine::Camera* camera = GetCamera();
  if (!shape || !camera) return false;
  return shape->Project(*camera, p, world);
}

bool TouchZone_TransformedRectangle::ContainsScreenPoint(Vector2 p, engine::Camera& camera) const {
  // Uses this component's own transform, so moving, turning or scaling the object moves the touch
  // area with it.
  return rectangle.Contains(transform(), camera, p);
}

engine::Rect TouchZone_ScreenRectangle::GetScreenRectangle(const engine::Camera& camera) const {
  if (!screenRectangle) return {};
  return screenRectangle->GetScreenRectangleInPixel(camera);
}

bool TouchZone_ScreenRectangle::ContainsScreenPoint(Vector2 p, engine::Camera& camera) const {
  // Compares pixels directly; no ray or plane is involved.
  return GetScreenRectangle(camera).Contains(p);
}

}  // namespace UniButton
