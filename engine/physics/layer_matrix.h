#pragma once
// Which object layers collide with which, for contacts and triggers (queries
// use masks). 32 layers, always symmetric, every pair colliding at first.
//
// Layers outside 0..31: an object's layer reads as layer 0 ("Default"), for
// contacts as for query masks, so a stray layer number neither drops an object
// out of the world nor crashes a lookup. Changing a cell for one is refused
// with a logged error and changes nothing.

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

// The layer a collider counts as (see above).
constexpr int ValidLayer(int layer) { return (layer >= 0 && layer < kLayerCount) ? layer : 0; }
// Whether a layer mask selects the layer, by the same rule.
constexpr bool MaskHasLayer(int mask, int layer) {
  return ((static_cast<uint32_t>(mask) >> ValidLayer(layer)) & 1u) != 0;
}

class LayerMatrix {
 public:
  bool Collides(int a, int b) const { return (rows_[ValidLayer(a)] >> ValidLayer(b)) & 1u; }
  bool Ignored(int a, int b) const { return !Collides(a, b); }
  // False, with an error naming `caller`, for a layer outside 0..31.
  bool SetIgnore(int a, int b, bool ignore, std::string_view caller = "IgnoreLayerCollision");
  // The layers that `layer` collides with, one bit per layer.
  uint32_t Row(int layer) const { return rows_[ValidLayer(layer)]; }
  void Reset() { rows_.fill(~0u); }

  friend bool operator==(const LayerMatrix&, const LayerMatrix&) = default;

 private:
  std::array<uint32_t, kLayerCount> rows_ = AllOn();
  static constexpr std::array<uint32_t, kLayerCount> AllOn() {
    std::array<uint32_t, kLayerCount> rows{};
    rows.fill(~0u);
    return rows;
  }
};

}  // namespace engine
