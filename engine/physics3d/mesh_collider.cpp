/*
 * Holds a triangle list and builds a Bullet shape from it: a convex hull of the vertices, or a
 * static triangle mesh with a bounding volume tree. SetMesh filters the indices once, so the later
 * code can use them without range checks. Changing the mesh or the convex flag reports a shape
 * change, and CreateShape then works from a scaled double-precision copy of the vertices.
 * Closest-point queries bypass Bullet and walk the triangles directly.
 */
#include "engine/physics3d/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <btBulletCollisionCommon.h>

#include <limits>
#include <string>
#include <type_traits>

#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"

namespace engine {

using namespace bullet;

// The scaled vertices are stored as double but handed over with strides of btScalar, so both types
// must match.
static_assert(std::is_same_v<btScalar, double>, "the physics module is built on Bullet's double-precision library");

namespace {

// The point of triangle abc closest to p (by Voronoi regions of the corners and edges).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  // p lies behind a along both edges, so the corner itself is closest. The tests at b and c follow
  // the same pattern.
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are the unnormalised barycentric weights of c, b and a; one that is not positive
  // puts p on or beyond the opposite edge.
  const float vc = d1 * d4 - d3 * d2;
  // For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 is 4, d3 is -12 and vc is -128,
  // so the fraction 4 / 16 gives (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // With corners and edges ruled out, p projects inside the triangle, and dividing by the sum
  // makes the weights add up to 1.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(const MeshCollider& o)
    : Collider(o), vertices_(o.vertices_), indices_(o.indices_), convex_(o.convex_) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  // Rounds down to full triangles: 8 indices keep 6.
  const size_t whole = indices.size() - indices.size() % 3;
  if (whole != indices.size()) Log::Error("MeshCollider: the index count is not a multiple of 3; the last triangle is dropped");
  std::vector<int> kept;
  kept.reserve(whole);
  size_t dropped = 0;
  for (size_t i = 0; i < whole; i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    const int n = static_cast<int>(vertices.size());
    // One bad index drops the whole triangle, so the remaining ones stay aligned in threes.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (dropped) Log::Error("MeshCollider: " + std::to_string(dropped) + " triangles with indices out of range were dropped");
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  // Setting the same value again must not cost a rebuild.
  if (convex == convex_) return;
  convex_ = convex;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  // Refilling this buffer invalidates what an earlier triangle mesh shape reads, so that shape
  // must be out of use by now.
  scaledVertices_.clear();
  scaledVertices_.reserve(vertices_.size() * 3);
  for (const Vector3& v : vertices_) scaledVertices_.insert(scaledVertices_.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
  if (convex_) {
    if (vertices_.empty()) return std::make_unique<btEmptyShape>();
    auto hull = std::make_unique<btConvexHullShape>(scaledVertices_.data(), static_cast<int>(vertices_.size()),
                                                    static_cast<int>(3 * sizeof(btScalar)));
    // The hull has its own copy of the points; this step discards those that are not on its
    // surface.
    hull->optimizeConvexHull();
    // Well below Bullet's default of 0.04, so the hull stays closer to the visible mesh.
    hull->setMargin(0.005f);
    return hull;
  }
  meshData_.reset();
  if (indices_.empty()) return std::make_unique<btEmptyShape>();
  // Bullet keeps these pointers instead of copying the data, which is why the index and vertex
  // buffers are members. The const_cast only satisfies its signature.
  meshData_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), const_cast<int*>(indices_.data()), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size()), scaledVertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The shape does not own the mesh interface, so meshData_ has to outlive it.
  return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

bool MeshCollider::ContainsShapePoint(const Vector3&, const Vector3&) const {
  // Rays from inside a mesh meet only back faces, which are not reported.
  return false;
}

// Scales the original vertices on the fly, so it works before a shape is built; p must be in the
// same scaled space. Without triangles it returns p itself.
Vector3 MeshCollider::ClosestShapePoint(const Vector3& p, const Vector3& scale) const {
  Vector3 best = p;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const Vector3 a = vertices_[static_cast<size_t>(indices_[i])] * scale;
    const Vector3 b = vertices_[static_cast<size_t>(indices_[i + 1])] * scale;
    const Vector3 c = vertices_[static_cast<size_t>(indices_[i + 2])] * scale;
    const Vector3 q = ClosestOnTriangle(p, a, b, c);
    // Squared distances are enough for comparing and save a root.
    const float d = SqrMagnitude(q - p);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace engine
