/*
 * Works in two layers, one flat and one placed in the scene. Polygon2D keeps an ordered vertex
 * list and calculates purely in x and y, while Polygon2DWithTransform pairs such a polygon with an
 * optional transform and accepts world points, screen points and other placed polygons.
 * PolygonShape carries a placed polygon on a scene component and supplies the component's own
 * transform in Awake if none was set. Polygon2D::AddVertex appends without checking winding or
 * convexity, so callers must establish both before they use the convex operations.
 */
#pragma once
// 2D polygon geometry: convex containment, separating-axis overlap with a
// push-out vector, ray casts and distances; and a polygon placed in the local
// x-y plane of a scene transform, with projection of world and screen points.
//
// Convex operations expect clockwise vertices with y up, as the square lists them.

#include <limits>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {
class Transform;
class Camera;
}  // namespace engine

namespace UniButton {

enum class EPolygonPrimitive { Square = 0 };

// The vertex list is the only state. Bounds and size are not cached, so nothing has to be
// refreshed after the list is edited.
class Polygon2D {
 public:
  // A fresh result reports no intersection and a zero push, so a caller can read all three fields
  // even when nothing was found.
  struct PolygonCollisionResult {
    bool WillIntersect = false;
    bool Intersect = false;
    engine::Vector2 MinimumTranslationVector{0};
  };

  Polygon2D() = default;
  explicit Polygon2D(EPolygonPrimitive primitive) { MakeInto(primitive); }

  // Order carries meaning: (0, 0), (0, 1), (1, 1), (1, 0) runs clockwise with y up, while the same
  // four points listed backwards run counterclockwise and break the precondition of the convex
  // operations.
  std::vector<engine::Vector2> vertices;

  void MakeInto(EPolygonPrimitive primitive);
  void MakeIntoASquare() { MakeInto(EPolygonPrimitive::Square); }
  // Returns the live list, not a copy. AddVertex can reallocate it and Clear empties it, so
  // iterators and element references taken from here must not be kept across either call.
  const std::vector<engine::Vector2>& Vertices() const { return vertices; }
  // The cast gives callers a signed count, which compares cleanly with int indices such as the one
  // GetVertex takes.
  int VertexCount() const { return static_cast<int>(vertices.size()); }
  void Clear() { vertices.clear(); }
  void AddVertex(engine::Vector2 v) { vertices.push_back(v); }

  // Inside every edge's half-space (edges excluded unless within the tolerance); no vertices: true.
  bool ContainsAsConvex(engine::Vector2 point, float tolerance = 0) const;
  static bool IsInHalfSpace(engine::Vector2 begin, engine::Vector2 end, engine::Vector2 point, float tolerance);

  bool Overlaps(const std::vector<engine::Vector2>& other) const;
  static PolygonCollisionResult PolygonCollision(const std::vector<engine::Vector2>& a,
                                                 const std::vector<engine::Vector2>& b, engine::Vector2 velocity);
  static void ProjectPolygon(engine::Vector2 axis, const std::vector<engine::Vector2>& vertices, float& min,
                             float& max);
  static float IntervalDistance(float minA, float maxA, float minB, float maxB);
  static engine::Vector3 ComputeCenter(const std::vector<engine::Vector2>& vertices);

  engine::Vector2 ComputeMin() const;
  engine::Vector2 ComputeMax() const;
  // Goes through ComputeSize, so both the minimum and the maximum are worked out again on each
  // call. When width and height are both needed, one ComputeSize call avoids doing that twice.
  float ComputeWidth() const { return ComputeSize().x; }
  float ComputeHeight() const { return ComputeSize().y; }
  engine::Vector2 ComputeSize() const { return ComputeMax() - ComputeMin(); }

