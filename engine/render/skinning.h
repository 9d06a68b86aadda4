#pragma once
// Linear blend skinning on the CPU: each vertex is carried by up to four
// bones, each bone's matrix taking the rest pose to the current one.

#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine {

// skin[b] = bone b's current mesh-space matrix times its bindpose. Positions
// and normals are written one per vertex; a vertex whose bone index is out
// of range keeps its rest place, so a mesh made for a bigger skeleton shows
// unmoved parts instead of reading past the matrices.
void SkinVertices(std::span<const Vector3> positions, std::span<const Vector3> normals,
                  std::span<const BoneWeight> weights, std::span<const Matrix4x4> skin,
                  std::vector<Vector3>& outPositions, std::vector<Vector3>& outNormals);

}  // namespace engine
