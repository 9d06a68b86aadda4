/*
 * Provides flat polygon geometry (containment, overlap, push vectors, ray hits) and a wrapper that
 * applies it to a polygon lying in a transform's XY plane. The containment and outer-side tests
 * expect convex vertices in clockwise order with y up, as MakeInto produces. The wrapper carries
 * world points, screen points or rays into the polygon's local plane, drops z, calls the flat
 * routine and, where a world position is wanted, maps the result back. Push vectors stay in local
 * space. With a camera, points are first projected along the view onto the polygon's plane, so the
 * tests match what is seen on screen.
 */
#include "touch/polygon2d.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace UniButton {

using engine::Vector2;
using engine::Vector3;

namespace {

// A zero vector comes back as zero instead of dividing by zero, which covers edges between
// coincident vertices.
Vector2 Normalised(Vector2 v) {
  const float l = glm::length(v);
  return l > 0 ? v / l : Vector2(0);
}

// Positive when b points to the left of a (counter-clockwise, y up); the side tests below rest on
// this sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// ---- Polygon2D ----

void Polygon2D::MakeInto(EPolygonPrimitive primitive) {
  // The order is clockwise with y up, which ContainsAsConvex relies on. Any other primitive value
  // leaves the vertices as they were.
  if (primitive == EPolygonPrimitive::Square) vertices = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
}

// True strictly to the left of begin to end. The tolerance is measured to the segment, not to its
// endless line, so it accepts points near the edge itself; at 0, a point on the line is rejected.
bool Polygon2D::IsInHalfSpace(Vector2 begin, Vector2 end, Vector2 point, float tolerance) {
  if (Cross(end - begin, point - begin) > 0) return true;
  return tolerance > 0 && DistancePointToSegment(begin, end, point) <= tolerance;
}

// Each edge is passed end first, so that for clockwise vertices the inside lies on the left. For
// the unit square's first edge and the point (0, 0), the cross product is 0.5, which passes. A
// polygon without vertices rejects nothing and returns true.
bool Polygon2D::ContainsAsConvex(Vector2 point, float tolerance) const {
  const size_t n = vertices.size();
  for (size_t i = 0; i < n; ++i)
    if (!IsInHalfSpace(vertices[(i + 1) % n], vertices[i], point, tolerance)) return false;
  return true;
}

bool Polygon2D::Overlaps(const std::vector<Vector2>& other) const {
  return PolygonCollision(vertices, other, Vector2(0)).Intersect;
}

void Polygon2D::ProjectPolygon(Vector2 axis, const std::vector<Vector2>& vs, float& min, float& max) {
  // Starting from the first vertex rather than 0 keeps the origin out of the interval when the
  // polygon lies away from it.
  min = max = vs.empty() ? 0 : glm::dot(axis, vs.front());
  for (const Vector2& v : vs) {
    const float d = glm::dot(axis, v);
    min = std::min(min, d);
    max = std::max(max, d);
  }
}

// The gap between two intervals, negative when they overlap: [0, 2] and [1, 3] give 1 - 2 = -1.
// Exact contact gives 0.
float Polygon2D::IntervalDistance(float minA, float maxA, float minB, float maxB) {
  return minA < minB ? minB - maxA : minA - maxB;
}

Vector3 Polygon2D::ComputeCenter(const std::vector<Vector2>& vs) {
  if (vs.empty()) return Vector3(0);
  Vector2 sum(0);
  for (const Vector2& v : vs) sum += v;
  sum /= static_cast<float>(vs.size());
  return {sum.x, sum.y, 0};
}

// Separating axis test: convex polygons are apart exactly when their projections onto some edge's
// normal are apart, so the edges of both are tried. Intersect describes the present positions,
// WillIntersect those after a moves by velocity. The translation vector is the shortest move found
// that takes a out of b.
Polygon2D::PolygonCollisionResult Polygon2D::PolygonCollision(const std::vector<Vector2>& a,
                                                              const std::vector<Vector2>& b, Vector2 velocity) {
  PolygonCollisionResult result;
  result.Intersect = result.WillIntersect = true;
  float minInterval = std::numeric_limits<float>::infinity();
  Vector2 translationAxis(0);
  const Vector3 ca = ComputeCenter(a), cb = ComputeCenter(b);
  const Vector2 centres(ca.x - cb.x, ca.y - cb.y);
  const size_t na = a.size(), total = a.size() + b.size();
  for (size_t e = 0; e < total; ++e) {
    const std::vector<Vector2>& poly = e < na ? a : b;
    // The edge index runs through a's edges first and then b's, so the second part is shifted back
    // by a's size.
    const size_t i = e < na ? e : e - na;
    const Vector2 edge = poly[(i + 1) % poly.size()] - poly[i];
    const Vector2 axis = Normalised({-edge.y, edge.x});
    float minA, maxA, minB, maxB;
    ProjectPolygon(axis, a, minA, maxA);
    ProjectPolygon(axis, b, minB, maxB);
    // Only a real gap separates the polygons; exact contact still counts as intersecting.
    if (IntervalDistance(minA, maxA, minB, maxB) > 0) result.Intersect = false;
    const float vp = glm::dot(axis, velocity);
    // Stretches a's interval over the whole move, on the side it moves towards. If a is [0, 1], b
    // is [2, 5] and the projected velocity is 3, a becomes [0, 4]: the gap of 1 turns into an
    // overlap of 2, so they will meet although they are apart now.
    if (vp < 0)
      minA += vp;
    else
      maxA += vp;
    float distance = IntervalDistance(minA, maxA, minB, maxB);
    if (distance > 0) result.WillIntersect = false;
    // Once both answers are false, no further axis can change them.
    if (!result.Intersect && !result.WillIntersect) return {false, false, Vector2(0)};
    distance = std::abs(distance);
    if (distance < minInterval) {
      minInterval = distance;
      // The axis is turned to point from b's centre towards a's, so the translation moves a away.
      // A unit square at the origin against one at (0.75, 0) overlaps by 0.25 in x and yields
      // (-0.25, 0).
      translationAxis = glm::dot(centres, axis) < 0 ? -axis : axis;
    }
  }
  if (result.WillIntersect) result.MinimumTranslationVector = translationAxis * minInterval;
  return result;
}

Vector2 Polygon2D::ComputeMin() const {
  if (vertices.empty()) return Vector2(0);
  Vector2 m = vertices.front();
  for (const Vector2& v : vertices) m = glm::min(m, v);
  return m;
}

Vector2 Polygon2D::ComputeMax() const {
  if (vertices.empty()) return Vector2(0);
  Vector2 m = vertices.front();
  for (const Vector2& v : vertices) m = glm::max(m, v);
  return m;
}

// Works per axis and gives the move that brings v back to the nearest bound: with bounds 0 to 10,
// -3 gives 3, 12 gives -2, and anything between gives 0.
Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(Vector2 v, Vector2 min, Vector2 max) {
  Vector2 push(0);
  for (int k = 0; k < 2; ++k) {
    if (v[k] < min[k])
      push[k] = min[k] - v[k];
    else if (v[k] > max[k])
      push[k] = max[k] - v[k];
  }
  return push;
}

Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& vs, Vector2 min, Vector2 max) {
  Vector2 push(0);
  for (const Vector2& v : vs) {
    const Vector2 p = ComputePushVectorToKeepInsideBounds(v, min, max);
    // Keeps the largest push for each axis separately, so the result may combine two vertices. If
    // vertices stick out on opposite sides, the larger push wins and the set cannot fit by moving
    // alone.
    for (int k = 0; k < 2; ++k)
      if (std::abs(p[k]) > std::abs(push[k])) push[k] = p[k];
  }
  return push;
}

Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& vs, Vector2 min, Vector2 max,
                                                       float skin) {
  // A positive skin widens the bounds, a negative one shrinks them. Shrinking 0 to 10 by 6 gives 6
  // and 4, which the min and max below put back in order as 4 to 6.
  Vector2 lo = min - Vector2(skin), hi = max + Vector2(skin);
  return ComputePushVectorToKeepInsideBounds(vs, glm::min(lo, hi), glm::max(lo, hi));
}

