/*
 * Turns a text component's settings into the block the layout code takes, and keeps the component
 * in a render system's list between OnEnable and OnDisable.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/text/rich_text.h"

namespace engine {

TextBlock TextMesh::LayoutBlock() const {
  TextBlock b;
  if (richText_) {
    for (const TextRun& run : ParseRichText(text_)) b.spans.push_back({run.text, RunColor(run, color_), run.bold, run.italic, run.size});
  } else {
    b.spans.push_back({text_, color_});
  }
  // Rasterised at a size that stays sharp when scaled into the world.
  b.pixelSize = static_cast<float>(fontSize_ > 0 ? fontSize_ : 32);
  b.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  b.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  b.anchor = anchor_;
  // The share of a line's spare width put before it: 0 for left, half for centre, all for right.
  b.lineAlignment = alignment_ == TextAlignment::Left ? 0.0f : alignment_ == TextAlignment::Center ? 0.5f : 1.0f;
  b.lineSpacing = lineSpacing_;
  return b;
}

void TextMesh::Awake() {
  // An object that already has a MeshRenderer keeps it and its material.
  if (!GetComponent<MeshRenderer>())
    gameObject().AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("GUI/Text Shader", "Font Material"));
}

void TextMesh::OnEnable() {
  // Remembered so that OnDisable removes the component from the same system it joined, even if
  // Current() has changed since.
  registeredIn_ = &RenderSystem::Current();
  registeredIn_->textMeshList().Add(this);
}

void TextMesh::OnDisable() {
  if (registeredIn_) registeredIn_->textMeshList().Remove(this);
  registeredIn_ = nullptr;
}

}  // namespace engine
