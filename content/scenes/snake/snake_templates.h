#pragma once
// Recipes of the ball-snake scene's pooled objects.

#include "engine/object/prefab.h"

namespace snake {

inline constexpr float kBallRadius = 0.3f;
inline constexpr float kBlockSize = 1.9f;

engine::PrefabPtr BallTemplate();
engine::PrefabPtr BlockTemplate();
engine::PrefabPtr PickupTemplate();
engine::PrefabPtr BarTemplate();
engine::PrefabPtr BallFxTemplate();
engine::PrefabPtr BlockFxTemplate();

}  // namespace snake
