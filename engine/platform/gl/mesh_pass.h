#pragma once
// Lit meshes: one directional light plus ambient, a colour and an optional
// texture per draw. Geometry is uploaded once per mesh version and kept.

#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/math/math.h"
#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/shader.h"

namespace engine::gl {

struct MeshGeometry {
  const void* key = nullptr;  // identity of the source mesh
  uint64_t version = 0;       // bumped by the source on every change
  std::span<const Vector3> vertices;
  std::span<const Vector3> normals;  // may be empty
  std::span<const Vector2> uv;       // may be empty
  std::span<const Color> colors;     // may be empty
  std::span<const int> indices;      // every sub-mesh, concatenated
};

struct Lighting {
  Vector3 direction{0.3f, -1.0f, 0.5f};  // towards which the light shines
  Color color{1, 1, 1, 1};
  Color ambient{0.35f, 0.35f, 0.4f, 1};
};

// Whether the corners of each triangle share one normal, so that lighting the
// corners lights every pixel between them alike (blocks, ramps; not spheres).
bool OneNormalPerTriangle(std::span<const Vector3> normals, std::span<const GLuint> indices);

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  void Begin(const Matrix4x4& viewProjection, const Lighting& lighting);
  // Draws indices [first, first + count) of the geometry (a sub-mesh).
  void Draw(const MeshGeometry& mesh, int first, int count, const Matrix4x4& model, const Color& color,
            GLuint texture, bool lit = true);
  // Ends a frame. Now and then drops geometry no draw asked for in a while: its
  // mesh is most likely destroyed, and a mesh only hidden is uploaded again.
  void EndFrame();
  static constexpr uint64_t kUnusedFrames = 300;
  size_t cachedGeometry() const { return cache_.size(); }
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = ~0ull;
    bool flat = false;  // every triangle has one normal at its three corners
    uint64_t usedInFrame = 0;
  };
  Gpu& Upload(const MeshGeometry& mesh);
  static void Release(const Gpu& gpu);
  struct Program {
    Shader shader;
    bool tried = false;  // compiled (or failed to) on its first draw
    uint64_t pass = 0;   // the pass whose camera and light it holds
  };
  enum class Lights { None, ByPixel, ByVertex };
  Program& ProgramFor(bool textured, Lights lights);
  void Use(Program& program);

  Program programs_[6];  // by texture, then lights
  Program* current_ = nullptr;
  uint64_t pass_ = 0;
  Matrix4x4 viewProjection_{1};
  Lighting lighting_;
  std::unordered_map<const void*, Gpu> cache_;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine::gl
