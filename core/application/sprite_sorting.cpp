/*
 * On each update a sprite's sorting order is rebuilt from its z and its chain of sorting parents,
 * then written to its renderer. The parent link is cached in Awake, so a later move in the
 * hierarchy needs NotifyUpdateParent or ForceSetParent.
 */
#include "core/application/sprite_sorting.h"

#include "core/engine_links.h"
#include "core/time/uni_time.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace UniApplication {

namespace {
// Deeper chains than this can only be cycles made by ForceSetParent.
constexpr int kMaxParentChain = 256;
}  // namespace

int SpriteDepthSorting::Depth(int guard) const {
  const SpriteDepthSorting* parent = spriteDepthSortingParent.get();
  // At the limit the recursion ends as if at a root, so a cycle gives a finite number instead of
  // exhausting the stack.
  if (!parent || guard >= kMaxParentChain)
    return engine::RoundToInt(-transform().position().z * depthPrecision) + sortingDepthOffset;
  // A root at world z -2 has depth 200; a child at local z -0.05 with offset 1 gets 200 + 5 + 1 =
  // 206.
  const int local = useLocalZPosition ? engine::RoundToInt(-transform().localPosition().z * depthPrecision) : 0;
  return parent->Depth(guard + 1) + local + sortingDepthOffset;
}

int SpriteDepthSorting::SortingDepth() const { return Depth(0); }

void SpriteDepthSorting::ForceSetParent(SpriteDepthSorting* parent) { spriteDepthSortingParent = parent; }

void SpriteDepthSorting::NotifyUpdateParent() {
  engine::GameObject* parentObject = gameObject().Parent();
  // The search starts one level up so that it cannot return this component itself.
  spriteDepthSortingParent = parentObject ? parentObject->GetComponentInParent<SpriteDepthSorting>() : nullptr;
}

void SpriteDepthSorting::Awake() { NotifyUpdateParent(); }

void SpriteDepthSorting::Update() { core::links::SetSortingOrder(gameObject(), SortingDepth()); }

void SortingLayer::UpdateSortingLayer() { core::links::SetSortingLayer(gameObject(), sortingLayerName, orderInLayer); }

void SortingLayer::Awake() {
  if (!UniTime::UniTime::Paused()) UpdateSortingLayer();
}

}  // namespace UniApplication
