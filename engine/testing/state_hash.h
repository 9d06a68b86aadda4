#pragma once
// A digest of what a world shows and holds, to tell two runs apart frame by frame.

#include <cstdint>

#include "engine/object/world.h"

namespace engine::testing {

// Every object under the roots in hierarchy order (name, active flag, layer,
// tag, local pose bit for bit, its components' types and switches, the texts
// of interface labels), the active scene, the frame count and the random state.
uint64_t StateHash(const World& world);

}  // namespace engine::testing
