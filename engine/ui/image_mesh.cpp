/*
 * Turns an image widget's settings into a flat triangle list, three vertices to a triangle.
 * BuildImageMesh chooses between nine-slicing, tiling, a single quad and a partial fill, and the
 * helpers above it compute the shape in 0..1 coordinates with y pointing up. Mapper is the last
 * step: it carries a point onto the item's corners and into the sprite's texture rectangle. The
 * functions keep nothing between calls, so the result depends on the image, its active sprite and
 * the draw item.
 */
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Two triangles sharing the diagonal from lower left to upper right, both wound clockwise with y
// up. A quad without width or height adds nothing.
static void PushQuad(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
  if (x1 <= x0 || y1 <= y0) return;
  out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// Where the ray from `c` (inside or on the unit square) at `degrees` leaves the square.
static Vector2 ExitPoint(const Vector2& c, float degrees) {
  const float rad = degrees * kDeg2Rad;
  const Vector2 d(std::cos(rad), std::sin(rad));
  // Finds the nearest of the two square sides the ray is heading for: t is the distance along the
  // ray, and the smaller one is reached first.
  float t = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    // Skips an axis the ray barely moves along. The cosine of 90 degrees comes out as a tiny float
    // instead of 0, and dividing by it would give a meaningless distance.
    if (std::fabs(d[axis]) < 1e-6f) continue;
    const float bound = d[axis] > 0 ? 1.0f : 0.0f;
    const float candidate = (bound - c[axis]) / d[axis];
    // A centre lying on a side has distance 0 to that side, which must not count as the exit. From
    // (0.5, 0) at 180 degrees the x axis gives 0.5, so the ray leaves at (0, 0).
    if (candidate > 1e-6f) t = std::min(t, candidate);
  }
  if (t == std::numeric_limits<float>::max()) return c;
  return glm::clamp(c + d * t, Vector2(0), Vector2(1));
}

// Builds a fan around `centre` from the points where the sweep meets the square's outline. A
// quarter of Radial360 from the bottom, clockwise, starts at 270 degrees: the boundary is (0.5,
// 0), (0, 0), (0, 0.5), giving two triangles of area 0.125 each.
static std::vector<Vector2> Sector(const Vector2& centre, float startDegrees, float sweepDegrees, bool clockwise) {
  std::vector<Vector2> out;
  if (sweepDegrees <= 0) return out;
  const float dir = clockwise ? -1.0f : 1.0f;
  // The boundary walk: the start point, the corners passed on the way, the end point.
  struct Stop {
    float along;
    Vector2 point;
  };
  std::vector<Stop> stops;
  const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Vector2& corner : corners) {
    const Vector2 v = corner - centre;
    // A corner fill has its centre on one of these corners, and that corner has no direction from
    // itself.
    if (glm::length(v) < 1e-6f) continue;
    float angle = std::atan2(v.y, v.x) * kRad2Deg;
    float along = std::fmod((angle - startDegrees) * dir, 360.0f);
    // fmod keeps the sign of its argument, so negative angles are lifted into 0..360 before they
    // are compared with the sweep.
    if (along < 0) along += 360.0f;
    // Corners right at either end of the sweep are left out, because ExitPoint supplies those
    // points and repeating them would add empty triangles.
    if (along > 1e-4f && along < sweepDegrees - 1e-4f) stops.push_back({along, corner});
  }
  // The corners come in a fixed order, while the fan needs them in the order the sweep passes
  // them.
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
  std::vector<Vector2> boundary;
  boundary.push_back(ExitPoint(centre, startDegrees));
  for (const Stop& s : stops) boundary.push_back(s.point);
  boundary.push_back(ExitPoint(centre, startDegrees + dir * sweepDegrees));
  for (size_t i = 0; i + 1 < boundary.size(); ++i) {
    // Keep every triangle wound the same way (clockwise seen from the front).
    if (clockwise)
      out.insert(out.end(), {centre, boundary[i], boundary[i + 1]});
    else
      out.insert(out.end(), {centre, boundary[i + 1], boundary[i]});
  }
  return out;
}

