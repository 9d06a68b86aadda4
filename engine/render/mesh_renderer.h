#pragma once
// Meshes on scene objects: the filter that holds one, the renderer that
// draws it, the skinned renderer with blend-shape weights, and primitives.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m);
  // This object's own copy of the mesh, made on first access as Renderer::material() does.
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> m);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownMesh_ = false;
};

class MeshRenderer final : public Renderer {
 public:
  // The mesh of the MeshFilter on the same object, or null (a renderer beside
  // a TextMesh has none: the front end draws the text instead).
  std::shared_ptr<Mesh> mesh() const;
  MeshFilter* filter() const;
  Bounds bounds() const override;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  mutable Ref<MeshFilter> filter_;
};

// Draws its own mesh, moved by bones once an animator with a skeleton (or
// other code) hands it their matrices; blend-shape weights are kept for
// BakeMesh. It sits on the animator's object or on a child at its origin, so
// the bones' space is its own.
class SkinnedMeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m);

  // Weights by blend-shape index, 0..100 at full effect. Out-of-range indices are logged and ignored.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  const std::vector<float>& blendShapeWeights() const { return weights_; }
  // Grows whenever a weight or the mesh changes.
  uint64_t weightsVersion() const { return weightsVersion_; }

  // The mesh as it looks now: vertices, normals and tangents with the weighted deltas added.
  void BakeMesh(Mesh& out) const;

  // Each bone's matrix from its rest place to its current one, in this
  // object's space (bone's mesh-space matrix times its bindpose).
  void SetSkinMatrices(std::span<const Matrix4x4> skin);
  const std::vector<Matrix4x4>& skinMatrices() const { return skin_; }
  bool hasBones() const { return !skin_.empty(); }
  // The shared mesh as the bones hold it now, made again only after they moved
  // (or the shared mesh changed), and only when asked for (drawing asks; a
  // headless run never does).
  const Mesh* SkinnedMesh() const;

  // Posed and drawn even outside every camera's view of the mesh's box: for a
  // mesh whose bones carry it beyond that box. Off by default, so a figure out
  // of sight costs no skinning and no draw.
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool u) { updateWhenOffscreen_ = u; }
  Bounds bounds() const override;

 protected:
  void Join(RenderSystem& rs) override;
  void Leave(RenderSystem& rs) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<float> weights_;
  uint64_t weightsVersion_ = 1;
  std::vector<Matrix4x4> skin_;
  uint64_t skinVersion_ = 0;
  mutable std::shared_ptr<Mesh> skinned_;
  mutable uint64_t skinnedVersion_ = ~0ull;
  mutable const Mesh* skinnedFrom_ = nullptr;
  mutable uint64_t skinnedFromVersion_ = 0;  // an edit of the shared mesh makes it again
  // A copy of this renderer (Instantiate) must not draw into the original's mesh.
  mutable const SkinnedMeshRenderer* skinnedOwner_ = nullptr;
  mutable std::vector<Vector3> scratchPositions_, scratchNormals_;
  bool updateWhenOffscreen_ = false;
};

// A new active object named after the shape, with a MeshFilter holding the
// shared primitive mesh and a MeshRenderer with the default material. Other
// modules (3D physics) may add their parts through AddPrimitiveDecorator.
GameObject& CreatePrimitive(PrimitiveType type);
using PrimitiveDecorator = std::function<void(GameObject&, PrimitiveType)>;
void AddPrimitiveDecorator(PrimitiveDecorator decorator);

}  // namespace engine