  static engine::Vector2 ComputePushVectorToKeepInsideBounds(engine::Vector2 vertex, engine::Vector2 min,
                                                             engine::Vector2 max);
  static engine::Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<engine::Vector2>& vertices,
                                                             engine::Vector2 min, engine::Vector2 max);
  static engine::Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<engine::Vector2>& vertices,
                                                             engine::Vector2 min, engine::Vector2 max, float skin);
  // The parameter has the same name as the member and hides it. While a definition keeps that
  // name, it needs this->vertices to reach the polygon's own points; the same holds for the other
  // non-static overloads that take a vertex list.
  engine::Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<engine::Vector2>& vertices) const;
  engine::Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<engine::Vector2>& vertices, float skin) const;

  float ComputePushDistanceAlongADirectionToGetInsidePolygon(engine::Vector2 direction, engine::Vector2 vertex) const;
  engine::Vector2 ComputePushVectorAlongDirectionToGetInsidePolygon(engine::Vector2 direction,
                                                                    const std::vector<engine::Vector2>& vertices) const;

  static engine::Vector2 DistanceVectorPointToSegment(engine::Vector2 begin, engine::Vector2 end, engine::Vector2 point);
  static float DistancePointToSegment(engine::Vector2 begin, engine::Vector2 end, engine::Vector2 point);
  static float DistancePointToConvexBounds(engine::Vector2 point, const std::vector<engine::Vector2>& vertices,
                                           engine::Vector2& vector);
  // Here the vertices argument is the member, so the static routine runs on this polygon's own
  // list and writes its vector straight into the caller's variable.
  float DistancePointToPolygon(engine::Vector2 point, engine::Vector2& vector) const {
    return DistancePointToConvexBounds(point, vertices, vector);
  }
  float DistancePointToPolygon(engine::Vector2 point) const {
    // Receives the vector that the two-argument overload must write; it is dropped because this
    // caller wants the distance alone.
    engine::Vector2 v;
    return DistancePointToPolygon(point, v);
  }

  // 2D ray-segment test on the ray's x and y.
  static bool RayIntersectsSegment(const engine::Ray& ray, engine::Vector2 pt0, engine::Vector2 pt1, float& t,
                                   float tmax = std::numeric_limits<float>::max());
  // True when the ray crosses an even, non-zero number of edges (it comes from outside).
  bool Raycast(const engine::Ray& ray, float& t, engine::Vector2& point, engine::Vector2& normal,
               float tmax = std::numeric_limits<float>::max()) const;
  // Yes-or-no form: the distance, point and normal go into locals and are discarded, and tmax
  // keeps its default, so the ray's length is effectively unlimited.
  bool Raycast(const engine::Ray& ray) const {
    float t;
    engine::Vector2 p, n;
    return Raycast(ray, t, p, n);
  }
  // True when any edge is hit ahead of the origin within tmax.
  bool RaycastPerimeter(const engine::Ray& ray, float& t, engine::Vector2& point, engine::Vector2& normal,
                        float tmax = std::numeric_limits<float>::max()) const;
  // Differs from the one-argument Raycast in what counts as a hit: a ray starting inside a convex
  // polygon and leaving through one edge hits here, but crosses an odd number of edges and so
  // misses there.
  bool RaycastPerimeter(const engine::Ray& ray) const {
    float t;
    engine::Vector2 p, n;
    return RaycastPerimeter(ray, t, p, n);
  }

  // A quarter turn counterclockwise with y up: (1, 0) becomes (0, 1). The length is unchanged, so
  // a unit edge direction gives a unit normal.
  static engine::Vector2 RightPerp(engine::Vector2 v) { return {-v.y, v.x}; }
  // The opposite quarter turn: (1, 0) becomes (0, -1), the negation of what RightPerp returns.
  static engine::Vector2 LeftPerp(engine::Vector2 v) { return {v.y, -v.x}; }
};

class Polygon2DWithTransform {
 public:
  // Starts with a polygon that is present but has no vertices, which is not the same state as an
  // empty optional.
  Polygon2DWithTransform() : polygon2D(Polygon2D()) {}
  explicit Polygon2DWithTransform(EPolygonPrimitive primitive) : polygon2D(Polygon2D(primitive)) {}

  // None: world x-y (the plane through the origin facing -z).
  engine::Ref<engine::Transform> polygonXYPlaneTransform;
  // May be reset to hold nothing. The inline readers below test for that and answer zero, while
  // the inline editors go through Polygon(), which creates an empty polygon first.
  std::optional<Polygon2D> polygon2D;

  int VertexCount() const { return polygon2D ? polygon2D->VertexCount() : 0; }
  // Leaves a present polygon with no vertices, even if there was none before. Later size queries
  // therefore reach Polygon2D instead of taking the zero fallback used for an absent polygon.
  void ClearVertices() { Polygon().Clear(); }
  // The point is stored as given, already in the polygon's x-y plane; the overloads taking a
  // Vector3 are the ones for points from other spaces.
  void AddLocalVertex(engine::Vector2 v) { Polygon().AddVertex(v); }
  void AddVertex(const engine::Vector3& worldPoint);
  void AddVertex(const engine::Vector3& point, const engine::Transform& relativeSpace);
  engine::Vector3 GetVertex(int index) const;
  std::vector<engine::Vector3> GetVertices() const;
  engine::Vector3 TransformLocal2DPointIntoWorldSpace(engine::Vector2 p) const;

