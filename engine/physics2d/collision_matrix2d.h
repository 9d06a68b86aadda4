#pragma once
// Which object layers collide with which: 32 layers, always symmetric.

#include <array>
#include <cstdint>

namespace engine {

class CollisionMatrix2D {
 public:
  static constexpr int kLayerCount = 32;

  // Layers outside 0..31 are read as layer 0, as objects created without one are.
  static constexpr int ValidLayer(int layer) { return (layer >= 0 && layer < kLayerCount) ? layer : 0; }

  bool Collides(int a, int b) const { return (rows_[ValidLayer(a)] >> ValidLayer(b)) & 1u; }
  bool Ignored(int a, int b) const { return !Collides(a, b); }
  // False (and nothing changes) for a layer outside 0..31.
  bool SetIgnore(int a, int b, bool ignore);
  // The layers that `layer` collides with, one bit per layer.
  uint32_t Row(int layer) const { return rows_[ValidLayer(layer)]; }
  void Reset() { rows_.fill(~0u); }

  friend bool operator==(const CollisionMatrix2D&, const CollisionMatrix2D&) = default;

 private:
  std::array<uint32_t, kLayerCount> rows_ = MakeAllOn();
  static constexpr std::array<uint32_t, kLayerCount> MakeAllOn() {
    std::array<uint32_t, kLayerCount> rows{};
    rows.fill(~0u);
    return rows;
  }
};

inline bool CollisionMatrix2D::SetIgnore(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    rows_[a] &= ~bitB;
    rows_[b] &= ~bitA;
  } else {
    rows_[a] |= bitB;
    rows_[b] |= bitA;
  }
  return true;
}

}  // namespace engine
