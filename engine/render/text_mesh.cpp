#include "engine/render/text_mesh.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine {

void TextMesh::Awake() {
  if (!GetComponent<MeshRenderer>())
    gameObject().AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("GUI/Text Shader", "Font Material"));
}

void TextMesh::OnEnable() {
  registeredIn_ = &RenderSystem::Current();
  registeredIn_->textMeshList().Add(this);
}

void TextMesh::OnDisable() {
  if (registeredIn_) registeredIn_->textMeshList().Remove(this);
  registeredIn_ = nullptr;
}

}  // namespace engine