// The bounds are the axis-aligned box of this polygon's vertices, not its outline, so a vertex in
// a corner of that box needs no push even if it lies outside the polygon.
Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& vs) const {
  return ComputePushVectorToKeepInsideBounds(vs, ComputeMin(), ComputeMax());
}

Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& vs, float skin) const {
  return ComputePushVectorToKeepInsideBounds(vs, ComputeMin(), ComputeMax(), skin);
}

float Polygon2D::ComputePushDistanceAlongADirectionToGetInsidePolygon(Vector2 direction, Vector2 vertex) const {
  // Returns 0 both for a vertex already inside and for a ray that does not enter the polygon, so 0
  // does not by itself mean inside.
  if (ContainsAsConvex(vertex, 0)) return 0;
  float t;
  Vector2 p, n;
  return Raycast(engine::Ray({vertex.x, vertex.y, 0}, {direction.x, direction.y, 0}), t, p, n) ? t : 0;
}

Vector2 Polygon2D::ComputePushVectorAlongDirectionToGetInsidePolygon(Vector2 direction,
                                                                     const std::vector<Vector2>& vs) const {
  // The vertex needing the longest push decides for the whole set. Vertices whose ray misses
  // contribute 0, so the move does not guarantee that they end up inside.
  float best = 0;
  for (const Vector2& v : vs) {
    const float d = ComputePushDistanceAlongADirectionToGetInsidePolygon(direction, v);
    if (std::abs(d) > std::abs(best)) best = d;
  }
  return direction * best;
}

