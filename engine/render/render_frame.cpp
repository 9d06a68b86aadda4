#include "engine/render/render_frame.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/world_geometry.h"
#include "engine/text/fonts.h"

namespace engine {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  LayerNames() = std::move(names);
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = LayerNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
  return static_cast<int>(it - names.begin());
}

// Transparent by its material: see-through colour or a queue from the transparent one on.
static bool Blended(const Material* m) { return m && (m->color().a < 0.999f || m->renderQueue() >= 3000); }

void CameraPass::Reset() {
  camera = nullptr;
  meshes.clear();
  sprites.clear();
  lines.clear();
  trails.clear();
  particles.clear();
  geometry.Clear();
  texts.clear();
  debugLines = {};
  debugGeometry.Clear();
}

namespace {
struct PendingBlended {
  MeshDraw draw;
  int queue;
  float distance;
};
}  // namespace

// One renderer's sub-meshes, opaque ones straight into the pass.
static void AddRendererMeshes(CameraPass& pass, const Renderer& r, const Mesh& mesh,
                              std::vector<PendingBlended>& blended) {
  const auto& mats = r.sharedMaterials();
  // The first material decides for the whole renderer, as its queue does.
  const Material* first = mats.empty() ? nullptr : mats[0].get();
  const bool blend = Blended(first);
  const float distance = Distance(pass.eye, r.transform().position());
  const int subMeshes = static_cast<int>(mesh.subMeshes().size());
  for (int s = 0; s < subMeshes; ++s) {
    MeshDraw d;
    d.renderer = &r;
    d.mesh = &mesh;
    d.subMesh = s;
    d.model = r.transform().drawnLocalToWorldMatrix();
    d.material = mats.empty() ? nullptr : mats[std::min(static_cast<size_t>(s), mats.size() - 1)].get();
    if (d.material) d.texture = d.material->mainTexture().get();
    d.color = d.material ? d.material->color() : Color::white();
    if (r.HasPropertyBlock() && r.propertyBlock().HasProperty("_Color")) d.color = r.propertyBlock().GetColor("_Color");
    d.lit = !d.material || d.material->shader().find("Unlit") == std::string::npos;
    d.blended = blend;
    if (blend)
      blended.push_back({d, first ? first->renderQueue() : 3000, distance});
    else
      pass.meshes.push_back(d);
  }
}

static void AddMeshes(CameraPass& pass, const RenderSystem& rs) {
  // Kept between frames, as a backend builds one frame after another.
  static thread_local std::vector<PendingBlended> blended;
  blended.clear();
  for (const MeshRenderer* r : rs.meshRenderers()) {
    if (!pass.camera->DrawsLayer(r->gameObject().layer())) continue;
    const auto mesh = r->mesh();
    if (mesh) AddRendererMeshes(pass, *r, *mesh, blended);
  }
  // Skinned renderers draw once bones move them; blend shapes alone are baked by their owners.
  for (const SkinnedMeshRenderer* r : rs.skinnedMeshRenderers()) {
    if (!r->hasBones() || !pass.camera->DrawsLayer(r->gameObject().layer())) continue;
    if (const Mesh* mesh = r->SkinnedMesh()) AddRendererMeshes(pass, *r, *mesh, blended);
  }
  // Blended meshes by queue, then back to front.
  std::stable_sort(blended.begin(), blended.end(), [](const PendingBlended& a, const PendingBlended& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance > b.distance;
  });
  for (const PendingBlended& p : blended) pass.meshes.push_back(p.draw);
}

static void AddSprites(CameraPass& pass, const RenderSystem& rs) {
  for (const SpriteRenderer* s : rs.spriteRenderers())
    if (s->sprite() && pass.camera->DrawsLayer(s->gameObject().layer())) pass.sprites.push_back(s);
  const Vector3 eye = pass.eye;
  std::stable_sort(pass.sprites.begin(), pass.sprites.end(), [&](const SpriteRenderer* a, const SpriteRenderer* b) {
    const int la = SortingLayers::IndexOf(a->sortingLayerName()), lb = SortingLayers::IndexOf(b->sortingLayerName());
    if (la != lb) return la < lb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return Distance(eye, a->transform().position()) > Distance(eye, b->transform().position());
  });
}

