#pragma once
// What every drawn component shares: its materials, sorting, shadows and an
// optional property block. A renderer joins its kind's list in the
// RenderSystem while it is enabled on an active object.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/render/material.h"

namespace engine {

class RenderSystem;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // The first material slot as assigned, shared with whoever else uses it.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

  // This renderer's own copy of its first material: made from the shared one
  // on first access (named "<name> (Instance)"), then kept and returned again.
  // Changing it changes this renderer only. Null when the slot is empty.
  std::shared_ptr<Material> material();
  // Puts `m` in the first slot as this renderer's own material (no copy is made later).
  void SetMaterial(std::shared_ptr<Material> m);
  // Own copies of every slot, made as material() makes the first.
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> ms);
  // Whether slot i holds a copy this renderer made or was given as its own.
  bool HasOwnMaterial(int slot = 0) const;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode m) { shadowCastingMode_ = m; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool r) { receiveShadows_ = r; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
  const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }
  bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

  // The world-space box the renderer covers (an empty box at its position when unknown).
  virtual Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Each kind joins and leaves its own list.
  virtual void Join(RenderSystem& rs) = 0;
  virtual void Leave(RenderSystem& rs) = 0;
  // A local box taken to world space by the transform.
  Bounds WorldBounds(const Bounds& local) const;

 private:
  // A copy shares the shared materials and makes its own copies of the materials that were its own.
  void AfterCopy() override;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownMaterial_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  MaterialPropertyBlock propertyBlock_;
  RenderSystem* registeredIn_ = nullptr;
};

}  // namespace engine
