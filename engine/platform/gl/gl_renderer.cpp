#include "engine/platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/platform/gl/text_layout.h"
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

static TextAnchor AnchorFor(TextAnchor a) { return a; }

void GlRenderer::DrawTextMeshes(const CameraPass& pass) {
  for (const TextMesh* t : pass.texts) {
    // Glyphs are laid out at a fixed pixel size and scaled into world units.
    const int fontSize = t->fontSize() > 0 ? t->fontSize() : 32;
    // One pixel of the font is a tenth of characterSize in world units.
    const float unitsPerPixel = t->characterSize() * 0.1f;
    TextBlock b;
    b.runs = t->richText() ? ParseRichText(t->text()) : std::vector<TextRun>{TextRun{t->text(), std::nullopt, false, false, 0}};
    b.color = t->color();
    b.pixelSize = static_cast<float>(fontSize);
    b.anchor = AnchorFor(t->anchor());
    b.rect = Rect{0, 0, 0, 0};
    b.lineSpacing = t->lineSpacing();
    const auto glyphs = LayOutText(fonts_, b);
    const Matrix4x4& m = t->transform().localToWorldMatrix();
    for (const PlacedGlyph& g : glyphs) {
      auto at = [&](float x, float y) { return Vector3(m * Vector4(x * unitsPerPixel, y * unitsPerPixel, 0, 1)); };
      const float x0 = g.x, y0 = g.y, x1 = g.x + static_cast<float>(g.glyph->width), y1 = g.y + static_cast<float>(g.glyph->height);
      const Vertex v[4] = {MakeVertex(at(x0, y0), {g.glyph->u0, g.glyph->v1}, g.color),
                           MakeVertex(at(x1, y0), {g.glyph->u1, g.glyph->v1}, g.color),
                           MakeVertex(at(x1, y1), {g.glyph->u1, g.glyph->v0}, g.color),
                           MakeVertex(at(x0, y1), {g.glyph->u0, g.glyph->v0}, g.color)};
      batch_.SetAlphaOnly(g.glyph->texture, true);
      batch_.Quad(g.glyph->texture, v);
    }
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

// The block a text widget is laid out as, at this many pixels a widget unit.
static TextBlock BlockOf(const TextGraphic& text, const Color& color, float pixelsPerUnit, const Rect& rect) {
  TextBlock b;
  b.runs = text.runs();
  b.color = color;
  b.pixelSize = text.fontSize() * pixelsPerUnit;
  b.bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
  b.italic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
  b.anchor = text.alignment();
  b.rect = rect;
  b.wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
  b.lineSpacing = text.lineSpacing();
  return b;
}

Vector2 GlRenderer::MeasureText(const TextGraphic& text, float maxWidth) {
  // Glyph sizes do not scale exactly with the pixel size: measure at the size it is drawn at.
  const Canvas* canvas = text.canvas();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  TextBlock b = BlockOf(text, text.color(), scale, Rect{0, 0, maxWidth > 0 ? maxWidth * scale : 0, 0});
  b.wrap = b.wrap && maxWidth > 0;
  return gl::MeasureText(fonts_, b) / scale;
}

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
  // Text, legacy or signed-distance-field: the same model.
  const auto* text = static_cast<const TextGraphic*>(item.graphic);
  const TextBlock b = BlockOf(*text, color, item.scale.y, item.bounds);
  const auto glyphs = LayOutText(fonts_, b);
  auto emit = [&](Vector2 offset, const Color* override) {
    for (const PlacedGlyph& g : glyphs) {
      const Color c = override ? *override : g.color;
      const float x0 = g.x + offset.x, y0 = g.y + offset.y;
      const float x1 = x0 + static_cast<float>(g.glyph->width), y1 = y0 + static_cast<float>(g.glyph->height);
      const Vertex v[4] = {MakeVertex({x0, y0, 0}, {g.glyph->u0, g.glyph->v1}, c),
                           MakeVertex({x1, y0, 0}, {g.glyph->u1, g.glyph->v1}, c),
                           MakeVertex({x1, y1, 0}, {g.glyph->u1, g.glyph->v0}, c),
                           MakeVertex({x0, y1, 0}, {g.glyph->u0, g.glyph->v0}, c)};
      batch_.SetAlphaOnly(g.glyph->texture, true);
      batch_.Quad(g.glyph->texture, v);
    }
  };
  for (const Shadow* effect : GetEffects(*item.graphic)) {
    const Color c = effect->EffectColorFor(color);
    for (const Vector2& o : effect->Offsets()) emit(o * item.scale, &c);
  }
  emit(Vector2(0), nullptr);
}

}  // namespace engine::gl
