/*
 * Builds world-space quads for one renderer at a time and appends them to the caller's batch list.
 * Lines, trails and debug lines are each reduced to points plus a width and a colour function,
 * which Strip turns into quads facing the eye. Particles are laid along the view's right and up
 * axes, and text goes through the layout code to AddGlyphs. AddSprite dereferences the renderer's
 * sprite, so it must be set.
 */
#include "engine/render/world_geometry.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_geometry.h"
#include "engine/render/text_mesh.h"
#include "engine/text/text_layout.h"

namespace engine {

void AddSprite(DrawBatchList& out, const SpriteRenderer& s) {
  const Sprite& sprite = *s.sprite();
  Vector3 c[4];
  s.GetWorldCorners(c);
  const Vector2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
  const Color color = s.color();
  out.Add(sprite.texture().get());
  // The corners come in the order of the texture corners uvMin, (uvMin.x, uvMax.y), uvMax, (uvMax.x, uvMin.y).
  out.Quad(MakeDrawVertex(c[0], {uv0.x, uv0.y}, color), MakeDrawVertex(c[1], {uv0.x, uv1.y}, color),
           MakeDrawVertex(c[2], {uv1.x, uv1.y}, color), MakeDrawVertex(c[3], {uv1.x, uv0.y}, color));
}

// A strip of quads along the points, each turned about its segment to face the eye.
template <class Width, class Tint>
static void Strip(DrawBatchList& out, std::span<const Vector3> pts, const Vector3& eye, Width width, Tint color) {
  // One point makes no segment. Returning here adds no empty batch and keeps n, a divisor below,
  // at 1 or more.
  if (pts.size() < 2) return;
  out.Add(nullptr);
  const float n = static_cast<float>(pts.size() - 1);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vector3 a = pts[i], b = pts[i + 1];
    // Perpendicular both to the segment and to the line from its midpoint to the eye, so the quad
    // shows its full width.
    Vector3 side = Normalized(Cross(b - a, eye - (a + b) * 0.5f));
    // The cross product vanishes when the segment has no length or points straight at the eye; the
    // y axis then gives the quad its width.
    if (side == Vector3(0)) side = Vector3(0, 1, 0);
    // The parameter follows the point's index, not the distance: four points get 0, 1/3, 2/3 and 1
    // however they are spaced. Segments that meet compute the same value at the joint, so width
    // and colour agree there.
    const float ta = static_cast<float>(i) / n, tb = static_cast<float>(i + 1) / n;
    const Vector3 sa = side * (width(ta) * 0.5f), sb = side * (width(tb) * 0.5f);
    const Color ca = color(ta), cb = color(tb);
    out.Quad(MakeDrawVertex(a - sa, {0, 0}, ca), MakeDrawVertex(b - sb, {1, 0}, cb), MakeDrawVertex(b + sb, {1, 1}, cb),
             MakeDrawVertex(a + sa, {0, 1}, ca));
  }
}

void AddLine(DrawBatchList& out, const LineRenderer& l, const ViewPoint& view, std::vector<Vector3>& pts) {
  pts.clear();
  for (int i = 0; i < l.positionCount(); ++i) pts.push_back(l.GetWorldPosition(i));
  // Repeating the first point closes the ring: three points become four, giving three quads, and
  // the parameter reaches 1 back at the start.
  if (l.loop() && pts.size() > 1) pts.push_back(pts.front());
  const LineStyle& st = l.style();
  Strip(out, pts, view.eye, [&](float t) { return st.WidthAt(t); }, [&](float t) { return st.ColorAt(t); });
}

void AddTrail(DrawBatchList& out, const TrailRenderer& t, const ViewPoint& view, std::vector<Vector3>& pts) {
  pts.clear();
  for (const TrailPoint& p : t.points()) pts.push_back(p.position);
  // Points run oldest first, and a trail starts at its newest point: the parameter runs backwards.
  const LineStyle& st = t.style();
  // The oldest point, u = 0, takes the style at 1, and the newest, u = 1, takes it at 0.
  Strip(out, pts, view.eye, [&](float u) { return st.WidthAt(1 - u); }, [&](float u) { return st.ColorAt(1 - u); });
}

void AddParticles(DrawBatchList& out, const ParticleSystemRenderer& r, const ViewPoint& view) {
  const ParticleSystem* ps = r.system();
  if (!ps || ps->particles().empty()) return;
  const Matrix4x4 toWorld = ps->simulationToWorldMatrix();
  const auto& mats = r.sharedMaterials();
  // All the particles share one batch, textured by the first material if there is one.
  out.Add(!mats.empty() && mats[0] ? mats[0]->mainTexture().get() : nullptr);
  for (const Particle& p : ps->particles()) {
    const Vector3 c = Vector3(toWorld * Vector4(p.position, 1));
    // Only the centre goes through the matrix. The size is applied along the view axes, so the
    // matrix neither turns nor scales the quad.
    const float half = ps->CurrentSize(p) * 0.5f;
    const Color32 col = VertexColor(ps->CurrentColor(p));
    const Vector3 rx = view.right * half, ry = view.up * half;
    out.Quad({c - rx - ry, {0, 0}, col}, {c + rx - ry, {1, 0}, col}, {c + rx + ry, {1, 1}, col}, {c - rx + ry, {0, 1}, col});
  }
}

void AddText(DrawBatchList& out, const TextMesh& t) {
  // The null override leaves each glyph the colour the layout gave it.
  AddGlyphs(out, LayOutText(t.LayoutBlock()), t.unitsPerPixel(), t.transform().localToWorldMatrix(), nullptr);
}

void AddDebugLine(DrawBatchList& out, const DebugLine& l, const ViewPoint& view) {
  // At a distance of 10 the width is 0.03; at 2 it would be 0.006, so the floor of 0.01 holds.
  const float width = std::max(0.01f, Distance(view.eye, (l.from + l.to) * 0.5f) * 0.003f);
  const Vector3 pts[2] = {l.from, l.to};
  Strip(out, pts, view.eye, [width](float) { return width; }, [&l](float) { return l.color; });
}

}  // namespace engine
