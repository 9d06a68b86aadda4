#pragma once
// Map pictures drawn from the courses themselves: each course template is
// built once, out of play, and every drawn box of it is laid flat on a small
// picture as the course is seen from the side, in its own colours.
#include <memory>
#include <vector>

#include "engine/object/prefab.h"

namespace engine {
class Texture2D;
}

namespace race::content {

// The side view of `course` on a picture `width` x `height` pixels, the sky
// around it. The template is built under an inactive holder (none of its
// components wakes) and destroyed again before this returns.
std::shared_ptr<engine::Texture2D> DrawCoursePicture(const engine::PrefabPtr& course, int width, int height);

// One picture per course template, in map order.
std::vector<std::shared_ptr<engine::Texture2D>> DrawCoursePictures(int width, int height);

}  // namespace race::content
