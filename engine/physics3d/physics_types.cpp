/*
 * Combines two surface values under whichever rule has the higher enum value: 0.2 with Average and
 * 0.6 with Maximum give 0.6.
 */
#include "engine/physics3d/physics_types.h"

#include <algorithm>

namespace engine {

float CombineMaterialValue(float a, PhysicMaterialCombine ra, float b, PhysicMaterialCombine rb) {
  switch (std::max(ra, rb)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace engine
