/*
 * Keeps a mesh's vertex attributes, index lists and blend shapes consistent with each other, and
 * derives bounds, normals and tangents from them. The setters that return bool check their input
 * first: on failure they log and leave the mesh as it was, on success they store the data and call
 * Touch. Vertices have to be set first, because attributes are checked against their count and
 * indices against their range. Replacing the vertices later resizes the attributes already there
 * but does not call RecalculateBounds.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <string>

#include "engine/log/log.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name_ = std::move(name);
  return m;
}

std::shared_ptr<Mesh> Mesh::Clone() const { return std::make_shared<Mesh>(*this); }

// One counter serves all meshes, so two meshes do not get the same number, and counting from 1
// leaves 0 free. Relaxed ordering is enough because only uniqueness matters, not the order of
// other memory accesses.
uint64_t Mesh::NextVersion() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// An empty array passes, which is how an attribute is removed. With 4 vertices, counts of 0 and 4
// pass and 3 is refused.
bool Mesh::CheckAttribute(size_t count, const char* what) const {
  if (count == 0 || count == vertices_.size()) return true;
  Log::Error(std::string("Mesh.") + what + " is out of bounds: the supplied array needs " +
             std::to_string(vertices_.size()) + " entries, one per vertex, and has " + std::to_string(count));
  return false;
}

// Stops at the first bad index, so the log names just that one. On a mesh without vertices only an
// empty list passes.
bool Mesh::CheckIndices(const std::vector<int>& indices, const char* what) const {
  const int n = vertexCount();
  for (int i : indices) {
    if (i < 0 || i >= n) {
      Log::Error(std::string("Mesh.") + what + ": index " + std::to_string(i) + " is outside the " + std::to_string(n) +
                 " vertices");
      return false;
    }
  }
  return true;
}

// An empty array means the attribute is not set and stays empty. Otherwise it is cut or padded: 3
// entries resized to 5 keep their values and gain two of T{}.
template <class T>
static void ResizeIfSet(std::vector<T>& v, size_t n) {
  if (!v.empty() && v.size() != n) v.resize(n, T{});
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  // Indices already stored must stay valid, so the largest one sets the minimum: index 7 needs at
  // least 8 vertices. With no indices the value stays -1 and any count is accepted, even 0.
  int highest = -1;
  for (const SubMesh& s : subMeshes_)
    for (int i : s.indices) highest = std::max(highest, i);
  if (highest >= static_cast<int>(vertices.size())) {
    Log::Error("Mesh.vertices is too small: the indices reference vertex " + std::to_string(highest) + " and " +
               std::to_string(vertices.size()) + " were supplied");
    return false;
  }
  // Read before the move, after which the argument's size can no longer be relied on.
  const size_t n = vertices.size();
  vertices_ = std::move(vertices);
  ResizeIfSet(normals_, n);
  ResizeIfSet(tangents_, n);
  ResizeIfSet(uv_, n);
  ResizeIfSet(uv2_, n);
  // Handled apart from the rest so that added vertices are white instead of a value-initialised
  // colour.
  if (!colors_.empty() && colors_.size() != n) colors_.resize(n, Color::white());
  ResizeIfSet(boneWeights_, n);
  for (BlendShape& b : blendShapes_) {
    ResizeIfSet(b.deltaVertices, n);
    ResizeIfSet(b.deltaNormals, n);
    ResizeIfSet(b.deltaTangents, n);
  }
  Touch();
  return true;
}

bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  if (!CheckAttribute(weights.size(), "boneWeights")) return false;
  boneWeights_ = std::move(weights);
  Touch();
  return true;
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
  bindposes_ = std::move(bindposes);
  Touch();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!CheckAttribute(normals.size(), "normals")) return false;
  normals_ = std::move(normals);
  Touch();
  return true;
}

bool Mesh::SetTangents(std::vector<Vector4> tangents) {
  if (!CheckAttribute(tangents.size(), "tangents")) return false;
  tangents_ = std::move(tangents);
  Touch();
  return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
  if (!CheckAttribute(uv.size(), "uv")) return false;
  uv_ = std::move(uv);
  Touch();
  return true;
}

bool Mesh::SetUV2(std::vector<Vector2> uv2) {
  if (!CheckAttribute(uv2.size(), "uv2")) return false;
  uv2_ = std::move(uv2);
  Touch();
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!CheckAttribute(colors.size(), "colors")) return false;
  colors_ = std::move(colors);
  Touch();
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  // Sub-meshes below the new count keep their indices. A count of 0 leaves none, and SetIndices
  // then refuses every sub-mesh number.
  subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
  Touch();
}

// Joins the lists of the triangle sub-meshes in order. The borders between them are lost, so
// passing the result back to the one-argument SetTriangles merges them into one sub-mesh.
std::vector<int> Mesh::triangles() const {
  std::vector<int> out;
  for (const SubMesh& s : subMeshes_)
    if (s.topology == MeshTopology::Triangles) out.insert(out.end(), s.indices.begin(), s.indices.end());
  return out;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh.triangles: the index count " + std::to_string(triangles.size()) + " is not a multiple of 3");
    return false;
  }
  if (!CheckIndices(triangles, "triangles")) return false;
  // Replaces all sub-meshes with this one, unlike the overload that takes a sub-mesh number and
  // leaves the others alone.
  subMeshes_.assign(1, SubMesh{std::move(triangles), MeshTopology::Triangles});
  RecalculateBounds();
  Touch();
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh.SetTriangles: the index count " + std::to_string(triangles.size()) + " is not a multiple of 3");
    return false;
  }
  // SetIndices checks the sub-mesh number and the index range; only the multiple of 3 is
  // particular to triangles.
  return SetIndices(std::move(triangles), MeshTopology::Triangles, subMesh, calculateBounds);
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.GetTriangles: sub-mesh index " + std::to_string(subMesh) + " is out of range");
    return {};
  }
  const SubMesh& s = subMeshes_[subMesh];
  return s.topology == MeshTopology::Triangles ? s.indices : std::vector<int>{};
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh, bool calculateBounds) {
  // The list does not grow here, so SetSubMeshCount must make room first: with a count of 2, only
  // 0 and 1 are accepted.
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.SetIndices: sub-mesh index " + std::to_string(subMesh) + " is out of range (" +
               std::to_string(subMeshCount()) + " sub-meshes)");
    return false;
  }
  if (!CheckIndices(indices, "SetIndices")) return false;
  subMeshes_[subMesh] = SubMesh{std::move(indices), topology};
  if (calculateBounds) RecalculateBounds();
  Touch();
  return true;
}

// Gives the indices whatever their topology, and an empty list without a log entry when the number
// is out of range; GetTriangles logs that case.
std::vector<int> Mesh::GetIndices(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  return subMeshes_[subMesh].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
  return subMeshes_[subMesh].topology;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a vertex and not from zero keeps the origin out of the box of a mesh that lies
  // away from it. Vertices that no index uses count too.
  Vector3 mn = vertices_.front(), mx = vertices_.front();
  for (const Vector3& v : vertices_) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

// Adds up the face normals at each vertex and normalises the sums, so faces that share a vertex
// are smoothed together while duplicated vertices keep a hard edge. The corners (0,0,0), (1,0,0),
// (0,1,0), in that order, give (0,0,1).
void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size(), Vector3(0));
  for (const SubMesh& s : subMeshes_) {
    if (s.topology != MeshTopology::Triangles) continue;
    // Skips an incomplete triangle at the end: 7 indices give two triangles. The sum on the left
    // avoids size() - 2, which would wrap around on an empty list.
    for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
      const int a = s.indices[t], b = s.indices[t + 1], c = s.indices[t + 2];
      // Twice the triangle's area in length, so larger faces weigh more.
      const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      sum[a] += n;
      sum[b] += n;
      sum[c] += n;
    }
  }
  for (Vector3& n : sum) n = Normalized(n);
  normals_ = std::move(sum);
  Touch();
}

// Returns one tangent per vertex: xyz points along increasing u and w is 1 or -1 for the side the
// bitangent lies on. The caller must supply a uv and a normal for each vertex, and indices within
// range. `across` chooses a direction where the texture coordinates give none.
std::vector<Vector4> TangentsFromUv(std::span<const Vector3> vertices, std::span<const Vector2> uv,
                                    std::span<const Vector3> normals, std::span<const int> triangles,
                                    Vector3 (*across)(const Vector3& normal)) {
  const size_t n = vertices.size();
  // Per-corner directions of increasing u (tan) and v (bitan), summed per vertex.
  std::vector<Vector3> tan(n, Vector3(0)), bitan(n, Vector3(0));
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const auto i0 = static_cast<size_t>(triangles[t]);
    const auto i1 = static_cast<size_t>(triangles[t + 1]);
    const auto i2 = static_cast<size_t>(triangles[t + 2]);
    const Vector3 e1 = vertices[i1] - vertices[i0], e2 = vertices[i2] - vertices[i0];
    const Vector2 d1 = uv[i1] - uv[i0], d2 = uv[i2] - uv[i0];
    // Twice the triangle's signed area in texture space, negative where the texture is mirrored.
    // With d1 (1,0) and d2 (0,1) it is 1 and sdir is e1; with d1 (-1,0) it is -1 and sdir is -e1.
    const float det = d1.x * d2.y - d2.x * d1.y;
    // A corner whose texture coordinates do not span an area gives no direction.
    if (std::abs(det) < 1e-12f) continue;
    const float r = 1.0f / det;
    // Solves e1 = d1.x * sdir + d1.y * tdir and e2 = d2.x * sdir + d2.y * tdir for the two
    // directions.
    const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
    const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
    for (size_t i : {i0, i1, i2}) {
      tan[i] += sdir;
      bitan[i] += tdir;
    }
  }
  std::vector<Vector4> tangents(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& normal = normals[i];
    // Removes the part along the normal, which must have unit length for this to leave a
    // perpendicular tangent. Normal (0,0,1) and sum (2,0,1) leave (2,0,0), which becomes (1,0,0).
    Vector3 t = Normalized(tan[i] - normal * glm::dot(normal, tan[i]));
    // Reached when no triangle contributed to the vertex or its directions cancelled out.
    if (t == Vector3(0)) t = Normalized(across(normal));
    // Lets a shader rebuild the bitangent as cross(normal, tangent) * w. A zero bitangent sum
    // gives 1.
    const float w = glm::dot(glm::cross(normal, t), bitan[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = Vector4(t, w);
  }
  return tangents;
}

void Mesh::RecalculateTangents() {
  const size_t n = vertices_.size();
  if (uv_.size() != n || n == 0) {
    Log::Warning("Mesh.RecalculateTangents: the mesh needs texture coordinates");
    return;
  }
  // A size mismatch includes having no normals at all; TangentsFromUv reads one for each vertex.
  if (normals_.size() != n) RecalculateNormals();
  // Each triangle sub-mesh's whole triangles (a stray corner at the end is no triangle).
  std::vector<int> corners;
  for (const SubMesh& s : subMeshes_)
    if (s.topology == MeshTopology::Triangles)
      corners.insert(corners.end(), s.indices.begin(), s.indices.begin() + static_cast<std::ptrdiff_t>(s.indices.size() / 3 * 3));
  // No usable texture gradient: any direction across the normal will do.
  tangents_ = TangentsFromUv(vertices_, uv_, normals_, corners, [](const Vector3& normal) {
    // A normal with |y| of 0.99 or more is nearly parallel to up, and that cross product would be
    // close to zero, so right takes its place.
    return glm::cross(std::abs(normal.y) < 0.99f ? Vec3::up : Vec3::right, normal);
  });
  Touch();
}

void Mesh::Clear(bool /*keepVertexLayout*/) {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  // One empty sub-mesh stays, so indices can be set for sub-mesh 0 without calling
  // SetSubMeshCount. The flag has no influence: the arrays are emptied either way.
  subMeshes_.assign(1, SubMesh{});
  blendShapes_.clear();
  bounds_ = Bounds{};
  Touch();
}