// Returns the vector from the point to the nearest place on the segment. For (0, 0) to (4, 0) and
// the point (1, 3), t is 4 / 16 = 0.25, the nearest place is (1, 0) and the result is (0, -3).
Vector2 Polygon2D::DistanceVectorPointToSegment(Vector2 begin, Vector2 end, Vector2 point) {
  const Vector2 seg = end - begin;
  const float len2 = glm::dot(seg, seg);
  // Coincident ends make a single point; returning here avoids dividing by zero.
  if (len2 == 0) return begin - point;
  const float t = glm::dot(point - begin, seg) / len2;
  if (t < 0) return begin - point;
  if (t > 1) return end - point;
  return begin + seg * t - point;
}

float Polygon2D::DistancePointToSegment(Vector2 begin, Vector2 end, Vector2 point) {
  return glm::length(DistanceVectorPointToSegment(begin, end, point));
}

// Looks only at edges that have the point on their outer side, and takes the nearest of them. For
// a point inside or on the outline no edge qualifies, and both the distance and the vector are
// zero.
float Polygon2D::DistancePointToConvexBounds(Vector2 point, const std::vector<Vector2>& vs, Vector2& vector) {
  float best = std::numeric_limits<float>::infinity();
  vector = Vector2(0);
  const size_t n = vs.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = vs[i], b = vs[(i + 1) % n];
    if (Cross(b - a, point - a) <= 0) continue;  // not on this edge's outer side
    const Vector2 v = DistanceVectorPointToSegment(a, b, point);
    const float d = glm::length(v);
    if (d < best) {
      best = d;
      vector = v;
    }
  }
  return std::isinf(best) ? 0 : best;
}

