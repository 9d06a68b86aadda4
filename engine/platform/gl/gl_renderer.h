#pragma once
// Draws the current world's render model and interface with OpenGL 3.3:
// every camera in depth order (meshes lit by the first directional light,
// then sprites, lines, trails, particles and 3D text), then every canvas.
// Needs a current GL context; the model itself never knows it is drawn.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/font_atlas.h"
#include "engine/platform/gl/mesh_pass.h"
#include "engine/platform/gl/quad_batch.h"

namespace engine {
class Camera;
class Mesh;
class Texture2D;
class RenderSystem;
class UiSystem;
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
  void DrawCamera(const Camera& camera, const RenderSystem& rs, int width, int height);
  void DrawMeshes(const Camera& camera, const RenderSystem& rs);
  void DrawSprites(const Camera& camera, const RenderSystem& rs);
  void DrawLines(const Camera& camera, const RenderSystem& rs);
  void DrawParticles(const Camera& camera, const RenderSystem& rs);
  void DrawTextMeshes(const Camera& camera, const RenderSystem& rs);
  void DrawDebugLines(const Camera& camera, const RenderSystem& rs);
  void DrawInterface(const UiSystem& ui, int width, int height);
  void DrawUiItem(const UiDrawItem& item);
  GLuint TextureFor(const std::shared_ptr<Texture2D>& texture);
  MeshGeometry GeometryFor(const Mesh& mesh, std::vector<std::pair<int, int>>& subMeshRanges);

  QuadBatch batch_;
  MeshPass meshes_;
  FontAtlas fonts_;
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
