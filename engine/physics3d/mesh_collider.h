#pragma once
// A collider from a triangle list. A non-convex mesh is always static (it does
// not join a body); a convex one uses the hull of its vertices and may.

#include <vector>

#include "engine/physics3d/collider.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider final : public Collider {
 public:
  MeshCollider();
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  // Vertices in the object's local space; three indices per triangle. Out-of-range
  // indices and an incomplete last triangle are dropped with a logged error.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return indices_; }

  bool convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  bool ContainsShapePoint(const Vector3& p, const Vector3& scale) const override;
  Vector3 ClosestShapePoint(const Vector3& p, const Vector3& scale) const override;
  bool canJoinBody() const override { return convex_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  bool convex_ = false;
  // The scaled copy Bullet reads (in its double precision); rebuilt with the shape.
  mutable std::vector<double> scaledVertices_;
  mutable std::unique_ptr<btTriangleIndexVertexArray> meshData_;
};

}  // namespace engine
