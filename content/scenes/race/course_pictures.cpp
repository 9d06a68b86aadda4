/*
 * Turns each course into a small side-view picture by building its objects, flattening the drawn
 * boxes to outlines and filling those pixel by pixel. CoursePictures runs the chain:
 * CourseSideShapes builds a course, copies what it needs and destroys it; DrawSidePicture then
 * keeps the copied shapes for a texture whose pixels are painted later. Inside the painter, the
 * course is scaled, cut into rows and drawn back to front. Hull's counter-clockwise order is what
 * the inside test in Covers relies on.
 */
#include "content/scenes/race/course_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace race::content {

using engine::Vector2;
using engine::Vector3;

namespace {

// Positive when b lies to the left of the line from o through a, zero when the three are in line:
// o (0,0), a (1,0), b (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise convex hull (monotone chain); a box seen from the side is the hull of its corners.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<Vector2> hull(points.size() * 2);
  size_t k = 0;
  // The lower edge, left to right: a point that makes no left turn is popped, which also drops
  // duplicates and points along a straight edge.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper edge, right to left. The bound `lower` keeps this pass from popping points of the
  // finished lower edge.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The second pass ends on the starting point again, so the last entry is dropped. A box seen as
  // a mere line leaves two points.
  hull.resize(k - 1);
  return hull;
}

// Stops short of the root and never asks about its parents: the holder above it is inactive, so a
// test of the whole hierarchy would reject everything.
bool ActiveUnder(const engine::GameObject& go, const engine::GameObject& root) {
  for (const engine::GameObject* at = &go; at && at != &root; at = at->Parent())
    if (!at->activeSelf()) return false;
  return true;
}

float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len = ab.x * ab.x + ab.y * ab.y;
  // Clamping keeps the nearest point on the segment; a segment of no length falls back to a. For a
  // (0,0), b (2,0), p (5,4), t is 1 and the squared distance 25.
  const float t = len > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len, 0.0f, 1.0f) : 0;
  const Vector2 d = p - (a + ab * t);
  return d.x * d.x + d.y * d.y;
}

// Inside the polygon or within half a pixel of its outline, so that a rope or a cable
// thinner than a pixel still shows as a line.
bool Covers(const std::vector<Vector2>& poly, Vector2 p) {
  // Fewer than three points enclose nothing, so such an outline shows only through the distance
  // test below.
  bool inside = poly.size() >= 3;
  for (size_t i = 0; i < poly.size() && inside; ++i)
    if (Cross(poly[i], poly[(i + 1) % poly.size()], p) < 0) inside = false;
  if (inside) return true;
  for (size_t i = 0; i < poly.size(); ++i)
    if (SegmentDistanceSq(p, poly[i], poly[(i + 1) % poly.size()]) <= 0.25f) return true;
  return false;
}

// x1 and y1 are exclusive.
struct Band {
  int x0, y0, x1, y1;  // pixel rectangle, y up from the texture's bottom row
};

void Fill(std::vector<engine::Color32>& pixels, int width, const Band& band, const std::vector<Vector2>& poly,
          engine::Color32 color) {
  if (poly.empty()) return;
  float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
  for (Vector2 p : poly) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // One pixel wider than the outline, to take in the half-pixel border Covers accepts, then
  // clipped to the band so that nothing spills into the gaps or a neighbouring row.
  const int x0 = std::max(band.x0, static_cast<int>(std::floor(minX - 1)));
  const int x1 = std::min(band.x1, static_cast<int>(std::ceil(maxX + 1)));
  const int y0 = std::max(band.y0, static_cast<int>(std::floor(minY - 1)));
  const int y1 = std::min(band.y1, static_cast<int>(std::ceil(maxY + 1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Covers(poly, Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)))
        pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = color;
}

}  // namespace

std::vector<SideShape> CourseSideShapes(const engine::PrefabPtr& course) {
  std::vector<SideShape> shapes;
  if (!course) return shapes;
  engine::GameObject& holder = engine::GameObject::Create("CoursePictureHolder");
  // Must come before Build, or the course's components would wake.
  holder.SetActive(false);
  engine::GameObject& built = engine::Build(course, &holder.transform());
  for (const engine::MeshRenderer* renderer : built.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const std::shared_ptr<engine::Mesh> mesh = renderer->mesh();
    if (!mesh || !renderer->enabled() || !ActiveUnder(renderer->gameObject(), built)) continue;
    const std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
    const engine::Bounds box = mesh->bounds();
    const engine::Matrix4x4& toCourse = renderer->transform().localToWorldMatrix();
    std::vector<Vector2> corners;
    float nearZ = std::numeric_limits<float>::max();
    // The bits of i pick the corner: 5 is binary 101, so +x, -y, +z. All eight are transformed
    // because a rotated box can have any of them on its outline.
    for (int i = 0; i < 8; ++i) {
      const Vector3 local = box.center + box.extents * Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                                 i & 4 ? 1.0f : -1.0f);
      const engine::Vector4 p = toCourse * engine::Vector4(local, 1);
      corners.emplace_back(p.x, p.y);
      nearZ = std::min(nearZ, p.z);
    }
    shapes.push_back({Hull(std::move(corners)), nearZ, material ? material->color() : engine::Color::white()});
  }
  // The shapes hold only copied values, so they outlive the objects they were read from.
  engine::DestroyImmediate(&holder);
  return shapes;
}

