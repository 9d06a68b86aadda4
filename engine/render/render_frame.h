#pragma once
// One frame as a backend draws it, decided by the engine: which cameras draw
// in what order and how they clear, which meshes are in each camera's view,
// which draw opaque (front to back) and which blended (back to front), sprites by sorting layer, order
// and distance, what each camera's culling mask keeps, the development lines,
// and the canvases over the world in their sorting order. A backend walks it
// front to back and draws; it decides nothing about order, culling or
// blending, so all of it is tested headless. Everything but meshes comes as
// plain triangles (draw_batch.h), text already laid out with the engine's
// fonts; the component pointers beside them say what was drawn, for tests,
// and are no business of a backend.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/clear_flags.h"
#include "engine/render/debug_lines.h"
#include "engine/render/draw_batch.h"

namespace engine {

class Camera;
class Canvas;
class GlyphAtlas;
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystemRenderer;
class Renderer;
class SpriteMask;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;
struct UiDrawItem;

// Sorting layers by name, drawn in the order they were added; "Default" is
// the first until others are put before it. An unknown name sorts as "Default".
namespace SortingLayers {
void Set(std::vector<std::string> namesInDrawOrder);
int IndexOf(std::string_view name);
}  // namespace SortingLayers

struct FrameLight {
  Vector3 direction{0.3f, -1.0f, 0.5f};  // towards which the light shines
  Color color{1, 1, 1, 1};
  Color ambient{0.35f, 0.35f, 0.4f, 1};
};

// One sub-mesh of a mesh renderer, with what it is drawn in.
struct MeshDraw {
  const Renderer* renderer = nullptr;  // a MeshRenderer, or a SkinnedMeshRenderer moved by bones
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  Matrix4x4 model{1};                  // the renderer's local-to-world matrix
  const Material* material = nullptr;  // may be null: plain white, lit
  const Texture2D* texture = nullptr;  // the material's main texture, if any
  Color color = Color::white();        // the material's, or the property block's
  bool lit = true;
  bool blended = false;
};

// The masks one run of masked sprites is drawn against: batches
// [firstBatch, firstBatch + batchCount) of the pass's maskGeometry. Empty for
// sprites no enabled mask reaches (inside ones then show nowhere).
struct SpriteMaskSet {
  uint32_t firstBatch = 0, batchCount = 0;
};

struct CameraPass {
  const Camera* camera = nullptr;
  // The render target drawn into instead of the screen (passes with one come first).
  const Texture2D* target = nullptr;
  Rect viewport;  // pixels of the screen or the target, origin bottom-left
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color clearColor = Color::black();  // the sky's colour for Skybox
  Matrix4x4 viewProjection{1};
  Vector3 eye{0}, right{1, 0, 0}, up{0, 1, 0};
  FrameLight light;
  // The sub-meshes whose renderer's box is in the camera's view (skinned ones
  // always): opaque ones front to back, then blended ones by queue and back to front.
  std::vector<MeshDraw> meshes;
  // Then, blended and without depth writes, in this order:
  std::vector<const SpriteRenderer*> sprites;  // by sorting layer, order, then back to front
  std::vector<const LineRenderer*> lines;
  std::vector<const TrailRenderer*> trails;
  std::vector<const ParticleSystemRenderer*> particles;
  std::vector<const TextMesh*> texts;
  // Their triangles: a batch for each sprite, line, trail and particle system
  // above and one for each glyph page of each text, in that order.
  DrawBatchList geometry;
  // Sprite masks: a backend clears its marks, writes a set's batches (no
  // colour, only texels above each batch's alphaCutoff) before the first sprite
  // batch drawn against that set, then draws the sprite inside or outside them.
  std::vector<SpriteMaskSet> maskSets;
  DrawBatchList maskGeometry;
  std::vector<const SpriteMask*> masks;  // the mask of each maskGeometry batch
  std::span<const DebugLine> debugLines;
  // A batch for each development line, drawn last.
  DrawBatchList debugGeometry;

  // Empties the pass for another frame, keeping its memory.
  void Reset();
};

struct CanvasPass {
  const Canvas* canvas = nullptr;
  std::span<const UiDrawItem> items;  // back to front
  // The items' triangles, kept by the canvas until its list changes.
  const DrawBatchList* geometry = nullptr;
};

struct RenderFrame {
  int width = 0, height = 0;
  // False when the first thing drawn paints every pixel opaquely (a camera's
  // full-screen clear, an opaque full-screen panel): clearing first is wasted.
  bool clearFirst = true;
  // True when a canvas paints every pixel opaquely (a loading screen): nothing a camera
  // draws onto the screen can show, and drawing it would only cost the GL driver memory.
  bool screenCamerasHidden = false;
  std::vector<CameraPass> cameras;  // into textures, then onto the screen; each by depth, then creation order
  std::vector<CanvasPass> canvases;  // over every camera, by sorting order
  // The pages batches with a glyphPage draw from: the engine's fonts' atlas.
  const GlyphAtlas* glyphs = nullptr;
};

// The current world's frame for a drawable of this size, with its canvases
// (engine/ui/ui_frame.h adds those); empty without a world.
RenderFrame BuildRenderFrame(int width, int height);
// The same into a frame kept from the last one, reusing its memory.
void BuildRenderFrame(int width, int height, RenderFrame& into);
// The cameras' part alone, from the render model, into a frame without cameras
// or with those of an earlier frame to reuse; with `screenCamerasHidden` set, only
// the cameras into textures.
void AddCameraPasses(RenderFrame& frame);

}  // namespace engine