std::vector<Vector2> FillTriangles(Image::FillMethod method, float amount, int origin, bool clockwise) {
  std::vector<Vector2> out;
  const float a = std::isnan(amount) ? 0.0f : Clamp01(amount);
  if (a <= 0) return out;
  // Wraps any origin into 0..3 for the radial tables, so -1 becomes 3. The straight fills compare
  // the unwrapped value, and whatever is not 1 fills from the left or the bottom.
  const int k = ((origin % 4) + 4) % 4;
  switch (method) {
    case Image::FillMethod::Horizontal:
      if (origin == static_cast<int>(Image::OriginHorizontal::Right))
        PushQuad(out, 1 - a, 0, 1, 1);
      else
        PushQuad(out, 0, 0, a, 1);
      return out;
    case Image::FillMethod::Vertical:
      if (origin == static_cast<int>(Image::OriginVertical::Top))
        PushQuad(out, 0, 1 - a, 1, 1);
      else
        PushQuad(out, 0, 0, 1, a);
      return out;
    case Image::FillMethod::Radial90: {
      const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // Clockwise from the corner's vertical edge, counter-clockwise from its horizontal one.
      const float start = clockwise ? 90.0f - 90.0f * k : -90.0f * k;
      // Each next corner turns the start by another -90 degrees, so clockwise fills start at 90,
      // 0, -90 and -180. That keeps the quarter turn inside the square.
      return Sector(centres[k], start, 90.0f * a, clockwise);
    }
    case Image::FillMethod::Radial180: {
      const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float start = clockwise ? 180.0f - 90.0f * k : -90.0f * k;
      return Sector(centres[k], start, 180.0f * a, clockwise);
    }
    case Image::FillMethod::Radial360: {
      // From the centre towards the origin edge's middle.
      const float start = 270.0f + 90.0f * k;
      return Sector({0.5f, 0.5f}, start, 360.0f * a, clockwise);
    }
  }
  return out;
}

// Shrinks one side and shares the free space out by the pivot. A 200 by 100 sprite in a square
// rectangle gets height 0.5, and a pivot of 0.5 puts it at y 0.25.
Rect ImageDrawArea(const Image& image, const Rect& r) {
  Rect area{0, 0, 1, 1};
  const SpritePtr& s = image.activeSprite();
  if (!image.preserveAspect() || !s || s->rect().width <= 0 || s->rect().height <= 0 || r.width <= 0 || r.height <= 0)
    return area;
  const float spriteAspect = s->rect().width / s->rect().height;
  const float rectAspect = r.width / r.height;
  const Vector2 pivot = image.rectTransform().pivot();
  if (spriteAspect > rectAspect) {
    area.height = rectAspect / spriteAspect;
    area.y = (1 - area.height) * pivot.y;
  } else {
    area.width = spriteAspect / rectAspect;
    area.x = (1 - area.width) * pivot.x;
  }
  return area;
}

// The absolute value makes winding irrelevant, but overlapping triangles count twice.
float TriangleArea(const std::vector<Vector2>& t) {
  float sum = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector2 a = t[i + 1] - t[i], b = t[i + 2] - t[i];
    sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return sum;
}

namespace {

// Maps 0..1 rectangle coordinates to the screen (through the item's corners) and to the sprite's texture.
struct Mapper {
  Vector2 origin, xAxis, yAxis;
  Rect uv;
  UiVertex operator()(const Vector2& n, const Vector2& t) const {
    return {origin + xAxis * n.x + yAxis * n.y, {uv.x + uv.width * t.x, uv.y + uv.height * t.y}};
  }
};

}  // namespace

std::vector<SlicePoint> SliceTriangles(const Vector2& rectSize, const Vector4& borderUnits, const Vector2& spritePixels,
                                       const Vector4& borderPixels, bool fillCenter) {
  std::vector<SlicePoint> out;
  if (rectSize.x <= 0 || rectSize.y <= 0 || spritePixels.x <= 0 || spritePixels.y <= 0) return out;
  // Borders shrink together when the rectangle is too small for both.
  Vector4 b = borderUnits;
  // Borders are ordered left, bottom, right, top, so axis and axis + 2 are opposite sides. Borders
  // of 20 and 40 in a width of 30 become 10 and 20; the texture insets stay as they are, so the
  // corner pictures are squeezed, not cut.
  for (int axis = 0; axis < 2; ++axis) {
    const float sum = b[axis] + b[axis + 2];
    if (sum > rectSize[axis] && sum > 0) {
      b[axis] *= rectSize[axis] / sum;
      b[axis + 2] *= rectSize[axis] / sum;
    }
  }
  const float xs[4] = {0, b.x / rectSize.x, 1 - b.z / rectSize.x, 1};
  const float ys[4] = {0, b.y / rectSize.y, 1 - b.w / rectSize.y, 1};
  const float us[4] = {0, borderPixels.x / spritePixels.x, 1 - borderPixels.z / spritePixels.x, 1};
  const float vs[4] = {0, borderPixels.y / spritePixels.y, 1 - borderPixels.w / spritePixels.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const SlicePoint bl{{xs[i], ys[j]}, {us[i], vs[j]}}, tl{{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}},
          tr{{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}}, br{{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}};
      out.insert(out.end(), {bl, tl, tr, bl, tr, br});
    }
  return out;
}

