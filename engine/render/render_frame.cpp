#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_masking.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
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
  target = nullptr;
  meshes.clear();
  sprites.clear();
  lines.clear();
  trails.clear();
  particles.clear();
  geometry.Clear();
  maskSets.clear();
  maskGeometry.Clear();
  masks.clear();
  texts.clear();
  debugLines = {};
  debugGeometry.Clear();
}

namespace {
struct PendingMesh {
  MeshDraw draw;
  int queue;
  float distance;
};

// The six planes of a camera's view volume, each as (normal, offset) with the
// inside where dot(normal, p) + offset >= 0.
struct Frustum {
  Vector4 planes[6];

  explicit Frustum(const Matrix4x4& viewProjection) {
    // Rows of the matrix (glm keeps columns): clip space is -w..w on every axis.
    Vector4 row[4];
    for (int i = 0; i < 4; ++i)
      row[i] = Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]);
    for (int axis = 0; axis < 3; ++axis) {
      planes[axis * 2] = row[3] + row[axis];
      planes[axis * 2 + 1] = row[3] - row[axis];
    }
  }

  // False only when the box lies wholly outside one plane; a box near a corner
  // may be kept though unseen, which costs a draw and never a missing mesh.
  bool MayShow(const Bounds& b) const {
    for (const Vector4& p : planes) {
      const Vector3 n(p);
      const float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
      if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
  }
};
}  // namespace

// One renderer's sub-meshes into the opaque or the blended ones.
static void AddRendererMeshes(const Renderer& r, const Mesh& mesh, float distance,
                              std::vector<PendingMesh>& opaque, std::vector<PendingMesh>& blended) {
  const auto& mats = r.sharedMaterials();
  // The first material decides for the whole renderer, as its queue does.
  const Material* first = mats.empty() ? nullptr : mats[0].get();
  const bool blend = Blended(first);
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
    (blend ? blended : opaque).push_back({d, first ? first->renderQueue() : (blend ? 3000 : 2000), distance});
  }
}

static void AddMeshes(CameraPass& pass, const RenderSystem& rs) {
  // Kept between frames, as a backend builds one frame after another.
  static thread_local std::vector<PendingMesh> opaque, blended;
  opaque.clear();
  blended.clear();
  const Frustum frustum(pass.viewProjection);
  for (const MeshRenderer* r : rs.meshRenderers()) {
    if (!pass.camera->DrawsLayer(r->gameObject().layer())) continue;
    const auto mesh = r->mesh();
    if (!mesh) continue;
    // A mesh whose box was never worked out (vertices but no extents) is always drawn.
    const Bounds& local = mesh->bounds();
    const bool knownBox = local.extents != Vector3(0) || mesh->vertices().size() <= 1;
    const Bounds box = r->bounds();
    if (knownBox && !frustum.MayShow(box)) continue;
    AddRendererMeshes(*r, *mesh, Distance(pass.eye, box.center), opaque, blended);
  }
  // Skinned renderers draw once bones move them; blend shapes alone are baked by their owners.
  // One outside the camera is neither posed nor drawn when its mesh's box holds every pose;
  // a renderer whose bones carry the mesh beyond it is posed and drawn wherever it is.
  for (const SkinnedMeshRenderer* r : rs.skinnedMeshRenderers()) {
    if (!r->hasBones() || !pass.camera->DrawsLayer(r->gameObject().layer())) continue;
    const std::shared_ptr<Mesh>& shared = r->sharedMesh();
    const bool knownBox = shared && shared->bounds().extents != Vector3(0);
    if (knownBox && !r->updateWhenOffscreen() && !frustum.MayShow(r->bounds())) continue;
    if (const Mesh* mesh = r->SkinnedMesh())
      AddRendererMeshes(*r, *mesh, Distance(pass.eye, r->transform().position()), opaque, blended);
  }
  // Opaque meshes front to back, so the depth test spares the pixels behind them.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const PendingMesh& a, const PendingMesh& b) { return a.distance < b.distance; });
  // Blended meshes by queue, then back to front.
  std::stable_sort(blended.begin(), blended.end(), [](const PendingMesh& a, const PendingMesh& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.distance > b.distance;
  });
  for (const PendingMesh& p : opaque) pass.meshes.push_back(p.draw);
  for (const PendingMesh& p : blended) pass.meshes.push_back(p.draw);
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
  std::vector<Camera*> order = rs->CamerasInDrawOrder();
  // What a screen camera or a panel shows of a render target is drawn before them.
  std::stable_partition(order.begin(), order.end(), [](const Camera* c) { return c->targetTexture() != nullptr; });
  for (const Camera* cam : order) {
    // A figure's picture may sit on the panel that hides the screen: cameras into textures still draw.
    if (frame.screenCamerasHidden && !cam->targetTexture()) continue;
    const Rect px = cam->pixelRect();
    if (static_cast<int>(px.width) <= 0 || static_cast<int>(px.height) <= 0) continue;
    if (used == frame.cameras.size()) frame.cameras.emplace_back();
    CameraPass& pass = frame.cameras[used++];
    pass.Reset();
    pass.camera = cam;
    pass.target = cam->targetTexture().get();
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
    AddSpriteMasks(pass, *rs);
  }
  frame.cameras.resize(used);
  frame.clearFirst = true;
  auto firstOnScreen = std::find_if(frame.cameras.begin(), frame.cameras.end(),
                                    [](const CameraPass& p) { return p.target == nullptr; });
  if (firstOnScreen != frame.cameras.end()) {
    const CameraPass& first = *firstOnScreen;
    const bool clearsColour = first.clear == CameraClearFlags::SolidColor || first.clear == CameraClearFlags::Skybox;
    const Rect& v = first.viewport;
    const bool full = v.xMin() <= 0 && v.yMin() <= 0 && v.xMax() >= static_cast<float>(frame.width) &&
                      v.yMax() >= static_cast<float>(frame.height);
    frame.clearFirst = !(clearsColour && full);
  }
}

}  // namespace engine
