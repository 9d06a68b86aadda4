/*
 * Draws one frame with OpenGL from the list of passes that BuildRenderFrame fills in. RenderFrame
 * runs the cameras in order, each drawing its meshes first and then its 2D batches, and finishes
 * with the interface on top. Textures, glyph pages, render targets and mesh indices are cached on
 * the way and rebuilt when an id, size or version differs. Batched triangles reach GL only at a
 * flush, so GL state they depend on must not change before one. The destructor and all drawing
 * need the GL context to be current.
 */
#include "engine/platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"

namespace engine::gl {

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [key, t] : targets_) DeleteTarget(t);
  for (const GlyphPageTexture& p : glyphPages_)
    if (p.id) glDeleteTextures(1, &p.id);
}

// Returns 0 when the frame has no glyph atlas or the index is out of range. Otherwise the page is
// uploaded again only if its version moved on since the last upload.
GLuint GlRenderer::GlyphPage(int index) {
  if (!frame_.glyphs) return 0;
  const auto& pages = frame_.glyphs->pages();
  if (index < 0 || static_cast<size_t>(index) >= pages.size()) return 0;
  if (glyphPages_.size() < pages.size()) glyphPages_.resize(pages.size());
  GlyphPageTexture& c = glyphPages_[static_cast<size_t>(index)];
  const AtlasPage& page = pages[static_cast<size_t>(index)];
  if (c.id && c.version == page.version) return c.id;
  // Coverage is one byte per texel, so rows need not start on a multiple of four; the usual 4 is
  // restored below.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!c.id) {
    glGenTextures(1, &c.id);
    glBindTexture(GL_TEXTURE_2D, c.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage only: white texels whose alpha is the coverage.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // The whole page, filled only as far as glyphs reach: the rows below are never sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.size, page.size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    batch_.SetAlphaOnly(c.id, true);
  } else {
    // Same texture, more glyphs: quads already batched from it still find theirs.
    glBindTexture(GL_TEXTURE_2D, c.id);
  }
  if (page.rows() > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.size, page.rows(), GL_RED, GL_UNSIGNED_BYTE, page.coverage.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  c.version = page.version;
  return c.id;
}

void GlRenderer::DeleteTarget(RenderTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Clearing the handles makes a second call harmless and lets TargetFor fill the same entry
  // again.
  t = RenderTarget{};
}

// Entries are keyed by address, so id and size are compared as well: a resized texture, or a new
// one at an old address, gets a fresh target. Building one ends with the screen's framebuffer
// bound, so the caller must bind the returned fbo itself.
GlRenderer::RenderTarget& GlRenderer::TargetFor(const Texture2D& texture) {
  RenderTarget& t = targets_[&texture];
  if (t.fbo && t.textureId == texture.id() && t.width == texture.width() && t.height == texture.height()) return t;
  DeleteTarget(t);
  t.textureId = texture.id();
  t.width = texture.width();
  t.height = texture.height();
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
  return t;
}

GLuint GlRenderer::TextureFor(const Texture2D* texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
  // A render target shows what its camera drew this frame.
  if (texture->isRenderTarget()) return TargetFor(*texture).color;
  CachedTexture& c = textures_[texture];
  if (c.textureId != texture->id()) {
    // The address was reused by a new texture: forget the old upload.
    if (c.id) {
      // The opaque mark goes before the texture does, because GL may give the same name to a later
      // texture.
      batch_.SetOpaque(c.id, false);
      glDeleteTextures(1, &c.id);
    }
    c = CachedTexture{};
    c.textureId = texture->id();
  }
  if (c.version != texture->version()) {
    if (c.id) {
      batch_.SetOpaque(c.id, false);
      glDeleteTextures(1, &c.id);
    }
    const auto& pixels = texture->rawData();
    c.id = UploadTexture(texture->width(), texture->height(), pixels.data(),
                         texture->filterMode() != FilterMode::Point);
    c.version = texture->version();
    // Looks at every fourth byte, the alpha, and stops at the first below 255: one translucent
    // pixel makes the whole texture count as not opaque.
    bool opaque = true;
    for (size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 255;
    batch_.SetOpaque(c.id, opaque);
    c.oneColour = OneColour(pixels, c.colour);
  }
  return c.id;
}

// Compares each pixel with the first. The colour is written only on success, scaled from 0–255 to
// 0–1, and an empty image counts as having none.
bool GlRenderer::OneColour(std::span<const uint8_t> rgba, Color& colour) {
  if (rgba.size() < 4) return false;
  for (size_t i = 4; i + 3 < rgba.size(); i += 4)
    if (rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2] || rgba[i + 3] != rgba[3]) return false;
  colour = Color(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
  return true;
}

// Joins the triangle indices of all submeshes into one list and returns where each submesh lies in
// it. The list is rebuilt only when the mesh's version changes.
MeshGeometry GlRenderer::GeometryFor(const Mesh& mesh, std::vector<std::pair<int, int>>& ranges) {
  CachedIndices& c = indices_[&mesh];
  c.usedInFrame = frames_;
  if (c.version != mesh.version()) {
    c.indices.clear();
    c.ranges.clear();
    for (int s = 0; s < static_cast<int>(mesh.subMeshes().size()); ++s) {
      const SubMesh& sm = mesh.subMeshes()[static_cast<size_t>(s)];
      const int first = static_cast<int>(c.indices.size());
      if (sm.topology == MeshTopology::Triangles) c.indices.insert(c.indices.end(), sm.indices.begin(), sm.indices.end());
      // Submeshes of other topologies get an empty range, so that positions still match submesh
      // numbers: 6 triangle indices, a line submesh and 3 more triangle indices give (0, 6), (6,
      // 0) and (6, 3).
      c.ranges.emplace_back(first, static_cast<int>(c.indices.size()) - first);
    }
    c.version = mesh.version();
  }
  ranges = c.ranges;
  MeshGeometry g;
  g.key = &mesh;
  g.version = mesh.version();
  g.vertices = mesh.vertices();
  g.normals = mesh.normals();
  g.uv = mesh.uv();
  g.colors = mesh.colors();
  g.indices = c.indices;
  return g;
}

void GlRenderer::RenderFrame(int width, int height) {
  batch_.ResetStats();
  meshes_.ResetStats();
  // The framebuffer bound by the caller counts as the screen, whichever it is; passes into
  // textures return to it.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFramebuffer_);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  clipped_ = false;
  // Every decision (order, culling, blending, clearing, geometry) is the engine's; this only draws it.
  BuildRenderFrame(width, height, frame_);
  skippedClear_ = !frame_.clearFirst;
  bool cleared = false;
  for (const CameraPass& pass : frame_.cameras) {
    // The screen is cleared once, right before the first camera that draws to it. For the passes
    // texture, screen, screen, that is before the second, and the third draws over its result.
    if (!pass.target && !cleared) {
      cleared = true;
      ClearScreen(width, height);
    }
    DrawCamera(pass);
  }
  // With no camera on the screen, the interface still needs a cleared background.
  if (!cleared) ClearScreen(width, height);
  DrawInterface(frame_);
  drawCalls_ = batch_.drawCalls() + meshes_.drawCalls();
  meshes_.EndFrame();
  ForgetUnusedIndices();
}

// Sweeps once every kUnusedFrames frames. If that were 100, indices last used at count 150 would
// survive the sweep at 200 and go at 300. The mesh pointer is only a key here and is not followed,
// so the mesh may already be gone.
void GlRenderer::ForgetUnusedIndices() {
  if (++frames_ % MeshPass::kUnusedFrames != 0) return;
  std::erase_if(indices_, [&](const auto& entry) { return frames_ - entry.second.usedInFrame >= MeshPass::kUnusedFrames; });
}

void GlRenderer::ClearScreen(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
  glViewport(0, 0, width, height);
  // Binding and viewport are set even when no clear is wanted, since the passes that follow rely
  // on them.
  if (!frame_.clearFirst) return;
  // glClear obeys the scissor, which would otherwise leave part of the screen uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawCamera(const CameraPass& pass) {
  if (pass.target) {
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFor(*pass.target).fbo);
    DrawCameraHere(pass);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
    return;
  }
  DrawCameraHere(pass);
}

void GlRenderer::DrawCameraHere(const CameraPass& pass) {
  const Rect px = pass.viewport;
  const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
  const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
  glViewport(x, y, w, h);
  // The viewport does not limit glClear; the scissor does, and keeps this camera from wiping the
  // area of another.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  switch (pass.clear) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      // A texture keeps the background's alpha, so a panel behind a figure shows through.
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.target ? pass.clearColor.a : 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  DrawMeshes(pass);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test stays on from DrawMeshes, so meshes can hide these batches, but the batches
  // write no depth themselves.
  glDepthMask(GL_FALSE);
  batch_.Begin(pass.viewProjection);
  DrawMaskedBatches(pass);
  DrawBatches(pass.debugGeometry, false);
  // Must come before the depth mask and scissor change, or the queued triangles would be drawn
  // under the wrong state.
  batch_.Flush();
  // glClear skips the depth buffer while the mask is off, so the next camera's clear depends on
  // this.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawMeshes(const CameraPass& pass) {
  Lighting lighting;
  lighting.ambient = pass.light.ambient;
  lighting.direction = pass.light.direction;
  lighting.color = pass.light.color;
  meshes_.Begin(pass.viewProjection, lighting);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Clockwise triangles are the front here, the reverse of GL's default, so with culling on, a
  // mesh wound the other way shows its inside.
  glFrontFace(GL_CW);
  std::vector<std::pair<int, int>> ranges;
  bool blending = false;
  for (const MeshDraw& d : pass.meshes) {
    // The switch happens once and is not undone within the loop, so an opaque mesh listed after a
    // blended one would be blended too.
    if (d.blended && !blending) {
      // Blended meshes come last, back to front, without writing depth.
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    const MeshGeometry g = GeometryFor(*d.mesh, ranges);
    // A draw that names a submesh the mesh does not have is skipped.
    if (d.subMesh >= static_cast<int>(ranges.size())) continue;
    const auto range = ranges[static_cast<size_t>(d.subMesh)];
    GLuint texture = TextureFor(d.texture);
    Color color = d.color;
    // Render targets are left out because their colour lives in targets_; for others, TextureFor
    // has just filled the entry read below.
    if (texture && !d.texture->isRenderTarget()) {
      // A texture of one colour (a theme's plain background) samples that colour at every
      // pixel: the draw's colour carries it instead, and the pixels skip the texture.
      const CachedTexture& c = textures_[d.texture];
      if (c.oneColour) {
        // Gives the same result as sampling: a texel of 0.5 under a draw colour of 0.8 is 0.4
        // either way.
        color = c.colour * color;
        texture = 0;
      }
    }
    meshes_.Draw(g, range.first, range.second, d.model, color, texture, d.lit);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::SetClip(bool clipped, const Rect& clip) {
  // An unchanged clip returns early, which lets neighbouring batches share a draw call; the
  // rectangle does not matter while clipping is off.
  if (clipped == clipped_ && (!clipped || clip == clip_)) return;
  // Triangles already queued belong to the old clip and must be drawn before it changes.
  batch_.Flush();
  clipped_ = clipped;
  clip_ = clip;
  if (!clipped) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // The corner is cut down and the size rounded up: x = 3.7 with width 10.2 becomes 3 with width
  // 11, which covers the true right edge at 13.9.
  glScissor(static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(std::ceil(clip.width)),
            static_cast<int>(std::ceil(clip.height)));
}

// A glyph page number of 0 or more takes precedence over the batch's texture. Debug geometry
// passes false for clips, which leaves the camera's scissor in place.
void GlRenderer::DrawBatches(const DrawBatchList& list, bool clips) {
  for (const DrawBatch& b : list.batches()) {
    if (clips) SetClip(b.clipped, b.clipRect);
    batch_.Triangles(b.glyphPage >= 0 ? GlyphPage(b.glyphPage) : TextureFor(b.texture), list.VerticesOf(b));
  }
}

void GlRenderer::DrawInterface(const engine::RenderFrame& frame) {
  glViewport(0, 0, frame.width, frame.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Maps one unit to one pixel with the origin at the bottom left, so canvas vertices are read as
  // pixels with y pointing up.
  batch_.Begin(glm::ortho(0.0f, static_cast<float>(frame.width), 0.0f, static_cast<float>(frame.height), -1.0f, 1.0f));
  for (const CanvasPass& canvas : frame.canvases)
    if (canvas.geometry) DrawBatches(*canvas.geometry, true);
  // Draws what is still queued under the last clip, then turns the scissor off; the flush after it
  // covers a frame that ended unclipped.
  SetClip(false, {});
  batch_.Flush();
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