namespace {

std::vector<engine::Color32> PaintSidePicture(const std::vector<SideShape>& shapes, int width, int height,
                                              engine::Color sky) {
  const engine::Color32 skyColor = engine::ToColor32(sky);
  const engine::Color32 gapColor = engine::ToColor32(engine::Color(sky.r * 0.7f, sky.g * 0.7f, sky.b * 0.75f, 1));
  std::vector<engine::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), gapColor);

  float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const SideShape& s : shapes)
    for (Vector2 p : s.outline) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  // The bounds are still inverted only if no shape gave a point.
  if (minX > maxX) {
    engine::Log::Warning("a course picture has nothing to draw");
    return std::vector<engine::Color32>(pixels.size(), skyColor);
  }
  // A little sky around the course, so its top and ends do not touch the frame.
  minX -= 1;
  maxX += 1;
  minY -= 1;
  maxY += 2;
  // The margins make these at least 2 and 3, so the divisions below are safe from zero even for a
  // single point.
  const float courseW = maxX - minX, courseH = maxY - minY;

  // The row count that draws the course largest.
  constexpr int kGap = 3;
  int rows = 1;
  float scale = 0;
  // For a 160 by 20 course in a 256 pixel square, one to four rows give scales of about 1.56,
  // 3.13, 4.07 and 3.01, so three rows win. A tie keeps the smaller count.
  for (int n = 1; n <= 4; ++n) {
    const float rowH = static_cast<float>(height - (n + 1) * kGap) / static_cast<float>(n);
    const float rowW = static_cast<float>(width - 2 * kGap);
    const float s = std::min(rowW / (courseW / static_cast<float>(n)), rowH / courseH);
    if (s > scale) {
      scale = s;
      rows = n;
    }
  }
  const float rowSpan = courseW / static_cast<float>(rows);
  const int rowH = (height - (rows + 1) * kGap) / rows;

  std::vector<const SideShape*> order;
  for (const SideShape& s : shapes) order.push_back(&s);
  // Far faces first, so that nearer ones (a floor's top strip, a ladder before its wall) cover them.
  std::stable_sort(order.begin(), order.end(), [](const SideShape* a, const SideShape* b) { return a->nearZ > b->nearZ; });

  for (int r = 0; r < rows; ++r) {
    // Rows are placed downwards although y grows upwards: with three rows in 256 pixels, each is
    // 81 high and their tops are at 253, 169 and 85.
    const int top = height - kGap - r * (rowH + kGap);
    const Band band{kGap, top - rowH, width - kGap, top};
    for (int y = band.y0; y < band.y1; ++y)
      for (int x = band.x0; x < band.x1; ++x) pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x] = skyColor;
    const float windowX0 = minX + rowSpan * static_cast<float>(r);
    // Centres the slice in its row, as only one of the two directions usually fills it.
    const float offX = static_cast<float>(band.x0) + (static_cast<float>(band.x1 - band.x0) - rowSpan * scale) / 2;
    const float offY = static_cast<float>(band.y0) + (static_cast<float>(rowH) - courseH * scale) / 2;
    // Each row gets all the shapes, and Fill clips them, so a floor crossing a cut continues at
    // the start of the next row. At equal depth the later shape covers the earlier.
    for (const SideShape* s : order) {
      std::vector<Vector2> poly;
      poly.reserve(s->outline.size());
      for (Vector2 p : s->outline) poly.emplace_back(offX + (p.x - windowX0) * scale, offY + (p.y - minY) * scale);
      Fill(pixels, width, band, poly, engine::ToColor32(s->color));
    }
  }
  return pixels;
}

}  // namespace

std::shared_ptr<engine::Texture2D> DrawSidePicture(const std::vector<SideShape>& shapes, int width, int height,
                                                   engine::Color sky) {
  // With 8 pixels, the 3 pixel gaps still leave 2 for one row, so a positive scale is found.
  width = std::max(width, 8);
  height = std::max(height, 8);
  // Painted when first shown: the records screen may never open in a run.
  return engine::Texture2D::CreatePainted(width, height, [shapes, width, height, sky](engine::Texture2D& t) {
    t.SetPixels32(PaintSidePicture(shapes, width, height, sky));
  });
}

std::vector<std::shared_ptr<engine::Sprite>> CoursePictures(const std::vector<engine::PrefabPtr>& courses, int maps) {
  constexpr int kSize = 256;
  const engine::Color sky(0.55f, 0.78f, 0.98f, 1);
  std::vector<std::shared_ptr<engine::Sprite>> drawn;
  for (const engine::PrefabPtr& course : courses) {
    auto texture = DrawSidePicture(CourseSideShapes(course), kSize, kSize, sky);
    texture->SetName(course ? course->name : "Course");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    drawn.push_back(engine::Sprite::Create(texture));
  }
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  if (drawn.empty()) return pictures;
  // Repeated maps share one sprite: with three courses, maps 0 to 4 show courses 0, 1, 2, 0, 1.
  // The empty check above also keeps this modulo from dividing by zero.
  for (int i = 0; i < maps; ++i) pictures.push_back(drawn[static_cast<size_t>(i) % drawn.size()]);
  return pictures;
}

}  // namespace race::content
