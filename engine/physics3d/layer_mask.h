#pragma once
// The 32 object layers by name, and masks of them.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/layer_matrix.h"

namespace engine {

// A set of layers as bits (layer n is bit n). Converts to and from int.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }
  // A layer out of range counts as layer 0, as everywhere in physics.
  constexpr bool Contains(int layer) const { return MaskHasLayer(value, layer); }

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" when the layer is unnamed or out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }

  // The name table is a project setting shared by every world. Defaults:
  // "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
  static void SetLayerName(int layer, std::string name);
  static void ResetLayerNames();
};

}  // namespace engine
