#include "content/scenes/race/course_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/race/course_kit.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace race::content {

namespace {

const engine::Color kSky(0.62f, 0.8f, 0.97f, 1);

// A drawn box of the course in the side view: its centre, half sizes and turn about z.
struct SideBox {
  float cx, cy, hx, hy, angle;
  engine::Color color;
};

std::vector<SideBox> SideBoxes(engine::GameObject& course) {
  std::vector<SideBox> boxes;
  for (engine::MeshRenderer* r : course.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Transform& t = r->transform();
    const Vector3 at = t.position();
    const Vector3 size = t.lossyScale();
    const auto material = r->sharedMaterial();
    const float angle = t.eulerAngles().z * 3.14159265f / 180.0f;
    boxes.push_back({at.x, at.y, std::fabs(size.x) / 2, std::fabs(size.y) / 2, angle,
                     material ? material->color() : engine::Color(0.5f, 0.5f, 0.5f, 1)});
  }
  return boxes;
}

}  // namespace

std::shared_ptr<engine::Texture2D> DrawCoursePicture(const engine::PrefabPtr& course, int width, int height) {
  auto picture = engine::Texture2D::Create(width, height, kSky);
  picture->SetName("Map " + (course ? course->name : std::string("?")));
  if (!course) return picture;
  engine::GameObject& holder = engine::GameObject::Create("CoursePictureHolder");
  holder.SetActive(false);
  engine::GameObject& built = engine::Instantiate(course, &holder.transform());
  const std::vector<SideBox> boxes = SideBoxes(built);
  engine::DestroyImmediate(&holder);
  if (boxes.empty()) return picture;

  // The course's extent with a margin; the height gets at most three times the width's scale.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const SideBox& b : boxes) {
    const float r = std::hypot(b.hx, b.hy);
    const bool flat = std::fabs(b.angle) < 1e-3f;
    x0 = std::min(x0, b.cx - (flat ? b.hx : r));
    x1 = std::max(x1, b.cx + (flat ? b.hx : r));
    // Deep floor boxes reach far below their tops: only their upper part matters to the eye.
    y0 = std::min(y0, b.cy + b.hy - std::min(2 * b.hy, 4.0f));
    y1 = std::max(y1, b.cy + (flat ? b.hy : r));
  }
  const float margin = (x1 - x0) * 0.04f;
  x0 -= margin;
  x1 += margin;
  const float sx = static_cast<float>(width) / (x1 - x0);
  const float sy = std::min(static_cast<float>(height) / (y1 - y0 + 2 * margin), 3 * sx);
  // Standing on the picture's bottom edge, the sky above.
  const float bottom = y0;
  for (const SideBox& b : boxes) {
    const float c = std::cos(-b.angle), s = std::sin(-b.angle);
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px) {
        const float wx = x0 + (static_cast<float>(px) + 0.5f) / sx - b.cx;
        const float wy = bottom + (static_cast<float>(py) + 0.5f) / sy - b.cy;
        const float lx = wx * c - wy * s, ly = wx * s + wy * c;
        // At least about a pixel thick, so thin ropes and rails still show.
        if (std::fabs(lx) <= std::max(b.hx, 0.5f / sx) && std::fabs(ly) <= std::max(b.hy, 0.5f / sy))
          picture->SetPixel(px, py, b.color);
      }
  }
  picture->Apply();
  return picture;
}

std::vector<std::shared_ptr<engine::Texture2D>> DrawCoursePictures(int width, int height) {
  std::vector<std::shared_ptr<engine::Texture2D>> pictures;
  for (const engine::PrefabPtr& course : MakeCourses()) pictures.push_back(DrawCoursePicture(course, width, height));
  return pictures;
}

}  // namespace race::content
