#pragma once
// Development lines: world-space segments that every camera draws for a
// while. They age in real time, so they stay on screen while the game is
// paused; a line of no duration shows for the frame that drew it.

#include "engine/math/math.h"

namespace engine {

struct DebugLine {
  Vector3 from{0}, to{0};
  Color color = Color::white();
  float secondsLeft = 0;
};

namespace Debug {
// Into the current world's render model; nothing without a world.
void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::white(), float duration = 0);
}  // namespace Debug

}  // namespace engine
