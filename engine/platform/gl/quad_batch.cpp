/*
 * Gathers triangles in a CPU list and draws each run that shares a texture, camera and alpha
 * cutoff with one draw call. Quad and Triangles pick the texture through Switch, let Note judge
 * whether the run is still opaque, then append their vertices. Flush uploads and draws the list,
 * and it runs before a change to state the pending vertices depend on. The last run stays queued
 * until something flushes it, so flush before changing GL state such as stencil or depth.
 */
#include "engine/platform/gl/quad_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

static const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPos, 1.0);
})";

// With uAlphaOnly the texture gives only coverage and the colour is the vertex's own. A negative
// cutoff keeps every fragment, while 0 drops the fully transparent ones.
static const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uAlphaOnly ? vec4(vColor.rgb, vColor.a * t.a) : t * vColor;
  if (fragColor.a <= uAlphaCutoff) discard;
})";

Vertex MakeVertex(const Vector3& p, const Vector2& uv, const Color& c) { return MakeDrawVertex(p, uv, c); }

// Leaves the new texture bound, and the caller must delete it. Only level 0 is filled, so the
// minifying filter must be one without mipmaps or the texture would be incomplete.
GLuint UploadTexture(int width, int height, const uint8_t* rgba, bool smooth) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

QuadBatch::QuadBatch() : shader_("quad batch", kVertex, kFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The vertex array records this buffer with each attribute pointer, so Flush can refill the
  // buffer without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadTexture(1, 1, white, false);
  vertices_.reserve(6 * 4096);
}

QuadBatch::~QuadBatch() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::SetAlphaOnly(GLuint texture, bool alphaOnly) {
  auto it = std::find(alphaOnly_.begin(), alphaOnly_.end(), texture);
  if (alphaOnly && it == alphaOnly_.end()) alphaOnly_.push_back(texture);
  if (!alphaOnly && it != alphaOnly_.end()) alphaOnly_.erase(it);
}

void QuadBatch::SetOpaque(GLuint texture, bool opaque) {
  auto it = std::find(opaque_.begin(), opaque_.end(), texture);
  if (opaque && it == opaque_.end()) opaque_.push_back(texture);
  if (!opaque && it != opaque_.end()) opaque_.erase(it);
}

// Twice the screen area a triangle covers, in clip space (the whole screen is 8).
static float ClipArea2(const Matrix4x4& m, const Vertex& a, const Vertex& b, const Vertex& c) {
  auto at = [&](const Vertex& v) {
    // Corners are not clipped, so parts outside the screen count too. Corners (-1,-1), (1,-1),
    // (1,1) give 2 * 2 - 0 * 2 = 4, half the screen's 8.
    const Vector4 p = m * Vector4(v.position, 1);
    return p.w != 0 ? Vector2(p.x / p.w, p.y / p.w) : Vector2(0);
  };
  const Vector2 pa = at(a), pb = at(b), pc = at(c);
  return std::fabs((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x));
}

// Must run before the vertices are appended: the flush below may then draw only the opaque run
// gathered so far.
void QuadBatch::Note(std::span<const Vertex> vertices, bool quad) {
  if (translucent_) return;
  bool opaque = true;
  for (const Vertex& v : vertices) opaque = opaque && v.color.a == 255;
  if (opaque) {
    // Doubling the first triangle is exact for a parallelogram, so a full-screen quad gives 2 * 4
    // = 8.
    if (quad) opaqueArea2_ += 2 * ClipArea2(viewProjection_, vertices[0], vertices[1], vertices[2]);
    else
      for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        opaqueArea2_ += ClipArea2(viewProjection_, vertices[i], vertices[i + 1], vertices[i + 2]);
    return;
  }
  // An opaque run covering a good part of the screen (a background) is worth its own unblended draw.
  if (opaqueArea2_ >= 2.0f) Flush();
  // Set after Flush, which resets the flag from the texture alone.
  translucent_ = true;
}

void QuadBatch::SetAlphaCutoff(float cutoff) {
  if (cutoff == alphaCutoff_) return;
  Flush();
  alphaCutoff_ = cutoff;
}

void QuadBatch::Begin(const Matrix4x4& viewProjection) {
  // Pending vertices belong to the old camera and must be drawn before the matrix is replaced.
  Flush();
  viewProjection_ = viewProjection;
}

void QuadBatch::Switch(GLuint texture) {
  if (texture == 0) texture = white_;
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
  if (vertices_.empty()) {
    // Worked out again for every empty list, as the texture's opaque mark may have changed since
    // the last flush. The white texture is opaque without being marked.
    translucent_ = texture_ != white_ && std::find(opaque_.begin(), opaque_.end(), texture_) == opaque_.end();
    opaqueArea2_ = 0;
  }
}

void QuadBatch::Quad(GLuint texture, const Vertex (&c)[4]) {
  Switch(texture);
  Note(c, true);
  // Corners go round the outline, and the two triangles share the diagonal from 0 to 2.
  vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
}

// Takes whole triangles: a leftover vertex would shift the grouping of those appended after it.
void QuadBatch::Triangles(GLuint texture, std::span<const Vertex> v) {
  Switch(texture);
  if (v.empty()) return;
  Note(v, false);
  vertices_.insert(vertices_.end(), v.begin(), v.end());
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform1i(shader_.Uniform("uTexture"), 0);
  const bool alphaOnly = std::find(alphaOnly_.begin(), alphaOnly_.end(), texture_) != alphaOnly_.end();
  // Opaque texels in opaque colours come out the same blended or not; blending costs a read per pixel.
  const bool skipBlend = !translucent_ && !alphaOnly && glIsEnabled(GL_BLEND);
  if (skipBlend) {
    glDisable(GL_BLEND);
    ++opaqueDrawCalls_;
  }
  glUniform1i(shader_.Uniform("uAlphaOnly"), alphaOnly ? 1 : 0);
  glUniform1f(shader_.Uniform("uAlphaCutoff"), alphaCutoff_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  if (skipBlend) glEnable(GL_BLEND);
  ++drawCalls_;
  vertices_.clear();
  translucent_ = texture_ != white_ && std::find(opaque_.begin(), opaque_.end(), texture_) == opaque_.end();
  opaqueArea2_ = 0;
}

}  // namespace engine::gl
