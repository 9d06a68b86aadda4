/*
 * Manages a renderer's material slots and its place in the render model. materials_ and
 * ownMaterial_ run in parallel, so whatever resizes one must resize the other. Shared setters
 * clear a slot's flag; material() and materials() swap a shared material for a clone and set it,
 * so later calls return the same clone.
 */
#include "engine/render/renderer.h"

#include "engine/object/transform.h"
#include "engine/render/render_system.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    ownMaterial_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    ownMaterial_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  ownMaterial_.assign(materials_.size(), false);
}

static std::shared_ptr<Material> InstanceOf(const Material& shared) {
  auto copy = shared.Clone();
  const std::string& n = shared.name();
  constexpr std::string_view suffix = " (Instance)";
  // "Wood" becomes "Wood (Instance)"; a name already ending that way gets no second suffix.
  if (n.size() < suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
    copy->SetName(n + std::string(suffix));
  return copy;
}

void Renderer::AfterCopy() {
  Component::AfterCopy();
  // The copy has joined no list yet, so keeping the source's pointer would make OnDisable leave a
  // system it never joined.
  registeredIn_ = nullptr;
  for (size_t i = 0; i < materials_.size(); ++i)
    if (ownMaterial_[i] && materials_[i]) materials_[i] = std::make_shared<Material>(*materials_[i]);
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!ownMaterial_[0]) {
    materials_[0] = InstanceOf(*materials_[0]);
    ownMaterial_[0] = true;
  }
  return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // SetSharedMaterial has made sure slot 0 exists and cleared its flag, so the flag must be set
  // after it. An empty slot is never owned.
  ownMaterial_[0] = materials_[0] != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !ownMaterial_[i]) {
      materials_[i] = InstanceOf(*materials_[i]);
      ownMaterial_[i] = true;
    }
  }
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  ownMaterial_.assign(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) ownMaterial_[i] = materials_[i] != nullptr;
}

bool Renderer::HasOwnMaterial(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < ownMaterial_.size() && ownMaterial_[slot];
}

Bounds Renderer::bounds() const { return Bounds{transform().position(), Vector3(0)}; }

Bounds Renderer::WorldBounds(const Bounds& local) const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  const Vector3 c = Vector3(m * Vector4(local.center, 1));
  // Each world axis gathers the absolute contributions of the local extents.
  Vector3 e(0);
  // Absolute values stop rotated axes from cancelling out. Extents (1, 1, 0) turned 45 degrees
  // about z give 0.707 + 0.707 = 1.414 on both x and y.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * local.extents[j];
  return Bounds{c, e};
}

void Renderer::OnEnable() {
  registeredIn_ = &RenderSystem::Current();
  Join(*registeredIn_);
}

void Renderer::OnDisable() {
  // Leaves the system joined in OnEnable, even if another world is current by now; a second call
  // does nothing.
  if (registeredIn_) Leave(*registeredIn_);
  registeredIn_ = nullptr;
}

}  // namespace engine
