#pragma once
// The map pictures of the record cards and the new-map pop-up: each course
// seen from the side, drawn once on the CPU from the boxes the course is built
// of, so that the maps can be told apart by their shape.
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/prefab.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace race::content {

// One drawn box of a course as the side view sees it: its outline in the x-y plane
// (a convex polygon) and the z of its face nearest the camera.
struct SideShape {
  std::vector<engine::Vector2> outline;
  float nearZ = 0;
  engine::Color color;
};

// The drawn boxes of the course the prefab builds, in its own space. The course is built
// under an inactive holder, so none of its components wakes, and destroyed again at once.
std::vector<SideShape> CourseSideShapes(const engine::PrefabPtr& course);

// The shapes on a sky, far ones first. A long course is cut into rows, top row first
// and each read left to right, as many as keep its proportions nearest the picture's.
std::shared_ptr<engine::Texture2D> DrawSidePicture(const std::vector<SideShape>& shapes, int width, int height,
                                                   engine::Color sky);

// One picture per map id: map i shows course i modulo the course count (as the race picks it).
std::vector<std::shared_ptr<engine::Sprite>> CoursePictures(const std::vector<engine::PrefabPtr>& courses, int maps);

}  // namespace race::content
