#include "engine/platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_system.h"

namespace engine::gl {

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  for (const GlyphPageTexture& p : glyphPages_)
    if (p.id) glDeleteTextures(1, &p.id);
}

GLuint GlRenderer::GlyphPage(int index) {
  const auto& pages = Fonts::Default().atlas().pages();
  if (index < 0 || static_cast<size_t>(index) >= pages.size()) return 0;
  if (glyphPages_.size() < pages.size()) glyphPages_.resize(pages.size());
  GlyphPageTexture& c = glyphPages_[static_cast<size_t>(index)];
  const AtlasPage& page = pages[static_cast<size_t>(index)];
  if (c.id && c.version == page.version) return c.id;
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.size, page.size, 0, GL_RED, GL_UNSIGNED_BYTE, page.coverage.data());
    batch_.SetAlphaOnly(c.id, true);
  } else {
    // Same texture, more glyphs: quads already batched from it still find theirs.
    glBindTexture(GL_TEXTURE_2D, c.id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.size, page.size, GL_RED, GL_UNSIGNED_BYTE, page.coverage.data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  c.version = page.version;
  return c.id;
}

void GlRenderer::DrawGlyphs(const TextLayout& layout, const std::function<Vector3(float, float)>& at, const Color* colorOverride) {
  for (const PlacedGlyph& g : layout.glyphs) {
    const GLuint tex = GlyphPage(g.page);
    if (!tex) continue;
    const Color c = colorOverride ? *colorOverride : g.color;
    const Rect& q = g.quad;
    // Page rows run from the top, so the quad's bottom samples the bitmap's last row.
    const Vertex v[4] = {MakeVertex(at(q.xMin(), q.yMin()), {g.uv.xMin(), g.uv.yMax()}, c),
                         MakeVertex(at(q.xMax(), q.yMin()), {g.uv.xMax(), g.uv.yMax()}, c),
                         MakeVertex(at(q.xMax(), q.yMax()), {g.uv.xMax(), g.uv.yMin()}, c),
                         MakeVertex(at(q.xMin(), q.yMax()), {g.uv.xMin(), g.uv.yMin()}, c)};
    batch_.Quad(tex, v);
  }
}

GLuint GlRenderer::TextureFor(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
  CachedTexture& c = textures_[texture.get()];
  if (c.source.lock() != texture) {
    // The address was reused by a new texture: forget the old upload.
    if (c.id) {
      batch_.SetOpaque(c.id, false);
      glDeleteTextures(1, &c.id);
    }
    c = CachedTexture{texture, 0, ~0ull};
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
    bool opaque = true;
    for (size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 255;
    batch_.SetOpaque(c.id, opaque);
  }
  return c.id;
}

MeshGeometry GlRenderer::GeometryFor(const Mesh& mesh, std::vector<std::pair<int, int>>& ranges) {
  CachedIndices& c = indices_[&mesh];
  if (c.version != mesh.version()) {
    c.indices.clear();
    c.ranges.clear();
    for (int s = 0; s < static_cast<int>(mesh.subMeshes().size()); ++s) {
      const SubMesh& sm = mesh.subMeshes()[static_cast<size_t>(s)];
      const int first = static_cast<int>(c.indices.size());
      if (sm.topology == MeshTopology::Triangles) c.indices.insert(c.indices.end(), sm.indices.begin(), sm.indices.end());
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
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // Every decision (order, culling, blending, clearing) is the engine's; this only draws it.
  const engine::RenderFrame frame = BuildRenderFrame(width, height);
  skippedClear_ = !frame.clearFirst;
  if (frame.clearFirst) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : frame.cameras) DrawCamera(pass);
  DrawInterface(frame);
  drawCalls_ = batch_.drawCalls() + meshes_.drawCalls();
}

void GlRenderer::DrawCamera(const CameraPass& pass) {
  const Rect px = pass.viewport;
  const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
  const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  switch (pass.clear) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1);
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
  glDepthMask(GL_FALSE);
  DrawSprites(pass);
  DrawLines(pass);
  DrawParticles(pass);
  DrawTextMeshes(pass);
  DrawDebugLines(pass);
  batch_.Flush();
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
  glFrontFace(GL_CW);
  std::vector<std::pair<int, int>> ranges;
  bool blending = false;
  for (const MeshDraw& d : pass.meshes) {
    if (d.blended && !blending) {
      // Blended meshes come last, back to front, without writing depth.
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      blending = true;
    }
    const MeshGeometry g = GeometryFor(*d.renderer->mesh(), ranges);
    if (d.subMesh >= static_cast<int>(ranges.size())) continue;
    const GLuint tex = d.material ? TextureFor(d.material->mainTexture()) : 0;
    const auto range = ranges[static_cast<size_t>(d.subMesh)];
    meshes_.Draw(g, range.first, range.second, d.renderer->transform().localToWorldMatrix(), d.color, tex, d.lit);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawSprites(const CameraPass& pass) {
  batch_.Begin(pass.viewProjection);
  for (const SpriteRenderer* s : pass.sprites) {
    Vector3 c[4];
    s->GetWorldCorners(c);
    const Vector2 uv0 = s->sprite()->uvMin(), uv1 = s->sprite()->uvMax();
    const Color color = s->color();
    // The corners come in the order of the texture corners uvMin, (uvMin.x, uvMax.y), uvMax, (uvMax.x, uvMin.y).
    const Vertex v[4] = {MakeVertex(c[0], {uv0.x, uv0.y}, color), MakeVertex(c[1], {uv0.x, uv1.y}, color),
                         MakeVertex(c[2], {uv1.x, uv1.y}, color), MakeVertex(c[3], {uv1.x, uv0.y}, color)};
    batch_.Quad(TextureFor(s->sprite()->texture()), v);
  }
}

// A strip of quads along the points, turned to face the camera.
static void Strip(QuadBatch& batch, const std::vector<Vector3>& pts, const Vector3& eye,
                  const std::function<float(float)>& width, const std::function<Color(float)>& color) {
  if (pts.size() < 2) return;
  const float n = static_cast<float>(pts.size() - 1);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vector3 a = pts[i], b = pts[i + 1];
    const Vector3 dir = b - a;
    Vector3 side = Normalized(Cross(dir, eye - (a + b) * 0.5f));
    if (side == Vector3(0)) side = Vector3(0, 1, 0);
    const float ta = static_cast<float>(i) / n, tb = static_cast<float>(i + 1) / n;
    const Vector3 sa = side * (width(ta) * 0.5f), sb = side * (width(tb) * 0.5f);
    const Vertex v[4] = {MakeVertex(a - sa, {0, 0}, color(ta)), MakeVertex(b - sb, {1, 0}, color(tb)),
                         MakeVertex(b + sb, {1, 1}, color(tb)), MakeVertex(a + sa, {0, 1}, color(ta))};
    batch.Quad(0, v);
  }
}

void GlRenderer::DrawLines(const CameraPass& pass) {
  const Vector3 eye = pass.eye;
  std::vector<Vector3> pts;
  for (const LineRenderer* l : pass.lines) {
    pts.clear();
    for (int i = 0; i < l->positionCount(); ++i) pts.push_back(l->GetWorldPosition(i));
    if (l->loop() && !pts.empty()) pts.push_back(pts.front());
    const LineStyle& st = l->style();
    Strip(batch_, pts, eye, [&](float t) { return st.WidthAt(t); }, [&](float t) { return st.ColorAt(t); });
  }
  for (const TrailRenderer* t : pass.trails) {
    pts.clear();
    for (const TrailPoint& p : t->points()) pts.push_back(p.position);
    // Trails are widest at the newest point, so reverse the parameter.
    const LineStyle& st = t->style();
    Strip(batch_, pts, eye, [&](float u) { return st.WidthAt(1 - u); }, [&](float u) { return st.ColorAt(1 - u); });
  }
}

void GlRenderer::DrawDebugLines(const CameraPass& pass) {
  const Vector3 eye = pass.eye;
  for (const DebugLine& l : pass.debugLines) {
    const float width = std::max(0.01f, Distance(eye, (l.from + l.to) * 0.5f) * 0.003f);
    Strip(batch_, {l.from, l.to}, eye, [width](float) { return width; }, [&l](float) { return l.color; });
  }
}

void GlRenderer::DrawParticles(const CameraPass& pass) {
  const Vector3 right = pass.right, up = pass.up;
  for (const ParticleSystemRenderer* r : pass.particles) {
    const ParticleSystem* ps = r->system();
    const Matrix4x4 toWorld = ps->simulationToWorldMatrix();
    const auto& mats = r->sharedMaterials();
    const GLuint tex = (!mats.empty() && mats[0]) ? TextureFor(mats[0]->mainTexture()) : 0;
    for (const Particle& p : ps->particles()) {
      const Vector3 c = Vector3(toWorld * Vector4(p.position, 1));
      const float half = ps->CurrentSize(p) * 0.5f;
      const Color col = ps->CurrentColor(p);
      const Vector3 rx = right * half, ry = up * half;
      const Vertex v[4] = {MakeVertex(c - rx - ry, {0, 0}, col), MakeVertex(c + rx - ry, {1, 0}, col),
                           MakeVertex(c + rx + ry, {1, 1}, col), MakeVertex(c - rx + ry, {0, 1}, col)};
      batch_.Quad(tex, v);
    }
  }
}

void GlRenderer::DrawTextMeshes(const CameraPass& pass) {
  for (const TextMesh* t : pass.texts) {
    // Glyphs are laid out in font pixels and scaled into the object's units.
    const TextLayout layout = LayOutText(t->LayoutBlock());
    const Matrix4x4& m = t->transform().localToWorldMatrix();
    const float unitsPerPixel = t->unitsPerPixel();
    DrawGlyphs(layout, [&](float x, float y) { return Vector3(m * Vector4(x * unitsPerPixel, y * unitsPerPixel, 0, 1)); }, nullptr);
  }
}

void GlRenderer::DrawInterface(const engine::RenderFrame& frame) {
  const int width = frame.width, height = frame.height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
  for (const CanvasPass& canvas : frame.canvases) {
    for (const UiDrawItem& item : canvas.items) {
      if (!item.visible || item.color.a <= 0.001f) continue;
      if (item.clipped) {
        batch_.Flush();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<int>(item.clipRect.x), static_cast<int>(item.clipRect.y),
                  static_cast<int>(std::ceil(item.clipRect.width)), static_cast<int>(std::ceil(item.clipRect.height)));
      }
      DrawUiItem(item);
      if (item.clipped) {
        batch_.Flush();
        glDisable(GL_SCISSOR_TEST);
      }
    }
  }
  batch_.Flush();
  glDisable(GL_BLEND);
}

static Vector3 Corner(const Vector2& p) { return {p.x, p.y, 0}; }

void GlRenderer::DrawUiItem(const UiDrawItem& item) {
  const Color color = item.color;
  if (item.kind == UiDrawKind::Image) {
    // Slicing, filling and aspect come from the interface's own image model.
    const auto& image = *static_cast<const Image*>(item.graphic);
    const auto triangles = BuildImageMesh(image, item);
    if (triangles.empty()) return;
    std::vector<Vertex> v;
    v.reserve(triangles.size());
    for (const UiVertex& t : triangles) v.push_back(MakeVertex({t.position.x, t.position.y, 0}, t.uv, color));
    const auto& sprite = image.activeSprite();
    batch_.Triangles(sprite ? TextureFor(sprite->texture()) : 0, v);
    return;
  }
  if (item.kind == UiDrawKind::RawImage || item.kind == UiDrawKind::Other) {
    Rect uv{0, 0, 1, 1};
    GLuint tex = 0;
    if (item.kind == UiDrawKind::RawImage) {
      const auto& raw = *static_cast<const RawImage*>(item.graphic);
      uv = raw.uvRect();
      tex = TextureFor(raw.texture());
    }
    const auto& c = item.corners;  // bottom-left, top-left, top-right, bottom-right
    const Vertex v[4] = {MakeVertex(Corner(c[0]), {uv.xMin(), uv.yMin()}, color),
                         MakeVertex(Corner(c[3]), {uv.xMax(), uv.yMin()}, color),
                         MakeVertex(Corner(c[2]), {uv.xMax(), uv.yMax()}, color),
                         MakeVertex(Corner(c[1]), {uv.xMin(), uv.yMax()}, color)};
    batch_.Quad(tex, v);
    return;
  }
  // Text, legacy or signed-distance-field: the same model, laid out as layout measured it.
  const auto* text = static_cast<const TextGraphic*>(item.graphic);
  const TextLayout layout = LayOutText(TextBlockOf(*text, color, item.scale.y, item.bounds));
  for (const Shadow* effect : GetEffects(*item.graphic)) {
    const Color c = effect->EffectColorFor(color);
    for (const Vector2& o : effect->Offsets()) {
      const Vector2 shift = o * item.scale;
      DrawGlyphs(layout, [shift](float x, float y) { return Vector3(x + shift.x, y + shift.y, 0); }, &c);
    }
  }
  DrawGlyphs(layout, [](float x, float y) { return Vector3(x, y, 0); }, nullptr);
}

}  // namespace engine::gl
