#pragma once
// Sorting of 2D renderers: by depth (from z, relative to a sorting parent), and by named layer.

#include <string>

#include "engine/object/component.h"

namespace UniApplication {

class SpriteDepthSorting : public engine::Component {
 public:
  static constexpr int depthPrecision = 100;

  int sortingDepthOffset = 0;
  bool useLocalZPosition = true;

  // Without a sorting parent: round(-world z x 100) + offset; with one: the
  // parent's depth + (round(-local z x 100) when useLocalZPosition) + offset.
  // Halves round to even.
  int SortingDepth() const;
  void ForceSetParent(SpriteDepthSorting* parent);
  // Finds the sorting parent again: the nearest one on the parent object or an ancestor.
  void NotifyUpdateParent();
  SpriteDepthSorting* SortingParent() const { return spriteDepthSortingParent.get(); }

  void Awake() override;
  void Update() override;

 private:
  int Depth(int guard) const;
  engine::Ref<SpriteDepthSorting> spriteDepthSortingParent;
};

class SortingLayer : public engine::Component {
 public:
  std::string sortingLayerName = "Default";
  int orderInLayer = 0;

  // Applies the layer and order to this object's renderer.
  void UpdateSortingLayer();
  // Applies them unless the game is paused (which builds the time service when missing).
  void Awake() override;
};

}  // namespace UniApplication
