/*
 * Ties meshes to scene objects and prepares the geometry that gets drawn. A filter holds a mesh
 * that may be shared and clones it when a caller asks for its own; the plain renderer reads its
 * mesh through that filter. The skinned renderer holds its mesh directly: SetSkinMatrices stores a
 * pose and raises a counter, and SkinnedMesh later compares counters to decide whether to copy the
 * shared mesh, pose the copy again or return it as it is. Blend-shape weights take a separate path
 * and are applied in BakeMesh.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/render/skinning.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  ownMesh_ = false;
}

// Clones once: the flag set here makes later calls return the same copy until SetSharedMesh clears
// it. A null mesh stays null and unowned.
std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (mesh_ && !ownMesh_) {
    auto copy = mesh_->Clone();
    copy->SetName(mesh_->name() + " Instance");
    mesh_ = std::move(copy);
  }
  ownMesh_ = mesh_ != nullptr;
  return mesh_;
}

// Takes the mesh as already this object's own, so mesh() hands it back without cloning.
void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  ownMesh_ = mesh_ != nullptr;
}

// A failed lookup is not remembered, so a filter added later is found by the next call.
MeshFilter* MeshRenderer::filter() const {
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_.get();
}

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
  MeshFilter* f = filter();
  return f ? f->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  auto m = mesh();
  return m ? WorldBounds(m->bounds()) : Renderer::bounds();
}

void MeshRenderer::Join(RenderSystem& rs) { rs.meshRendererList().Add(this); }
void MeshRenderer::Leave(RenderSystem& rs) { rs.meshRendererList().Remove(this); }

void SkinnedMeshRenderer::SetSkinMatrices(std::span<const Matrix4x4> skin) {
  // A figure held still (a pose that did not change, a paused game) keeps its
  // skinned mesh: no skinning on the CPU and no upload for the same picture.
  if (skin.size() == skin_.size() && std::equal(skin.begin(), skin.end(), skin_.begin())) return;
  // An empty span takes the bones away, and SkinnedMesh then returns the shared mesh itself.
  skin_.assign(skin.begin(), skin.end());
  ++skinVersion_;
}

// The renderer keeps ownership of the result. A rebuild or Leave drops the posed copy, so callers
// ask again instead of storing the pointer.
const Mesh* SkinnedMeshRenderer::SkinnedMesh() const {
  if (!mesh_) return nullptr;
  if (skin_.empty() || mesh_->boneWeights().empty()) return mesh_.get();
  if (!skinned_ || skinnedFrom_ != mesh_.get() || skinnedOwner_ != this || skinnedFromVersion_ != mesh_->version()) {
    // Topology, texture coordinates and colours come once; positions and normals every time the
    // bones move. The bones' own data (weights, bindposes, shapes) stays with the shared mesh alone.
    skinned_ = Mesh::Create(mesh_->name() + " (Skinned)");
    // Vertices go first: attributes must match their count and indices must fall inside them, or
    // the setters refuse.
    skinned_->SetVertices(mesh_->vertices());
    skinned_->SetUV(mesh_->uv());
    skinned_->SetColors(mesh_->colors());
    skinned_->SetSubMeshCount(mesh_->subMeshCount());
    for (int s = 0; s < mesh_->subMeshCount(); ++s)
      skinned_->SetIndices(mesh_->subMesh(s).indices, mesh_->subMesh(s).topology, s, false);
    skinned_->SetBounds(mesh_->bounds());
    skinnedFrom_ = mesh_.get();
    skinnedFromVersion_ = mesh_->version();
    skinnedOwner_ = this;
    // The fresh copy has no pose yet. This value differs from skinVersion_, which counts up from
    // 0, so the block below runs.
    skinnedVersion_ = ~0ull;
  }
  if (skinnedVersion_ != skinVersion_) {
    SkinVertices(mesh_->vertices(), mesh_->normals(), mesh_->boneWeights(), skin_, scratchPositions_,
                 scratchNormals_);
    skinned_->SetVertices(scratchPositions_);
    if (!scratchNormals_.empty()) skinned_->SetNormals(scratchNormals_);
    skinnedVersion_ = skinVersion_;
  }
  return skinned_.get();
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  // The old weights belonged to the previous mesh's shapes. The posed copy needs no reset here,
  // since SkinnedMesh compares the mesh pointer and version.
  weights_.assign(mesh_ ? static_cast<size_t>(mesh_->blendShapeCount()) : 0, 0.0f);
  ++weightsVersion_;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  const int count = mesh_ ? mesh_->blendShapeCount() : 0;
  if (index < 0 || index >= count) {
    Log::Error("SkinnedMeshRenderer.SetBlendShapeWeight: blend shape index " + std::to_string(index) +
               " is out of range on " + name());
    return;
  }
  // Shapes added to the mesh after it was assigned get their weights here.
  if (weights_.size() < static_cast<size_t>(count)) weights_.resize(count, 0.0f);
  // Stored unclamped: 150 on a shape whose frameWeight is 100 makes BakeMesh apply its deltas 1.5
  // times.
  weights_[index] = weight;
  ++weightsVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  // Shapes added since the mesh was assigned may have no stored weight yet; they read as 0,
  // without a log.
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0;
  return weights_[index];
}

// Applies blend shapes but no bone matrices. `out` must not be the shared mesh itself, because its
// shapes are cleared before the shared mesh's are read.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  if (!mesh_) {
    out.Clear();
    return;
  }
  out = *mesh_;
  out.ClearBlendShapes();
  std::vector<Vector3> v = mesh_->vertices(), n = mesh_->normals();
  std::vector<Vector4> t = mesh_->tangents();
  const auto& shapes = mesh_->blendShapes();
  for (size_t s = 0; s < shapes.size() && s < weights_.size(); ++s) {
    if (weights_[s] == 0) continue;
    // With frameWeight 100 and weight 50, k is 0.5, so a delta of (0, 2, 0) moves the vertex by
    // (0, 1, 0).
    const float k = weights_[s] / shapes[s].frameWeight;
    const BlendShape& b = shapes[s];
    for (size_t i = 0; i < v.size() && i < b.deltaVertices.size(); ++i) v[i] += b.deltaVertices[i] * k;
    for (size_t i = 0; i < n.size() && i < b.deltaNormals.size(); ++i) n[i] += b.deltaNormals[i] * k;
    // The zero leaves w alone, as it holds the bitangent's sign.
    for (size_t i = 0; i < t.size() && i < b.deltaTangents.size(); ++i) t[i] += Vector4(b.deltaTangents[i] * k, 0);
  }
  // Adding deltas changes a normal's length, so it is brought back to 1.
  for (Vector3& nn : n) nn = Normalized(nn);
  out.SetVertices(std::move(v));
  out.SetNormals(std::move(n));
  out.SetTangents(std::move(t));
  // The box copied with the mesh describes the undeformed vertices.
  out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::bounds() const { return mesh_ ? WorldBounds(mesh_->bounds()) : Renderer::bounds(); }

void SkinnedMeshRenderer::Join(RenderSystem& rs) { rs.skinnedMeshRendererList().Add(this); }
// The bone matrices stay in skin_, so the same pose can be rebuilt without a new SetSkinMatrices
// call.
void SkinnedMeshRenderer::Leave(RenderSystem& rs) {
  rs.skinnedMeshRendererList().Remove(this);
  // A figure out of the scene (a closed screen's, a pooled runner's) holds no posed copy;
  // drawing makes it again.
  skinned_.reset();
  skinnedFrom_ = nullptr;
  scratchPositions_ = {};
  scratchNormals_ = {};
}

static std::vector<PrimitiveDecorator>& Decorators() {
  // Built on first use, so a module may register from its own static initialiser whatever the
  // initialisation order.
  static std::vector<PrimitiveDecorator> list;
  return list;
}

void AddPrimitiveDecorator(PrimitiveDecorator decorator) { Decorators().push_back(std::move(decorator)); }

GameObject& CreatePrimitive(PrimitiveType type) {
  GameObject& go = GameObject::Create(PrimitiveName(type));
  go.AddComponent<MeshFilter>().SetSharedMesh(GetPrimitiveMesh(type));
  go.AddComponent<MeshRenderer>().SetSharedMaterial(Material::DefaultMaterial());
  // Runs last, in order of registration, so a decorator finds the filter and renderer in place. It
  // must not register another one, which could reallocate the list during this loop.
  for (const auto& d : Decorators()) d(go, type);
  return go;
}

}  // namespace engine
