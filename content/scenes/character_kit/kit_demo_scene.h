#pragma once
// The character kit's demo scene "CharacterKitDemo": flat ground, a walkable
// and a too-steep slope, a valley, a low tunnel, a wall shaft, tagged
// climbables (one with a top to pull up onto, a hanging one, a walk-up ledge,
// a block with corners), a pool on the water layer with a shallow end and a
// sloped shore, and two moving platforms, with a follow camera and a status
// line. Escape goes back to the hub.

#include <string_view>

#include "engine/math/math.h"

namespace character_kit::demo {

inline constexpr std::string_view kSceneName = "CharacterKitDemo";
inline constexpr std::string_view kPlayerName = "Player";

// Where the course's pieces stand, for the scenario tests and the camera.
namespace spot {
inline const engine::Vector3 start{0, 0, -24};  // south of the pool, facing the course
inline const engine::Vector3 openGround{-20, 0, -26};  // nothing within ten units ahead
inline const engine::Vector3 walkableSlopeFoot{-10, 0, 6};  // the 20° ramp rises along +z from here
inline const engine::Vector3 steepSlopeFoot{-16, 0, 6};     // the 35° ramp
inline const engine::Vector3 valley{-24, 0, 8};             // the bottom of the V, faces ±z
inline const engine::Vector3 tunnelMouth{10, 0, 4};         // the low tunnel runs along +z
inline const engine::Vector3 shaft{18, 0, 8};               // between two walls 3 apart (x)
inline const engine::Vector3 ladderFoot{0, 0, 14};          // in front of a ladder up to a ledge at height 4
inline const engine::Vector3 hangingLadder{6, 0, 14};       // in front of a ladder whose bottom end is at height 1
inline const engine::Vector3 pool{0, 0, -14};               // the deep middle of the pool
inline const engine::Vector3 platformStop{-8, 0, -4};       // where the first platform passes
}  // namespace spot

void BuildScene();
// Registers the scene under kSceneName.
void RegisterCharacterKitScenes();

}  // namespace character_kit::demo