bool Mesh::AddBlendShapeFrame(std::string shapeName, float frameWeight, std::vector<Vector3> deltaVertices,
                              std::vector<Vector3> deltaNormals, std::vector<Vector3> deltaTangents) {
  const size_t n = vertices_.size();
  // Vertex deltas are required, while normal and tangent deltas may be left empty.
  if (deltaVertices.size() != n || (!deltaNormals.empty() && deltaNormals.size() != n) ||
      (!deltaTangents.empty() && deltaTangents.size() != n)) {
    Log::Error("Mesh.AddBlendShapeFrame: the deltas of " + shapeName + " must have one entry per vertex");
    return false;
  }
  // A name holds a single frame, so a second call with the same name is refused and does not add
  // to the first.
  if (GetBlendShapeIndex(shapeName) >= 0) {
    Log::Error("Mesh.AddBlendShapeFrame: a blend shape named " + shapeName + " already exists");
    return false;
  }
  // Written as a negation so that NaN is caught as well: 0, negative weights and NaN all become
  // 100.
  if (!(frameWeight > 0)) frameWeight = 100;
  blendShapes_.push_back(BlendShape{std::move(shapeName), frameWeight, std::move(deltaVertices),
                                    std::move(deltaNormals), std::move(deltaTangents)});
  Touch();
  return true;
}

std::string Mesh::GetBlendShapeName(int index) const {
  if (index < 0 || index >= blendShapeCount()) return {};
  return blendShapes_[index].name;
}

// The match is exact and case-sensitive. AddBlendShapeFrame relies on -1 to tell that a name is
// still free.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Mesh::ClearBlendShapes() {
  blendShapes_.clear();
  Touch();
}

}  // namespace engine
