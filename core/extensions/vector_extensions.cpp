/*
 * Converts single vectors and whole lists between 2D and 3D, and maps screen points to the world
 * through a shared camera call. The list forms apply the single conversions in order, so the
 * result has the same length and order as the input.
 */
#include "core/extensions/vector_extensions.h"

#include "core/engine_links.h"

namespace Extensions {

engine::Vector2 ToVector2(const engine::Vector3& v) { return {v.x, v.y}; }
engine::Vector3 ToVector3(const engine::Vector2& v) { return {v.x, v.y, 0.0f}; }

std::vector<engine::Vector3> ToVector3Array(const std::vector<engine::Vector2>& points) {
  std::vector<engine::Vector3> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(ToVector3(p));
  return out;
}

std::vector<engine::Vector2> ToVector2Array(const std::vector<engine::Vector3>& points) {
  std::vector<engine::Vector2> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(ToVector2(p));
  return out;
}

engine::Vector2 ToWorldPoint(const engine::Vector2& screen) {
  return ToVector2(core::links::ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f)));
}

engine::Vector3 ToWorldPoint(const engine::Vector3& screen) {
  engine::Vector3 world = core::links::ScreenToWorldPoint(screen);
  // The caller's z goes into the camera call, where the 2D form passes 0; clearing it only
  // afterwards puts the result in the plane z = 0.
  world.z = 0;
  return world;
}

}  // namespace Extensions
