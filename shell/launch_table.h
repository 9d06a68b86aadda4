#pragma once
// The hub's fourteen entries, in the hub's order: what each launch changes,
// logs, loads and does with the promotion slots.

#include <array>
#include <string_view>

namespace shell {

enum class LaunchPhysics {
  None,
  HeavyGravity3D,    // fixed step 0.005 s, 3D gravity (0, -98.1, 0)
  IgnoreLayer0In2D,  // 2D layer 0 stops colliding with layer 0
};

enum class LaunchPromotion {
  None,
  HideAll,         // every slot but the banner hidden
  ShowSlotLater,   // ShowDelayIE(slot)
};

struct LaunchEntry {
  int index;
  std::string_view operation;
  LaunchPhysics physics;
  std::string_view eventParameter;  // empty: no analytics event
  std::string_view scene;
  LaunchPromotion promotion;
  int slot;  // for ShowSlotLater
};

inline constexpr int kGameCount = 14;
const std::array<LaunchEntry, kGameCount>& LaunchTable();

// The scenes the entries load, each once, in table order.
const std::array<std::string_view, 13>& EntrySceneNames();

}  // namespace shell
