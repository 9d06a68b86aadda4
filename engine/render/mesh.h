#pragma once
// Geometry shared between renderers through std::shared_ptr<Mesh>.
//
// Conventions: left-handed, and a triangle (a, b, c) faces the side from
// which it winds clockwise, which is the side cross(b - a, c - a) points to.
// RecalculateNormals follows that rule, so normals point out of front faces.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class MeshTopology { Triangles, Lines, LineStrip, Points };

// Up to four bones moving one vertex; weights of the used slots sum to 1.
struct BoneWeight {
  int boneIndex[4] = {0, 0, 0, 0};
  float weight[4] = {0, 0, 0, 0};
  // Wholly moved by one bone.
  static BoneWeight Rigid(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }
  // Shared by two bones: `toB` of the way to the second.
  static BoneWeight Between(int a, int b, float toB) { return {{a, b, 0, 0}, {1 - toB, toB, 0, 0}}; }
};

struct SubMesh {
  std::vector<int> indices;
  MeshTopology topology = MeshTopology::Triangles;
};

// One blend shape: offsets at full weight (a single frame).
struct BlendShape {
  std::string name;
  float frameWeight = 100;  // the weight at which the deltas apply in full; weights go 0..100
  std::vector<Vector3> deltaVertices, deltaNormals, deltaTangents;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = default;
  Mesh& operator=(const Mesh&) = default;
  static std::shared_ptr<Mesh> Create(std::string name = {});
  std::shared_ptr<Mesh> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Refused (logged) when fewer than the indices already reference. Other
  // vertex attributes of another length are resized to match, zero-filled.
  bool SetVertices(std::vector<Vector3> vertices);

  // Each attribute is empty or exactly one per vertex; others are refused (logged).
  const std::vector<Vector3>& normals() const { return normals_; }
  bool SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  bool SetTangents(std::vector<Vector4> tangents);
  const std::vector<Vector2>& uv() const { return uv_; }
  bool SetUV(std::vector<Vector2> uv);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  bool SetUV2(std::vector<Vector2> uv2);
  const std::vector<Color>& colors() const { return colors_; }
  bool SetColors(std::vector<Color> colors);

  // One per vertex, or empty for a mesh that no bones move.
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  bool SetBoneWeights(std::vector<BoneWeight> weights);
  // Per bone: from the mesh's space into the bone's space in the rest pose.
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> bindposes);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // New sub-meshes start empty; dropped ones lose their indices.
  void SetSubMeshCount(int count);
  const SubMesh& subMesh(int index) const { return subMeshes_[index]; }
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }

  // Every sub-mesh's triangles, one after another.
  std::vector<int> triangles() const;
  // Replaces all sub-meshes with one.
  bool SetTriangles(std::vector<int> triangles);
  // Refused (logged) for a bad sub-mesh index, a count not divisible by 3, or
  // an index outside the vertices.
  bool SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
  std::vector<int> GetTriangles(int subMesh) const;
  bool SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh, bool calculateBounds = true);
  std::vector<int> GetIndices(int subMesh) const;
  MeshTopology GetTopology(int subMesh) const;

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Area-weighted face normals summed per vertex.
  void RecalculateNormals();
  // From the first texture coordinates; w is the bitangent's sign.
  void RecalculateTangents();
  // Drops vertices, attributes, indices and blend shapes; one empty sub-mesh remains.
  void Clear(bool keepVertexLayout = true);
  // Accepted and ignored: every mesh stays readable.
  void MarkDynamic() {}
  void UploadMeshData(bool /*markNoLongerReadable*/) { Touch(); }

  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  // Deltas must match the vertex count (normals and tangents may be empty).
  bool AddBlendShapeFrame(std::string shapeName, float frameWeight, std::vector<Vector3> deltaVertices,
                          std::vector<Vector3> deltaNormals = {}, std::vector<Vector3> deltaTangents = {});
  std::string GetBlendShapeName(int index) const;
  int GetBlendShapeIndex(std::string_view name) const;  // -1 when missing
  const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
  void ClearBlendShapes();

  // Changes on every change, so the front end knows when to upload again. No
  // two contents share one: a mesh made where a destroyed one lived never
  // passes for the geometry uploaded for it.
  uint64_t version() const { return version_; }

 private:
  bool CheckAttribute(size_t count, const char* what) const;
  bool CheckIndices(const std::vector<int>& indices, const char* what) const;
  static uint64_t NextVersion();
  void Touch() { version_ = NextVersion(); }

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_, uv2_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<SubMesh> subMeshes_{1};
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  uint64_t version_ = NextVersion();
};

// Tangents from texture coordinates for the vertices of `triangles`: the direction of
// increasing u across each vertex's normal, w the sign of increasing v. A vertex whose
// triangles span no texture area takes `across(normal)`, a direction at right angles to it.
std::vector<Vector4> TangentsFromUv(std::span<const Vector3> vertices, std::span<const Vector2> uv,
                                    std::span<const Vector3> normals, std::span<const int> triangles,
                                    Vector3 (*across)(const Vector3& normal));

}  // namespace engine
