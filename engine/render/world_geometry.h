#pragma once
// The triangles of what a camera draws in the world besides meshes: sprites,
// line and trail strips turned to face the eye, particles as billboards, text
// and development lines. Each call adds one batch to the list (text one a
// glyph page).

#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/debug_lines.h"
#include "engine/render/draw_batch.h"

namespace engine {

class LineRenderer;
class ParticleSystemRenderer;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;

// The point of view strips and billboards are turned to.
struct ViewPoint {
  Vector3 eye{0}, right{1, 0, 0}, up{0, 1, 0};
};

void AddSprite(DrawBatchList& out, const SpriteRenderer& sprite);
// One quad a segment, `scratch` holding the points between calls.
void AddLine(DrawBatchList& out, const LineRenderer& line, const ViewPoint& view, std::vector<Vector3>& scratch);
// Widest and in the end colour at the newest point.
void AddTrail(DrawBatchList& out, const TrailRenderer& trail, const ViewPoint& view, std::vector<Vector3>& scratch);
void AddParticles(DrawBatchList& out, const ParticleSystemRenderer& particles, const ViewPoint& view);
// Laid out with the engine's fonts in font pixels, scaled into the object's units.
void AddText(DrawBatchList& out, const TextMesh& text);
// Thin enough to stay a line at any distance: a width that grows with it.
void AddDebugLine(DrawBatchList& out, const DebugLine& line, const ViewPoint& view);

}  // namespace engine
