/*
 * Builds flat quads and triangles centred on the origin and facing a chosen axis. The Create
 * functions make a new mesh and pass it to the matching MakeInto function, which can also be
 * called on an existing mesh and replaces its contents. Corners are laid out along the u and v
 * directions from GetMeshCreationAxisVectors, then Fill writes them to the mesh.
 */
#include "core/mesh/mesh_creation_utility.h"

#include <vector>

#include "engine/render/mesh.h"

namespace qv {

using engine::Vector2;
using engine::Vector3;
namespace Vec3 = engine::Vec3;

Vector3 qvMeshCreationUtility::GetMeshCreationAxisVector(EMeshCreationAxis a_eAxis) {
  switch (a_eAxis) {
    case EMeshCreationAxis::Up: return Vec3::up;
    case EMeshCreationAxis::Down: return Vec3::down;
    case EMeshCreationAxis::Forward: return Vec3::forward;
    case EMeshCreationAxis::Back: return Vec3::back;
    case EMeshCreationAxis::Right: return Vec3::right;
    case EMeshCreationAxis::Left: return Vec3::left;
  }
  return Vec3::up;
}

// All six triples have the same handedness, which lets the shapes below use one index order for
// every axis. Reversing a single u or v would turn that face round.
std::array<Vector3, 3> qvMeshCreationUtility::GetMeshCreationAxisVectors(EMeshCreationAxis a_eAxis) {
  switch (a_eAxis) {
    case EMeshCreationAxis::Up: return {Vec3::right, Vec3::forward, Vec3::up};
    case EMeshCreationAxis::Down: return {Vec3::left, Vec3::forward, Vec3::down};
    case EMeshCreationAxis::Forward: return {Vec3::left, Vec3::up, Vec3::forward};
    case EMeshCreationAxis::Back: return {Vec3::right, Vec3::up, Vec3::back};
    case EMeshCreationAxis::Right: return {Vec3::forward, Vec3::up, Vec3::right};
    case EMeshCreationAxis::Left: return {Vec3::back, Vec3::up, Vec3::left};
  }
  return {Vec3::right, Vec3::forward, Vec3::up};
}

namespace {

// The order matters: old data is cleared first, indices follow the vertices they refer to, and
// normals and bounds are computed once the geometry is in place.
void Fill(engine::Mesh& mesh, std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<Vector2> uv) {
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  mesh.SetUV(std::move(uv));
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

}  // namespace

std::shared_ptr<engine::Mesh> qvQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis a_eAxis, Vector2 a_f2LocalSize,
                                                                Vector3 a_f3LocalOffset) {
  auto mesh = engine::Mesh::Create();
  MakeIntoAQuadMesh(*mesh, a_eAxis, a_f2LocalSize, a_f3LocalOffset);
  return mesh;
}

void qvQuadMeshUtility::MakeIntoAQuadMesh(engine::Mesh& a_oMesh, EMeshCreationAxis a_eAxis, Vector2 a_f2LocalSize,
                                          Vector3 /*a_f3LocalOffset*/) {
  const auto [u, v, n] = qvMeshCreationUtility::GetMeshCreationAxisVectors(a_eAxis);
  // Half sizes put the centre at the origin: size (2, 4) gives hx = 1 and hy = 2, so corners run
  // from -1 to 1 along u and from -2 to 2 along v.
  const float hx = a_f2LocalSize.x / 2, hy = a_f2LocalSize.y / 2;
  // Corners go bottom left, top left, top right, bottom right, seen with u to the right and v up.
  // The two triangles share the diagonal from corner 0 to corner 2, and the texture coordinates
  // follow the corners in the same order.
  Fill(a_oMesh, {-hx * u - hy * v, -hx * u + hy * v, hx * u + hy * v, hx * u - hy * v}, {0, 1, 2, 0, 2, 3},
       {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

std::shared_ptr<engine::Mesh> qvTriangleMeshUtility::CreateTriangleMesh(ETriangleType a_eTriangleType,
                                                                        EMeshCreationAxis a_eAxis,
                                                                        Vector2 a_f2LocalSize,
                                                                        Vector3 a_f3LocalOffset) {
  auto mesh = engine::Mesh::Create();
  MakeIntoATriangleMesh(a_eTriangleType, *mesh, a_eAxis, a_f2LocalSize, a_f3LocalOffset);
  return mesh;
}

void qvTriangleMeshUtility::MakeIntoATriangleMesh(ETriangleType a_eTriangleType, engine::Mesh& a_oMesh,
                                                  EMeshCreationAxis a_eAxis, Vector2 a_f2LocalSize,
                                                  Vector3 /*a_f3LocalOffset*/) {
  const auto [u, v, n] = qvMeshCreationUtility::GetMeshCreationAxisVectors(a_eAxis);
  const float hx = a_f2LocalSize.x / 2, hy = a_f2LocalSize.y / 2;
  // sqrt(3) / 2: with hx = hy the three corners sit on a circle of radius hx.
  constexpr float kHalfRootThree = 0.8660254f;
  std::vector<Vector3> vertices;
  // For size (1, 1) the equilateral corners are about (-0.433, -0.25), (0, 0.5) and (0.433,
  // -0.25), with every side about 0.866. Unequal sizes stretch it, so the sides then differ. The
  // other shape spans the full width and height, from (-0.5, -0.5) over (0, 0.5) to (0.5, -0.5).
  if (a_eTriangleType == ETriangleType::Equilateral)
    vertices = {-kHalfRootThree * hx * u - 0.5f * hy * v, hy * v, kHalfRootThree * hx * u - 0.5f * hy * v};
  else
    vertices = {-hx * u - hy * v, hy * v, hx * u - hy * v};
  // Left, apex, right turns the same way as the quad's triangles, so both shapes face the same
  // side.
  Fill(a_oMesh, std::move(vertices), {0, 1, 2}, {{0, 0}, {0.5f, 1}, {1, 0}});
}

}  // namespace qv