std::vector<UiVertex> BuildImageMesh(const Image& image, const UiDrawItem& item) {
  std::vector<UiVertex> out;
  BuildImageMesh(image, item, out);
  return out;
}

void BuildImageMesh(const Image& image, const UiDrawItem& item, std::vector<UiVertex>& out) {
  out.clear();
  const SpritePtr& sprite = image.activeSprite();
  // The x axis runs from corner 0 to corner 3 and the y axis from corner 0 to corner 1, so a
  // rotated item needs no special case.
  const Mapper map{item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0],
                   sprite ? SpriteUvRect(*sprite) : Rect{0, 0, 1, 1}};
  const Rect& r = item.localRect;

  const Vector4 border = sprite ? SpriteBorder(*sprite) : Vector4(0);
  const bool sliced = (image.type() == Image::Type::Sliced || image.type() == Image::Type::Tiled) &&
                      border != Vector4(0);
  if (sliced) {
    const float unit = image.pixelsPerUnit() * image.pixelsPerUnitMultiplier();
    for (const SlicePoint& p :
         SliceTriangles(r.size(), border / unit, sprite->rect().size(), border, image.fillCenter()))
      out.push_back(map(p.position, p.uv));
    return;
  }

  if (image.type() == Image::Type::Tiled && sprite) {
    // The sprite repeats at its own size from the lower-left corner; the last row and column are cut.
    const float ppu = image.pixelsPerUnit();
    const Vector2 tile = sprite->rect().size() / (ppu > 0 ? ppu : 1.0f);
    if (r.width <= 0 || r.height <= 0 || !(tile.x > 0) || !(tile.y > 0)) return;
    // The counts stay floats until the limit is checked, since a huge value would not fit the int
    // casts below.
    const float columns = std::ceil(r.width / tile.x), rows = std::ceil(r.height / tile.y);
    // A tiny sprite on a big rectangle would ask for millions of quads: stretch it instead.
    if (columns * rows <= static_cast<float>(kMaxTiles)) {
      for (int j = 0; j < static_cast<int>(rows); ++j)
        for (int i = 0; i < static_cast<int>(columns); ++i) {
          const float x0 = static_cast<float>(i) * tile.x, y0 = static_cast<float>(j) * tile.y;
          const float x1 = std::min(x0 + tile.x, r.width), y1 = std::min(y0 + tile.y, r.height);
          const Vector2 p0(x0 / r.width, y0 / r.height), p1(x1 / r.width, y1 / r.height);
          // A cut tile shows the matching part of the sprite. With tiles 10 wide in a width of 25,
          // the third runs from 20 to 25 and its texture stops at 0.5.
          const Vector2 t1((x1 - x0) / tile.x, (y1 - y0) / tile.y);
          out.insert(out.end(), {map(p0, {0, 0}), map({p0.x, p1.y}, {0, t1.y}), map(p1, t1), map(p0, {0, 0}),
                                 map(p1, t1), map({p1.x, p0.y}, {t1.x, 0})});
        }
      return;
    }
  }

  const Rect area = ImageDrawArea(image, r);
  // The same point serves as position and as texture coordinate, so a partial fill uncovers the
  // picture instead of squeezing it.
  auto place = [&](const Vector2& n) { out.push_back(map({area.x + n.x * area.width, area.y + n.y * area.height}, n)); };
  if (image.type() != Image::Type::Filled) {
    // The whole area: the quad PushQuad makes of the unit square, without a list for it.
    static constexpr Vector2 kUnitQuad[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (const Vector2& n : kUnitQuad) place(n);
    return;
  }
  for (const Vector2& n : FillTriangles(image.fillMethod(), image.fillAmount(), image.fillOrigin(), image.fillClockwise()))
    place(n);
}

}  // namespace engine
