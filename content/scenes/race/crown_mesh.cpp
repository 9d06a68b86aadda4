/*
 * Builds the crown's mesh from computed vertices on the first call and hands that same shared mesh
 * to each later caller.
 */
#include "content/scenes/race/crown_mesh.h"

#include <cmath>
#include <vector>

#include "engine/render/mesh.h"

namespace race::content {

using engine::Vector3;

std::shared_ptr<engine::Mesh> CrownMesh() {
  static const std::shared_ptr<engine::Mesh> shared = [] {
    constexpr int kPoints = 5, kSteps = kPoints * 2;
    constexpr float kRadius = 0.16f, kBand = 0.08f, kPeak = 0.2f, kTau = 6.2831853f;
    std::vector<Vector3> v, n;
    std::vector<int> tris;
    // Outside and inside walls, each a strip of quads whose top edge rises to a point every other step.
    for (float side : {1.0f, -1.0f}) {
      // The second wall's indices start after the first wall's 22 vertices.
      const int first = static_cast<int>(v.size());
      // Runs up to and including kSteps, so the ring closes on a second copy of its first column:
      // 11 columns for 10 quads. kSteps is even, so both copies are peaks and the seam matches.
      for (int k = 0; k <= kSteps; ++k) {
        const float a = kTau * static_cast<float>(k) / kSteps;
        const Vector3 out(std::cos(a), 0, std::sin(a));
        const float r = side > 0 ? kRadius : kRadius * 0.92f;
        const float top = k % 2 == 0 ? kPeak : kBand;
        v.push_back(out * r);
        v.push_back(out * r + Vector3(0, top, 0));
        n.push_back(out * side);
        n.push_back(out * side);
      }
      for (int k = 0; k < kSteps; ++k) {
        const int a = first + 2 * k, b = a + 1, c = a + 3, d = a + 2;
        // Clockwise seen from the side the wall faces.
        const Vector3 face = engine::Cross(v[b] - v[a], v[c] - v[a]);
        // The inside wall's normals point at the axis while its corners run the same way round, so
        // the test fails there and the winding is swapped.
        const bool outward = engine::Dot(face, n[a]) > 0;
        if (outward)
          tris.insert(tris.end(), {a, b, c, a, c, d});
        else
          tris.insert(tris.end(), {a, c, b, a, d, c});
      }
    }
    auto mesh = engine::Mesh::Create("Crown");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
  }();
  return shared;
}

}  // namespace race::content
