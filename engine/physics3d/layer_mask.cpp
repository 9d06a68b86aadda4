/*
 * Translates between layer names and indices through one table shared by the whole process, and
 * combines names into bit masks. Renaming a layer changes the result of later lookups, but not of
 * masks already built.
 */
#include "engine/physics3d/layer_mask.h"

#include <array>

#include "engine/log/log.h"

namespace engine {

namespace {

// Index 3 and those from 6 up stay empty, which marks them as unnamed.
std::array<std::string, kLayerCount> DefaultNames() {
  std::array<std::string, kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on first use, so lookups work even during static initialisation.
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = DefaultNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // An empty name would otherwise match the first unnamed layer, 3 by default.
  if (name.empty()) return -1;
  const auto& names = Names();
  // When two layers share a name, the lowest index wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // The unsigned shift keeps layer 31 well defined. "Default" and "UI" give 1 | 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("Layer index out of range: " + std::to_string(layer));
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
