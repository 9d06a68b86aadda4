/*
 * Static helpers that recolour meshes, copy them, draw their normals and compute their tangents.
 * The colour setters work on a separate array and hand it over at the end, so a refused call
 * leaves the mesh unchanged. What they do first depends on how the number of colours compares with
 * the number of vertices. They keep no state between calls.
 */
#include "core/mesh/mesh_operations_utility.h"

#include <cmath>
#include <string>

#include "core/engine_links.h"
#include "engine/render/debug_lines.h"
#include "engine/log/log.h"
#include "engine/render/mesh.h"

namespace qv {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Returns true when the caller must stop: 5 colours for 4 vertices are logged and refused, while 4
// or fewer pass.
bool RefuseLongerColours(const engine::Mesh& mesh, size_t colours, const char* what) {
  if (colours <= static_cast<size_t>(mesh.vertexCount())) return false;
  engine::Log::Error(std::string("qvMeshColorUtility.") + what + ": " + std::to_string(colours) +
                     " colours for " + std::to_string(mesh.vertexCount()) + " vertices; the mesh is left as it was");
  return true;
}

}  // namespace

void qvMeshColorUtility::SetVertexColor(engine::Mesh* a_rMesh, const Color& a_rColor) {
  if (!a_rMesh) return;
  std::vector<Color> colors = a_rMesh->colors();
  if (RefuseLongerColours(*a_rMesh, colors.size(), "SetVertexColor")) return;
  // Too few colours are replaced by a full-length buffer. Its initial values do not matter, since
  // the loop below overwrites them all.
  if (colors.size() < static_cast<size_t>(a_rMesh->vertexCount())) colors = CreateVertexColorBuffer(*a_rMesh);
  for (Color& c : colors) c = a_rColor;
  a_rMesh->SetColors(std::move(colors));
}

void qvMeshColorUtility::SetVertexColor(engine::Mesh* a_rMesh, const Color& a_rColor,
                                        std::vector<Color>& a_rVertexColors) {
  // The caller's buffer is filled before any check, so it holds the colour even when the mesh is
  // null or the lengths differ.
  for (Color& c : a_rVertexColors) c = a_rColor;
  if (!a_rMesh) return;
  if (a_rVertexColors.size() != static_cast<size_t>(a_rMesh->vertexCount())) {
    engine::Log::Error("qvMeshColorUtility.SetVertexColor: " + std::to_string(a_rVertexColors.size()) +
                       " colours for " + std::to_string(a_rMesh->vertexCount()) +
                       " vertices; the mesh is left as it was");
    return;
  }
  a_rMesh->SetColors(a_rVertexColors);
}

void qvMeshColorUtility::SetVertexColorAlpha(engine::Mesh* a_rMesh, float a_fAlpha) {
  if (!a_rMesh) return;
  std::vector<Color> colors = a_rMesh->colors();
  // Unlike SetVertexColor, this also accepts too many colours: any mismatch starts again from
  // white, so 3 or 5 colours on 4 vertices both become 4 white ones with the given alpha.
  if (colors.size() != static_cast<size_t>(a_rMesh->vertexCount()))
    colors.assign(static_cast<size_t>(a_rMesh->vertexCount()), Color::white());
  for (Color& c : colors) c.a = a_fAlpha;
  a_rMesh->SetColors(std::move(colors));
}

void qvMeshColorUtility::SetVertexColorIntensity(engine::Mesh* a_rMesh, float a_fIntensity) {
  if (!a_rMesh) return;
  std::vector<Color> colors = a_rMesh->colors();
  if (colors.empty()) return;
  if (RefuseLongerColours(*a_rMesh, colors.size(), "SetVertexColorIntensity")) return;
  // Replaces the colour rather than scaling it: intensity 0.5 turns (1, 0, 0, 0.3) into (0.5, 0.5,
  // 0.5, 0.3).
  for (Color& c : colors) c = Color(a_fIntensity, a_fIntensity, a_fIntensity, c.a);
  a_rMesh->SetColors(std::move(colors));
}

std::vector<Color> qvMeshColorUtility::CreateVertexColorBuffer(const engine::Mesh& a_rMesh) {
  return std::vector<Color>(static_cast<size_t>(a_rMesh.vertexCount()));
}

// A null source gives an empty mesh, not a null pointer.
std::shared_ptr<engine::Mesh> qvMeshCopyUtility::CopyMesh(const engine::Mesh* a_rMeshToCopy) {
  auto copy = engine::Mesh::Create();
  CopyMesh(a_rMeshToCopy, *copy);
  return copy;
}

void qvMeshCopyUtility::CopyMesh(const engine::Mesh* a_rFrom, engine::Mesh& a_rTo) {
  // Cleared before the null check, so a null source empties the target. The two must be different
  // meshes, or the source would be wiped before it is read.
  a_rTo.Clear(false);
  if (!a_rFrom) return;
  a_rTo.SetVertices(a_rFrom->vertices());
  a_rTo.SetUV(a_rFrom->uv());
  a_rTo.SetUV2(a_rFrom->uv2());
  a_rTo.SetColors(a_rFrom->colors());
  a_rTo.SetTangents(a_rFrom->tangents());
  a_rTo.SetNormals(a_rFrom->normals());
  a_rTo.SetBounds(a_rFrom->bounds());
  a_rTo.SetName(a_rFrom->name());
  // The sub-meshes must exist before the loop fills them by index.
  a_rTo.SetSubMeshCount(a_rFrom->subMeshCount());
  for (int i = 0; i < a_rFrom->subMeshCount(); ++i)
    a_rTo.SetIndices(a_rFrom->GetIndices(i), a_rFrom->GetTopology(i), i, false);
  a_rTo.RecalculateBounds();
}

void qvMeshGizmosUtility::DrawNormalsGizmos(const engine::Mesh* a_oMesh, const Color& /*a_oColor*/, float a_fSize) {
  if (!a_oMesh) return;
  const auto& vertices = a_oMesh->vertices();
  const auto& normals = a_oMesh->normals();
  // Stops at the shorter array, so a mesh without normals draws nothing.
  for (size_t i = 0; i < vertices.size() && i < normals.size(); ++i)
    engine::Debug::DrawLine(vertices[i], vertices[i] + normals[i] * a_fSize, Color::red(), 0);
}

void qvMeshTangentUtility::CalculateMeshTangents(engine::Mesh& mesh) {
  const auto& vertices = mesh.vertices();
  const auto& uv = mesh.uv();
  const auto& normals = mesh.normals();
  const size_t n = vertices.size();
  // All three arrays are read by the same vertex index, so their lengths must agree; otherwise the
  // existing tangents stay.
  if (n == 0 || uv.size() != n || normals.size() != n) {
    engine::Log::Warning("qvMeshTangentUtility.CalculateMeshTangents: the mesh needs texture coordinates and normals");
    return;
  }
  // No direction from the texture: any unit vector at right angles to the normal will do.
  std::vector<Vector4> tangents =
      engine::TangentsFromUv(vertices, uv, normals, mesh.triangles(), [](const Vector3& normal) {
        // Crossing with a nearly parallel axis would give almost zero, so a normal close to the x
        // axis is crossed with up instead. For a unit normal the result is then never shorter than
        // about 0.43.
        return glm::cross(normal, std::abs(normal.x) < 0.9f ? engine::Vec3::right : engine::Vec3::up);
      });
  mesh.SetTangents(std::move(tangents));
}

}  // namespace qv
