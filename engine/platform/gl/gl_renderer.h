#pragma once
// Draws the frame the engine decides (engine/render/render_frame.h) with
// OpenGL 3.3: every camera pass (meshes lit by its light, then its batches of
// sprites, lines, trails, particles, text and development lines), then every
// canvas's batches. It takes the frame's order, culling, blending,
// clipping and clearing as they come, and its triangles as they are: it
// uploads and draws. Needs a current GL context.

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/mesh_pass.h"
#include "engine/platform/gl/quad_batch.h"
#include "engine/render/render_frame.h"

namespace engine {
class Mesh;
class Texture2D;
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
  // Meshes whose geometry is held uploaded.
  size_t cachedMeshes() const { return meshes_.cachedGeometry(); }
  // Batches of the last frame drawn without blending, and whether its first clear was left out.
  int opaqueDrawCalls() const { return batch_.opaqueDrawCalls(); }
  bool skippedClear() const { return skippedClear_; }

 private:
  void DrawCamera(const CameraPass& pass);
  void DrawCameraHere(const CameraPass& pass);
  void ClearScreen(int width, int height);
  void DrawMeshes(const CameraPass& pass);
  void DrawInterface(const engine::RenderFrame& frame);
  // The list's batches; with `clips`, switching the scissor where their clip changes.
  void DrawBatches(const DrawBatchList& list, bool clips);
  void SetClip(bool clipped, const Rect& clip);
  // The pass's world batches with its sprite masks in the stencil buffer (gl_sprite_masks.cpp).
  void DrawMaskedBatches(const CameraPass& pass);
  void WriteMaskSet(const CameraPass& pass, uint32_t set);
  void SetStencilTest(BatchMasking masking);
  GLuint TextureFor(const Texture2D* texture);
  // The texture of one page of the engine's glyph atlas, uploaded again when the page changed.
  GLuint GlyphPage(int page);
  MeshGeometry GeometryFor(const Mesh& mesh, std::vector<std::pair<int, int>>& subMeshRanges);
  // The framebuffer a render target texture is drawn into, made or remade at its size.
  struct RenderTarget {
    uint64_t textureId = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  RenderTarget& TargetFor(const Texture2D& texture);
  void DeleteTarget(RenderTarget& t);

  QuadBatch batch_;
  MeshPass meshes_;
  struct GlyphPageTexture {
    GLuint id = 0;
    uint64_t version = 0;
  };
  std::vector<GlyphPageTexture> glyphPages_;
  engine::RenderFrame frame_;  // kept from frame to frame for its memory
  struct CachedTexture {
    uint64_t textureId = 0;  // tells a new texture at a reused address from the one uploaded
    GLuint id = 0;
    uint64_t version = ~0ull;
    bool oneColour = false;  // every texel the same: `colour`
    Color colour;
  };
  // Whether every texel of an RGBA8 image is one colour, and which.
  static bool OneColour(std::span<const uint8_t> rgba, Color& colour);
  std::unordered_map<const Texture2D*, CachedTexture> textures_;
  struct CachedIndices {
    uint64_t version = ~0ull;
    std::vector<int> indices;
    std::vector<std::pair<int, int>> ranges;  // first, count per sub-mesh
    uint64_t usedInFrame = 0;
  };
  // Drops index lists no draw asked for in a while, as the mesh pass drops their geometry.
  void ForgetUnusedIndices();
  uint64_t frames_ = 0;
  std::unordered_map<const Mesh*, CachedIndices> indices_;
  std::unordered_map<const Texture2D*, RenderTarget> targets_;
  GLint screenFramebuffer_ = 0;  // whatever was bound when the frame began (a test's own framebuffer)
  bool clipped_ = false;
  Rect clip_;
  // The mask set in the stencil buffer (none after a camera's clear), and the test drawing is under.
  int64_t stencilSet_ = -1;
  BatchMasking stencilTest_ = BatchMasking::None;
  int drawCalls_ = 0;
  bool skippedClear_ = false;
};

}  // namespace engine::gl
