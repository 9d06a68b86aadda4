#pragma once
// Draws the frame the engine decides (engine/render/render_frame.h) with
// OpenGL 3.3: every camera pass (meshes lit by its light, then sprites, lines,
// trails, particles, 3D text and development lines), then every canvas. It
// takes the frame's order, culling, blending and clearing as they come.
// Needs a current GL context; the model itself never knows it is drawn.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/mesh_pass.h"
#include "engine/platform/gl/quad_batch.h"

namespace engine {
class Mesh;
class TextGraphic;
class Texture2D;
struct CameraPass;
struct RenderFrame;
struct TextLayout;
struct UiDrawItem;
}  // namespace engine

namespace engine::gl {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws one frame into the current framebuffer of this size in pixels.
  void RenderFrame(int width, int height);
  int drawCalls() const { return drawCalls_; }
  // Batches of the last frame drawn without blending, and whether its first clear was left out.
  int opaqueDrawCalls() const { return batch_.opaqueDrawCalls(); }
  bool skippedClear() const { return skippedClear_; }

 private:
  void DrawCamera(const CameraPass& pass);
  void DrawMeshes(const CameraPass& pass);
  void DrawSprites(const CameraPass& pass);
  void DrawLines(const CameraPass& pass);
  void DrawParticles(const CameraPass& pass);
  void DrawTextMeshes(const CameraPass& pass);
  void DrawDebugLines(const CameraPass& pass);
  void DrawInterface(const engine::RenderFrame& frame);
  void DrawUiItem(const UiDrawItem& item);
  GLuint TextureFor(const std::shared_ptr<Texture2D>& texture);
  // The texture of one page of the engine's glyph atlas, uploaded again when the page changed.
  GLuint GlyphPage(int page);
  // Quads of laid-out glyphs; `at` takes a point in layout pixels to the batch's space.
  void DrawGlyphs(const TextLayout& layout, const std::function<Vector3(float x, float y)>& at, const Color* colorOverride);
  MeshGeometry GeometryFor(const Mesh& mesh, std::vector<std::pair<int, int>>& subMeshRanges);

  QuadBatch batch_;
  MeshPass meshes_;
  struct GlyphPageTexture {
    GLuint id = 0;
    uint64_t version = 0;
  };
  std::vector<GlyphPageTexture> glyphPages_;
  struct CachedTexture {
    std::weak_ptr<Texture2D> source;
    GLuint id = 0;
    uint64_t version = ~0ull;
  };
  std::unordered_map<const Texture2D*, CachedTexture> textures_;
  struct CachedIndices {
    uint64_t version = ~0ull;
    std::vector<int> indices;
    std::vector<std::pair<int, int>> ranges;  // first, count per sub-mesh
  };
  std::unordered_map<const Mesh*, CachedIndices> indices_;
  int drawCalls_ = 0;
  bool skippedClear_ = false;
};

}  // namespace engine::gl
