#pragma once
// Conversions between 2D and 3D vectors, and from screen to world points.

#include <vector>

#include "engine/math/math.h"

namespace Extensions {

engine::Vector2 ToVector2(const engine::Vector3& v);  // drops z
engine::Vector3 ToVector3(const engine::Vector2& v);  // z = 0
std::vector<engine::Vector3> ToVector3Array(const std::vector<engine::Vector2>& points);
std::vector<engine::Vector2> ToVector2Array(const std::vector<engine::Vector3>& points);

// The main camera's screen-to-world point of (x, y, 0), as its x and y.
engine::Vector2 ToWorldPoint(const engine::Vector2& screen);
// The main camera's screen-to-world point of (x, y, z), with the result's z set to 0.
engine::Vector3 ToWorldPoint(const engine::Vector3& screen);

}  // namespace Extensions