// Solves origin + t * direction = pt0 + s * (pt1 - pt0). From (-2, 0) along (1, 0) to the segment
// (0, -1) to (0, 1), D is -2, t is 2 and s is 0.5, a hit. t may be written even when the answer is
// false, so use it only after a true result.
bool Polygon2D::RayIntersectsSegment(const engine::Ray& ray, Vector2 pt0, Vector2 pt1, float& t, float tmax) {
  const Vector2 d(ray.direction.x, ray.direction.y), o(ray.origin.x, ray.origin.y);
  const float D = (pt0.y - pt1.y) * d.x + (pt1.x - pt0.x) * d.y;
  // D is zero when ray and segment are parallel, which also covers a ray running along the edge;
  // both count as no hit.
  if (std::abs(D) <= std::numeric_limits<float>::denorm_min()) {
    t = std::numeric_limits<float>::max();
    return false;
  }
  t = ((pt0.y - pt1.y) * (pt0.x - o.x) + (pt1.x - pt0.x) * (pt0.y - o.y)) / D;
  if (t < 0 || t > tmax) return false;
  const float s = ((pt0.y - o.y) * d.x - (pt0.x - o.x) * d.y) / D;
  // Both ends are included, so a ray through a shared corner can hit the two edges that meet
  // there.
  return s >= 0 && s <= 1;
}

namespace {

// Nearest edge hit of the ray; `crossings` counts every edge crossed at any distance.
void NearestEdgeHit(const std::vector<Vector2>& vs, const engine::Ray& ray, float tmax, bool aheadOnly, float& t,
                    Vector2& point, Vector2& normal, int& crossings, bool& any) {
  // Without a hit the outputs keep these values: the largest float, the ray's origin and its
  // direction.
  t = std::numeric_limits<float>::max();
  point = {ray.origin.x, ray.origin.y};
  normal = {ray.direction.x, ray.direction.y};
  crossings = 0;
  any = false;
  const size_t n = vs.size();
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0, where the
    // previous vertex is the last one.
    const Vector2 prev = vs[(i + n - 1) % n], cur = vs[i];
    float ti;
    if (!Polygon2D::RayIntersectsSegment(ray, prev, cur, ti)) continue;
    ++crossings;
    // Lets a ray that starts exactly on an edge look past it to the next one, though the edge has
    // already been counted as crossed.
    if (aheadOnly && ti <= 0) continue;
    if (ti <= tmax && ti < t) {
      t = ti;
      point = Vector2(ray.origin.x, ray.origin.y) + Vector2(ray.direction.x, ray.direction.y) * ti;
      const Vector2 edge = cur - prev;
      // The edge turned clockwise by a quarter: the unit square's left edge, running along (0, 1),
      // gives (1, 0), which points into the polygon.
      normal = Normalised({edge.y, -edge.x});
      any = true;
    }
  }
}

}  // namespace

bool Polygon2D::Raycast(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax) const {
  int crossings;
  bool any;
  NearestEdgeHit(vertices, ray, tmax, false, t, point, normal, crossings, any);
  // Leaving a convex polygon from inside crosses one edge, passing through it from outside crosses
  // two, so an even count stands for a ray that enters. The outputs are filled either way.
  return crossings > 0 && crossings % 2 == 0;
}

// Unlike Raycast, this ignores how many edges are crossed, so it also finds the outline from
// inside; it skips an edge at distance 0.
bool Polygon2D::RaycastPerimeter(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax) const {
  int crossings;
  bool any;
  NearestEdgeHit(vertices, ray, tmax, true, t, point, normal, crossings, any);
  return any;
}

// ---- Polygon2DWithTransform ----

Vector3 Polygon2DWithTransform::ToWorld(const Vector3& local) const {
  const engine::Transform* t = polygonXYPlaneTransform.get();
  return t ? t->TransformPoint(local) : local;
}

Vector3 Polygon2DWithTransform::ToLocal(const Vector3& world) const {
  const engine::Transform* t = polygonXYPlaneTransform.get();
  return t ? t->InverseTransformPoint(world) : world;
}

void Polygon2DWithTransform::AddVertex(const Vector3& worldPoint) {
  const Vector2 local = ProjectIntoLocalSpace(worldPoint);
  Polygon().AddVertex(local);
}

void Polygon2DWithTransform::AddVertex(const Vector3& point, const engine::Transform& relativeSpace) {
  AddVertex(relativeSpace.TransformPoint(point));
}

