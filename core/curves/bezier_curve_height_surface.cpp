/*
 * Builds the surface from rows of n vertices, one vertex per curve point: two rows, or three with
 * a skin. UpdateMesh brings the curve into this object's space, lays out the rows, joins
 * neighbours with quads, colours them and gives the mesh to the filter. GetComponents has to run
 * first where the references are not set, as UpdateMesh returns early without them.
 */
#include "core/curves/bezier_curve_height_surface.h"

#include <vector>

#include "core/mesh/procedural_mesh_utility.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace UniCurves {

using engine::Color;
using engine::Vector3;

void BezierCurve_2DMesh_HeightSurface::Awake() {
  GetComponents();
  UpdateMesh();
}

void BezierCurve_2DMesh_HeightSurface::OnEnable() { UpdateMesh(); }
void BezierCurve_2DMesh_HeightSurface::Update() { UpdateMesh(); }

void BezierCurve_2DMesh_HeightSurface::GetComponents() {
  if (!bezierCurve) bezierCurve = GetComponent<BezierCurve>();
  if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
}

void BezierCurve_2DMesh_HeightSurface::UpdateMesh() {
  if (!bezierCurve || !meshFilter) return;
  // One mesh is created on first use, then emptied and refilled, so the rebuild on every frame
  // makes no new mesh objects.
  if (!mesh_)
    mesh_ = engine::Mesh::Create();
  else
    mesh_->Clear();

  std::vector<Vector3> curve = bezierCurve->ComputeVertices();
  for (Vector3& v : curve) v = transform().InverseTransformPoint(v);
  const int n = static_cast<int>(curve.size());
  const float s = skinThickness;
  const bool skin = s != 0;
  const Vector3 up = engine::Vec3::up;

  std::vector<Vector3> vertices;
  vertices.reserve(static_cast<size_t>(n) * (skin ? 3 : 2));
  // Sorting by the sign keeps row 0 on top, so the quads wind the same way for both. At height 5,
  // a thickness of 2 gives rows at 7 and 5, and -2 gives rows at 5 and 3.
  if (skin) {
    // Row 0 the higher and row 1 the lower of the point and its raised copy.
    for (const Vector3& p : curve) vertices.push_back(s > 0 ? p + up * s : p);
    for (const Vector3& p : curve) vertices.push_back(s > 0 ? p : p + up * s);
  } else {
    for (const Vector3& p : curve) vertices.push_back(p);
  }
  // The bottom height is in this object's local space, like the converted curve.
  for (const Vector3& p : curve) vertices.emplace_back(p.x, bottomHeight, p.z);

  std::vector<int> triangles;
  // Each quad takes 6 indices. The test on n keeps an empty curve from casting -1 to a huge size.
  triangles.reserve(static_cast<size_t>(n > 1 ? n - 1 : 0) * (skin ? 12 : 6));
  for (int k = 0; k + 1 < n; ++k) {
    // Vertex k of row r has index r * n + k. With n = 4 and k = 0 this quad is 0, 1, 5, 4 and the
    // one below the skin is 4, 5, 9, 8.
    qv::ProceduralMeshUtility::AddQuad(triangles, k, k + 1, n + k + 1, n + k, 0, flip);
    if (skin) qv::ProceduralMeshUtility::AddQuad(triangles, n + k, n + k + 1, 2 * n + k + 1, 2 * n + k, 0, flip);
  }

  std::vector<Color> colors;
  switch (vertexColorMode) {
    case EVertexColorMode::None: break;
    case EVertexColorMode::Uniform: colors.assign(vertices.size(), uniformColor); break;
    case EVertexColorMode::Gradient: {
      const Color rows3[] = {skinColor, topColor, bottomColor};
      const Color rows2[] = {topColor, bottomColor};
      const Color* rows = skin ? rows3 : rows2;
      // The division gives the row: with n = 4, vertex 5 is in row 1. An empty curve has no
      // vertices, so it never divides by 0.
      for (size_t i = 0; i < vertices.size(); ++i) colors.push_back(rows[i / static_cast<size_t>(n)]);
      break;
    }
  }

  mesh_->SetVertices(std::move(vertices));
  mesh_->SetTriangles(std::move(triangles));
  if (!colors.empty()) mesh_->SetColors(std::move(colors));
  // Normals are worked out from the vertices and triangles, so both must be set by now.
  mesh_->RecalculateNormals();
  mesh_->SetName(bezierCurve->gameObject().name() + "_HeightSurface");
  meshFilter->SetSharedMesh(mesh_);
}

}  // namespace UniCurves
