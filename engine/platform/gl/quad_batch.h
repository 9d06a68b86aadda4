#pragma once
// Textured, coloured triangles gathered into as few draw calls as the
// textures allow: interface widgets, sprites, text, lines and particles all
// go through here. Mesa's software renderer pays per draw call, so batching
// matters more than anything else.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/shader.h"
#include "engine/render/draw_batch.h"

namespace engine::gl {

// The engine's vertices are uploaded as they come.
using Vertex = DrawVertex;

Vertex MakeVertex(const Vector3& p, const Vector2& uv, const Color& c);

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts a pass with this transform (pixels to clip space for the interface,
  // a camera's view-projection for sprites in the world).
  void Begin(const Matrix4x4& viewProjection);
  // Corners in order: bottom-left, bottom-right, top-right, top-left.
  void Quad(GLuint texture, const Vertex (&corners)[4]);
  void Triangles(GLuint texture, std::span<const Vertex> vertices);
  void Flush();

  GLuint whiteTexture() const { return white_; }
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = opaqueDrawCalls_ = 0; }
  // A texture whose colour is alpha only (glyph atlases) is drawn as tinted coverage.
  void SetAlphaOnly(GLuint texture, bool alphaOnly);
  // A texture known to have no transparent texel: quads of it in opaque colours are drawn without blending.
  void SetOpaque(GLuint texture, bool opaque);
  // Fragments whose alpha is at or below this are dropped (sprite masks mark
  // only their visible texels); below zero, none is.
  void SetAlphaCutoff(float cutoff);
  // Batches drawn without blending since the last ResetStats.
  int opaqueDrawCalls() const { return opaqueDrawCalls_; }

 private:
  void Switch(GLuint texture);
  void Note(std::span<const Vertex> vertices, bool quad);

  Shader shader_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<GLuint> alphaOnly_;
  std::vector<GLuint> opaque_;
  bool translucent_ = false;  // something in the pending batch needs blending
  float alphaCutoff_ = -1;
  float opaqueArea2_ = 0;     // twice the clip-space area of the pending opaque triangles
  int opaqueDrawCalls_ = 0;
  Matrix4x4 viewProjection_{1};
  int drawCalls_ = 0;
};

// A 1x1 texture from one colour, or an RGBA8 image.
GLuint UploadTexture(int width, int height, const uint8_t* rgba, bool smooth = true);

}  // namespace engine::gl