Vector3 Polygon2DWithTransform::TransformLocal2DPointIntoWorldSpace(Vector2 p) const { return ToWorld({p.x, p.y, 0}); }

// Needs polygon2D to be set. An index out of range throws from at(), and so does a negative one,
// since the cast turns it into a huge value.
Vector3 Polygon2DWithTransform::GetVertex(int index) const {
  return TransformLocal2DPointIntoWorldSpace(polygon2D->vertices.at(static_cast<size_t>(index)));
}

std::vector<Vector3> Polygon2DWithTransform::GetVertices() const {
  std::vector<Vector3> out;
  if (polygon2D)
    for (const Vector2& v : polygon2D->vertices) out.push_back(TransformLocal2DPointIntoWorldSpace(v));
  return out;
}

// The plane passes through the transform's position and faces against its forward axis. Without a
// transform it is z = 0 facing -z, in line with ToLocal leaving points unchanged.
engine::Plane Polygon2DWithTransform::ComputePlane() const {
  if (const engine::Transform* t = polygonXYPlaneTransform.get()) return engine::Plane(-t->forward(), t->position());
  return engine::Plane(Vector3(0, 0, -1), Vector3(0));
}

bool Polygon2DWithTransform::RaycastPolygonPlane(const engine::Ray& ray, Vector3& hit, float& distance) const {
  if (!ComputePlane().Raycast(ray, distance)) {
    hit = Vector3(0);
    return false;
  }
  hit = ray.GetPoint(distance);
  return true;
}

// Without a camera the point is flattened along the polygon's own z axis. With one, it slides
// along the line of sight until it meets the plane, so a point floating in front of the polygon
// lands where it appears on screen. If that ray misses the plane, the unprojected point is used.
Vector2 Polygon2DWithTransform::ProjectIntoLocalSpace(const Vector3& worldPoint, const engine::Camera* camera) const {
  Vector3 p = worldPoint;
  if (camera) {
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    Vector3 hit;
    float distance;
    if (RaycastPolygonPlane(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit, distance)) p = hit;
  }
  const Vector3 local = ToLocal(p);
  return {local.x, local.y};
}

Vector2 Polygon2DWithTransform::ProjectLocalPositionIntoPolygonPlane(const Vector3& localPosition,
                                                                     const engine::Camera* camera) const {
  return ProjectIntoLocalSpace(ToWorld(localPosition), camera);
}

bool Polygon2DWithTransform::ContainsScreenPointAsConvex(Vector2 screenPoint, const engine::Camera& camera) const {
  if (!polygon2D) return false;
  Vector3 hit;
  float distance;
  if (!RaycastPolygonPlane(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, distance)) return false;
  const Vector3 local = ToLocal(hit);
  return polygon2D->ContainsAsConvex({local.x, local.y}, 0);
}

bool Polygon2DWithTransform::ContainsAsConvex(const Vector3& worldPoint, const engine::Camera* camera) const {
  return polygon2D && polygon2D->ContainsAsConvex(ProjectIntoLocalSpace(worldPoint, camera), 0);
}

bool Polygon2DWithTransform::ContainsAsConvex(const std::vector<Vector3>& points, const engine::Camera* camera) const {
  // Checking vertices is enough for a whole polygon because the container is convex. The test is
  // strict, so a vertex on the outline fails, while an empty list passes.
  for (const Vector3& p : points)
    if (!ContainsAsConvex(p, camera)) return false;
  return true;
}

bool Polygon2DWithTransform::ContainsAsConvex(const Polygon2DWithTransform& other, const engine::Camera* camera) const {
  return ContainsAsConvex(other.GetVertices(), camera);
}

bool Polygon2DWithTransform::ContainsAtLeastAPointAsConvex(const std::vector<Vector3>& points,
                                                           const engine::Camera* camera) const {
  // Looks at the given points alone: polygons that cross without a vertex of the other one inside
  // return false here, a case Overlaps does detect. An empty list returns false.
  for (const Vector3& p : points)
    if (ContainsAsConvex(p, camera)) return true;
  return false;
}

