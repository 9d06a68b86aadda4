/*
 * Writes triangle indices either by appending to a vector or by filling one that already has its
 * size. In the second form startIndex is a reference that moves on with each triangle, so
 * successive calls continue where the last ended. Quads are built from the triangle writers.
 */
#include "core/mesh/procedural_mesh_utility.h"

#include <string>

#include "engine/log/log.h"

namespace qv {

// Corners 0, 1, 2 with offset 4 give 4, 5, 6, or 4, 6, 5 when flipped.
void ProceduralMeshUtility::AddTriangle(std::vector<int>& triangles, int a, int b, int c, int offset, bool flip) {
  triangles.push_back(a + offset);
  if (flip) {
    triangles.push_back(c + offset);
    triangles.push_back(b + offset);
  } else {
    triangles.push_back(b + offset);
    triangles.push_back(c + offset);
  }
}

void ProceduralMeshUtility::AddTriangle(std::vector<int>& triangles, int& startIndex, int a, int b, int c, int offset,
                                        bool flip) {
  // The sign is tested first because a negative index would become huge in the cast. With 6
  // entries, 3 still fits and 4 is refused, leaving startIndex where it was.
  if (startIndex < 0 || static_cast<size_t>(startIndex) + 3 > triangles.size()) {
    engine::Log::Error("ProceduralMeshUtility.AddTriangle: index " + std::to_string(startIndex) +
                       " leaves no room for a triangle in " + std::to_string(triangles.size()) + " entries");
    return;
  }
  const auto i = static_cast<size_t>(startIndex);
  triangles[i] = a + offset;
  triangles[i + 1] = (flip ? c : b) + offset;
  triangles[i + 2] = (flip ? b : c) + offset;
  startIndex += 3;
}

// Corners 0, 1, 2, 3 become 0, 1, 3 and 3, 1, 2, sharing the edge between b and d.
void ProceduralMeshUtility::AddQuad(std::vector<int>& triangles, int a, int b, int c, int d, int offset, bool flip) {
  AddTriangle(triangles, a, b, d, offset, flip);
  AddTriangle(triangles, d, b, c, offset, flip);
}

void ProceduralMeshUtility::AddQuad(std::vector<int>& triangles, int& startIndex, int a, int b, int c, int d,
                                    int offset, bool flip) {
  // Needs six free entries, as each triangle is checked on its own: with three left, only the
  // first is written.
  AddTriangle(triangles, startIndex, a, b, d, offset, flip);
  AddTriangle(triangles, startIndex, d, b, c, offset, flip);
}

void ProceduralMeshUtility::AddQuad(std::vector<int>& triangles, int offset, bool flip) {
  AddQuad(triangles, 0, 1, 2, 3, offset, flip);
}

void ProceduralMeshUtility::AddQuad(std::vector<int>& triangles, int& startIndex, int offset, bool flip) {
  AddQuad(triangles, startIndex, 0, 1, 2, 3, offset, flip);
}

}  // namespace qv
