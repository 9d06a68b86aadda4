#pragma once
// Copies of scene objects as they stand, for Instantiate(object).

#include "engine/object/game_object.h"

namespace engine {

// Copies `original` and its children under `parent` (a root when null): every
// component through its type's copy (see Component's copy constructor), in
// order; names, active flags, layer, tag and local pose. Handles (`Ref`) the
// copies hold that point inside the copied hierarchy (its objects, transforms
// and components) are pointed at their copies; handles to anything else, and
// raw pointers, are kept as they are. A component whose type cannot be copied
// is left out with a warning. Call it inside a World::ConstructionScope: the
// copies' Awake and OnEnable come when the scope ends, as for any new object.
GameObject& CloneHierarchy(const GameObject& original, Transform* parent);

}  // namespace engine