bool Polygon2DWithTransform::ContainsAtLeastAPointAsConvex(const Polygon2DWithTransform& other,
                                                           const engine::Camera* camera) const {
  return ContainsAtLeastAPointAsConvex(other.GetVertices(), camera);
}

bool Polygon2DWithTransform::Raycast(const engine::Ray& ray, Vector3& hit, float& distance) const {
  // The plane is tested first, so hit and distance are written even when the polygon is missing or
  // the hit lies outside it.
  if (!RaycastPolygonPlane(ray, hit, distance) || !polygon2D) return false;
  const Vector3 local = ToLocal(hit);
  return polygon2D->ContainsAsConvex({local.x, local.y}, 0);
}

// Takes the ray in the referential's space and returns the hit in that same space, going through
// world and polygon space between; a null referential means world. hitPoint is left untouched when
// nothing is hit.
bool Polygon2DWithTransform::RaycastPerimeter(const engine::Ray& rayInReferential, const engine::Transform* referential,
                                              Vector3& hitPoint) const {
  if (!polygon2D) return false;
  const Vector3 originWorld = referential ? referential->TransformPoint(rayInReferential.origin) : rayInReferential.origin;
  const Vector3 dirWorld =
      referential ? referential->TransformDirection(rayInReferential.direction) : rayInReferential.direction;
  const engine::Transform* t = polygonXYPlaneTransform.get();
  const Vector3 originLocal = ToLocal(originWorld);
  const Vector3 dirLocal = t ? t->InverseTransformDirection(dirWorld) : dirWorld;
  float distance;
  Vector2 p, n;
  // The direction's z is dropped, so the ray is followed as its flattened trace within the
  // polygon's plane.
  if (!polygon2D->RaycastPerimeter(engine::Ray(originLocal, {dirLocal.x, dirLocal.y, 0}), distance, p, n)) return false;
  const Vector3 world = ToWorld({p.x, p.y, 0});
  hitPoint = referential ? referential->InverseTransformPoint(world) : world;
  return true;
}

std::vector<Vector2> Polygon2DWithTransform::GetPolygonVerticesInLocalSpace(const Polygon2DWithTransform& other,
                                                                            const engine::Camera* camera) const {
  std::vector<Vector2> out;
  for (const Vector3& v : other.GetVertices()) out.push_back(ProjectIntoLocalSpace(v, camera));
  return out;
}

bool Polygon2DWithTransform::Overlaps(const Polygon2DWithTransform& other, const engine::Camera* camera) const {
  return polygon2D && polygon2D->Overlaps(GetPolygonVerticesInLocalSpace(other, camera));
}

Vector3 Polygon2DWithTransform::ComputeLocalPushVectorToKeepInsideBounds(const Polygon2DWithTransform& other,
                                                                         const engine::Camera* camera,
                                                                         float thickness) const {
  if (!polygon2D) return Vector3(0);
  // The thickness is passed as the skin, so a positive value lets the other polygon stick out that
  // far beyond this one's bounding box, in local units.
  const Vector2 p = polygon2D->ComputePushVectorToKeepInsideBounds(GetPolygonVerticesInLocalSpace(other, camera), thickness);
  return {p.x, p.y, 0};
}

// Both the direction and the result are in this polygon's local space; the result is zero without
// a polygon or when no vertex of the other needs, or finds, a way in.
Vector3 Polygon2DWithTransform::ComputePushVectorAlongALocalDirectionToGetInsidePolygon(
    const Vector3& direction, const Polygon2DWithTransform& other, const engine::Camera* camera) const {
  if (!polygon2D) return Vector3(0);
  const Vector2 p = polygon2D->ComputePushVectorAlongDirectionToGetInsidePolygon(
      {direction.x, direction.y}, GetPolygonVerticesInLocalSpace(other, camera));
  return {p.x, p.y, 0};
}

}  // namespace UniButton
