#pragma once
// Vertex colours, copies, normal drawing and tangents of meshes.

#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Mesh;
}

namespace qv {

class qvMeshColorUtility {
 public:
  // Every vertex the colour; a mesh without enough colours gets a fresh array.
  // A mesh with more colours than vertices is refused (logged).
  static void SetVertexColor(engine::Mesh* a_rMesh, const engine::Color& a_rColor);
  // Fills the caller's buffer with the colour and gives it to the mesh; a
  // buffer of another length than the vertices is refused (logged).
  static void SetVertexColor(engine::Mesh* a_rMesh, const engine::Color& a_rColor,
                             std::vector<engine::Color>& a_rVertexColors);
  // Every alpha; colours that do not match the vertices start over as white.
  static void SetVertexColorAlpha(engine::Mesh* a_rMesh, float a_fAlpha);
  // Red, green and blue of every existing colour; a mesh without colours stays without.
  static void SetVertexColorIntensity(engine::Mesh* a_rMesh, float a_fIntensity);
  static std::vector<engine::Color> CreateVertexColorBuffer(const engine::Mesh& a_rMesh);
};

class qvMeshCopyUtility {
 public:
  static std::shared_ptr<engine::Mesh> CopyMesh(const engine::Mesh* a_rMeshToCopy);
  // Clears the target, then copies geometry, attributes, sub-meshes with their topology, bounds and name.
  static void CopyMesh(const engine::Mesh* a_rFrom, engine::Mesh& a_rTo);
};

class qvMeshGizmosUtility {
 public:
  // Development drawing: a red line along every vertex normal, a_fSize long, in the mesh's space.
  static void DrawNormalsGizmos(const engine::Mesh* a_oMesh, const engine::Color& a_oColor, float a_fSize);
};

class qvMeshTangentUtility {
 public:
  // One tangent per vertex from the triangles, positions, first texture
  // coordinates and normals: xyz orthonormal to the normal, w the handedness (+1 or -1).
  static void CalculateMeshTangents(engine::Mesh& mesh);
};

}  // namespace qv
