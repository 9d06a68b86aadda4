/*
 * Moves each vertex by the weighted sum of its bones' matrices, writing into arrays it resizes
 * itself. Vertices with no weight entry or no usable bone are copied unmoved.
 */
#include "engine/render/skinning.h"

namespace engine {

void SkinVertices(std::span<const Vector3> positions, std::span<const Vector3> normals,
                  std::span<const BoneWeight> weights, std::span<const Matrix4x4> skin,
                  std::vector<Vector3>& outPositions, std::vector<Vector3>& outNormals) {
  const size_t n = positions.size();
  outPositions.resize(n);
  // Normals are skinned only when there is one per position; otherwise the output stays empty,
  // which the loop checks before writing.
  outNormals.resize(normals.size() == n ? n : 0);
  const size_t bones = skin.size();
  for (size_t i = 0; i < n; ++i) {
    if (i >= weights.size()) {
      outPositions[i] = positions[i];
      if (!outNormals.empty()) outNormals[i] = normals[i];
      continue;
    }
    const BoneWeight& w = weights[i];
    Matrix4x4 m(0.0f);
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      const float wk = w.weight[k];
      if (wk == 0) continue;
      const int b = w.boneIndex[k];
      if (b < 0 || static_cast<size_t>(b) >= bones) continue;
      m += skin[static_cast<size_t>(b)] * wk;
      total += wk;
    }
    if (total <= 0) {
      outPositions[i] = positions[i];
      if (!outNormals.empty()) outNormals[i] = normals[i];
      continue;
    }
    // Skipped bones leave the sum short: 0.5 + 0.25 gives 0.75, so the matrix is scaled by 1.333.
    // Otherwise the vertex would be pulled towards the mesh origin.
    if (total != 1.0f) m *= 1.0f / total;
    outPositions[i] = Vector3(m * Vector4(positions[i], 1.0f));
    // Bones only turn and move, so the blended matrix's upper part turns normals well enough.
    if (!outNormals.empty()) outNormals[i] = Normalized(glm::mat3(m) * normals[i]);
  }
}

}  // namespace engine