template <class T, class List>
static void Keep(std::vector<const T*>& out, const List& list, const Camera& camera) {
  for (const T* item : list)
    if (camera.DrawsLayer(item->gameObject().layer())) out.push_back(item);
}

// The triangles of everything but meshes and text, in the pass's order.
static void AddGeometry(CameraPass& pass) {
  static thread_local std::vector<Vector3> scratch;
  const ViewPoint view{pass.eye, pass.right, pass.up};
  for (const SpriteRenderer* s : pass.sprites) AddSprite(pass.geometry, *s);
  for (const LineRenderer* l : pass.lines) AddLine(pass.geometry, *l, view, scratch);
  for (const TrailRenderer* t : pass.trails) AddTrail(pass.geometry, *t, view, scratch);
  for (const ParticleSystemRenderer* p : pass.particles) AddParticles(pass.geometry, *p, view);
  for (const TextMesh* t : pass.texts) AddText(pass.geometry, *t);
  for (const DebugLine& l : pass.debugLines) AddDebugLine(pass.debugGeometry, l, view);
}

void AddCameraPasses(RenderFrame& frame) {
  frame.glyphs = &Fonts::Default().atlas();
  const RenderSystem* rs = RenderSystem::CurrentOrNull();
  if (!rs) {
    frame.cameras.clear();
    return;
  }
  FrameLight light;
  light.ambient = RenderSettings::ambientLight();
  for (const Light* l : rs->lights()) {
    if (l->type() != LightType::Directional) continue;
    light.direction = l->transform().forward();
    light.color = l->color() * l->intensity();
    break;
  }
  size_t used = 0;
  for (const Camera* cam : rs->CamerasInDrawOrder()) {
    const Rect px = cam->pixelRect();
    if (static_cast<int>(px.width) <= 0 || static_cast<int>(px.height) <= 0) continue;
    if (used == frame.cameras.size()) frame.cameras.emplace_back();
    CameraPass& pass = frame.cameras[used++];
    pass.Reset();
    pass.camera = cam;
    pass.viewport = px;
    pass.clear = cam->clearFlags();
    pass.clearColor = pass.clear == CameraClearFlags::Skybox ? Color(0.45f, 0.62f, 0.82f, 1) : cam->backgroundColor();
    pass.viewProjection = cam->viewProjectionMatrix();
    pass.eye = cam->transform().position();
    pass.right = cam->transform().right();
    pass.up = cam->transform().up();
    pass.light = light;
    AddMeshes(pass, *rs);
    AddSprites(pass, *rs);
    Keep(pass.lines, rs->lineRenderers(), *cam);
    Keep(pass.trails, rs->trailRenderers(), *cam);
    for (const ParticleSystemRenderer* r : rs->particleRenderers())
      if (r->system() && cam->DrawsLayer(r->gameObject().layer())) pass.particles.push_back(r);
    for (const TextMesh* t : rs->textMeshes())
      if (!t->text().empty() && cam->DrawsLayer(t->gameObject().layer())) pass.texts.push_back(t);
    pass.debugLines = rs->debugLines();
    AddGeometry(pass);
  }
  frame.cameras.resize(used);
  if (!frame.cameras.empty()) {
    const CameraPass& first = frame.cameras.front();
    const bool clearsColour = first.clear == CameraClearFlags::SolidColor || first.clear == CameraClearFlags::Skybox;
    const Rect& v = first.viewport;
    const bool full = v.xMin() <= 0 && v.yMin() <= 0 && v.xMax() >= static_cast<float>(frame.width) &&
                      v.yMax() >= static_cast<float>(frame.height);
    frame.clearFirst = !(clearsColour && full);
  }
}

}  // namespace engine
