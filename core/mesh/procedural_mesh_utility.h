#pragma once
// Triangle-index writers for procedural meshes. Every index written gets
// `offset` added; `flip` swaps the second and third index of each triangle,
// turning the face round. A quad (a, b, c, d) is written as the triangles
// (a, b, d) and (d, b, c): listed in that order around the face, it faces the
// side from which the corners run clockwise, as the renderer's front faces do.

#include <vector>

namespace qv {

class ProceduralMeshUtility {
 public:
  static void AddTriangle(std::vector<int>& triangles, int a, int b, int c, int offset = 0, bool flip = false);
  // Into a fixed array at startIndex, which advances by 3 (refused, logged, past the end).
  static void AddTriangle(std::vector<int>& triangles, int& startIndex, int a, int b, int c, int offset, bool flip);

  static void AddQuad(std::vector<int>& triangles, int a, int b, int c, int d, int offset = 0, bool flip = false);
  static void AddQuad(std::vector<int>& triangles, int& startIndex, int a, int b, int c, int d, int offset,
                      bool flip);

  // The quad (0, 1, 2, 3).
  static void AddQuad(std::vector<int>& triangles, int offset = 0, bool flip = false);
  static void AddQuad(std::vector<int>& triangles, int& startIndex, int offset, bool flip);
};

}  // namespace qv