  engine::Plane ComputePlane() const;
  bool RaycastPolygonPlane(const engine::Ray& ray, engine::Vector3& hit, float& distance) const;
  // With a camera the point is first taken along the camera's ray through its screen position onto the plane.
  engine::Vector2 ProjectIntoLocalSpace(const engine::Vector3& worldPoint, const engine::Camera* camera = nullptr) const;
  engine::Vector2 ProjectLocalPositionIntoPolygonPlane(const engine::Vector3& localPosition,
                                                       const engine::Camera* camera) const;

  // The polygon touch zone's test: the camera's ray through the screen point meets the plane inside.
  bool ContainsScreenPointAsConvex(engine::Vector2 screenPoint, const engine::Camera& camera) const;
  bool ContainsAsConvex(const engine::Vector3& worldPoint, const engine::Camera* camera = nullptr) const;
  bool ContainsAsConvex(const std::vector<engine::Vector3>& worldPoints, const engine::Camera* camera = nullptr) const;
  bool ContainsAsConvex(const Polygon2DWithTransform& other, const engine::Camera* camera = nullptr) const;
  bool ContainsAtLeastAPointAsConvex(const std::vector<engine::Vector3>& worldPoints,
                                     const engine::Camera* camera = nullptr) const;
  bool ContainsAtLeastAPointAsConvex(const Polygon2DWithTransform& other, const engine::Camera* camera = nullptr) const;

  bool Raycast(const engine::Ray& ray, engine::Vector3& hit, float& distance) const;
  bool Raycast(const engine::Ray& ray) const {
    engine::Vector3 h;
    float d;
    return Raycast(ray, h, d);
  }
  // A ray given in `referential`'s space against the perimeter; the hit comes back in that space.
  bool RaycastPerimeter(const engine::Ray& rayInReferential, const engine::Transform* referential,
                        engine::Vector3& hitPoint) const;

  std::vector<engine::Vector2> GetPolygonVerticesInLocalSpace(const Polygon2DWithTransform& other,
                                                              const engine::Camera* camera) const;
  bool Overlaps(const Polygon2DWithTransform& other, const engine::Camera* camera = nullptr) const;
  engine::Vector3 ComputeLocalPushVectorToKeepInsideBounds(const Polygon2DWithTransform& other,
                                                           const engine::Camera* camera, float thickness = 0) const;
  engine::Vector3 ComputePushVectorAlongALocalDirectionToGetInsidePolygon(const engine::Vector3& direction,
                                                                          const Polygon2DWithTransform& other,
                                                                          const engine::Camera* camera) const;

  // The zero fallback covers only an absent polygon. It cannot be told apart from a real minimum
  // at the origin, so callers that care must test polygon2D.
  engine::Vector2 ComputeLocalMin() const { return polygon2D ? polygon2D->ComputeMin() : engine::Vector2(0); }
  engine::Vector2 ComputeLocalMax() const { return polygon2D ? polygon2D->ComputeMax() : engine::Vector2(0); }
  float ComputeLocalWidth() const { return polygon2D ? polygon2D->ComputeWidth() : 0; }
  float ComputeLocalHeight() const { return polygon2D ? polygon2D->ComputeHeight() : 0; }
  engine::Vector2 ComputeLocalSize() const { return polygon2D ? polygon2D->ComputeSize() : engine::Vector2(0); }

 private:
  // Creates the polygon on first use so that editors need no presence test. It is non-const for
  // that reason, which is why const methods check the optional themselves. The returned reference
  // dies if polygon2D is reset.
  Polygon2D& Polygon() {
    if (!polygon2D) polygon2D = Polygon2D();
    return *polygon2D;
  }
  engine::Vector3 ToWorld(const engine::Vector3& local) const;
  engine::Vector3 ToLocal(const engine::Vector3& world) const;
};

// Holds a polygon for the scene; it draws nothing while the game runs.
class PolygonShape : public engine::Component {
 public:
  // Starts as the square with no transform, so until Awake runs its vertices are read in the world
  // x-y plane.
  Polygon2DWithTransform polygon{EPolygonPrimitive::Square};
  void Awake() override {
    // A transform assigned beforehand wins, which lets the shape lie in the plane of another
    // object.
    if (!polygon.polygonXYPlaneTransform) polygon.polygonXYPlaneTransform = &transform();
  }
};

}  // namespace UniButton
