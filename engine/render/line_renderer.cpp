/*
 * Keeps the points of lines and trails and works out the boxes around them. A line's points come
 * from its caller and are converted to world space when read that way; a trail's are laid and aged
 * by Simulate and are in world space from the start. Both begin with the shared default line
 * material and use Join and Leave to enter and leave their own list in a render system.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

// The half width is added on all three axes because the line may be widened in any direction.
// Points (0,0,0) and (2,0,0) with half width 0.5 give x from -0.5 to 2.5, and y and z from -0.5 to
// 0.5.
Bounds BoundsOf(const std::vector<Vector3>& points, float halfWidth) {
  if (points.empty()) return Bounds{};
  Vector3 mn = points.front(), mx = points.front();
  for (const Vector3& p : points) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  Bounds b;
  b.SetMinMax(mn - Vector3(halfWidth), mx + Vector3(halfWidth));
  return b;
}

}  // namespace

LineRenderer::LineRenderer() {
  style_.startWidth = style_.endWidth = 1;
  SetSharedMaterial(Material::DefaultLineMaterial());
}

void LineRenderer::SetPositionCount(int count) {
  // A negative count is taken as 0. Points below the new count keep their values.
  positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
               std::to_string(positionCount()) + " positions)");
    return;
  }
  positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return positions_[index];
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  std::vector<Vector3> world(positions_.size());
  for (size_t i = 0; i < positions_.size(); ++i) world[i] = GetWorldPosition(static_cast<int>(i));
  // The width changes linearly along the line, so its largest value is at one of the two ends.
  return BoundsOf(world, std::max(style_.WidthAt(0), style_.WidthAt(1)) * 0.5f);
}

void LineRenderer::Join(RenderSystem& rs) { rs.lineRendererList().Add(this); }
void LineRenderer::Leave(RenderSystem& rs) { rs.lineRendererList().Remove(this); }

TrailRenderer::TrailRenderer() { SetSharedMaterial(Material::DefaultLineMaterial()); }

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return points_[index].position;
}

void TrailRenderer::Simulate(double now) {
  // Points expire oldest first, so the live ones are a suffix.
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].time > time_) ++expired;
  // With time_ 5 and now 12, a point laid at 6 goes and one laid at 7 stays, since an age of
  // exactly 5 is not over the limit.
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));

  if (emitting_) {
    const Vector3 here = transform().position();
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance_)
      points_.push_back({here, now});
  }
  if (!points_.empty()) hadPoints_ = true;
  // While emitting, the step above refills an empty trail, so this can only happen with emitting
  // off. hadPoints_ keeps a trail that has not laid anything yet from destroying its object.
  if (autodestruct_ && hadPoints_ && points_.empty()) Destroy(&gameObject());
}

Bounds TrailRenderer::bounds() const {
  std::vector<Vector3> ps(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) ps[i] = points_[i].position;
  if (ps.empty()) return Renderer::bounds();
  return BoundsOf(ps, std::max(style_.WidthAt(0), style_.WidthAt(1)) * 0.5f);
}

void TrailRenderer::Join(RenderSystem& rs) { rs.trailRendererList().Add(this); }
void TrailRenderer::Leave(RenderSystem& rs) { rs.trailRendererList().Remove(this); }

}  // namespace engine
