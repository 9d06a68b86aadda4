#pragma once
// The render model of one world: everything a frame must draw, kept as lists
// of enabled components in creation order, and the per-frame simulation of
// trails and particles. Headless, nothing is drawn and the model behaves the
// same; a front end reads these lists after Subsystem::Render each frame.
//
// Drawing contract for a front end, per camera in CamerasInDrawOrder():
//   - viewport: camera->pixelRect() (pixels, origin bottom-left);
//     clear by clearFlags()/backgroundColor();
//   - matrices: projectionMatrix() * worldToCameraMatrix(), OpenGL clip space
//     (depth -1..1), front faces clockwise on screen (glFrontFace(GL_CW));
//   - draw what the camera's cullingMask includes (GameObject::layer()):
//     meshRenderers() (MeshRenderer::mesh(), sub-mesh i with material slot i,
//     transform().localToWorldMatrix()), skinnedMeshRenderers() (BakeMesh),
//     spriteRenderers() (GetWorldCorners, sprite UVs, colour, masks),
//     lineRenderers() / trailRenderers() (points, LineStyle),
//     particleRenderers() (system()->particles(), simulationToWorldMatrix()),
//     textMeshes(), lit by lights() and settings().
//   - order: material renderQueue, then sortingLayerName/sortingOrder for
//     transparent queues, then distance; lists are in creation order.

#include <span>
#include <vector>

#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"

namespace engine {

class RenderSystem final : public Subsystem {
 public:
  // The current world's render model, created on first use.
  static RenderSystem& Current();
  // Null when no world is current or nothing has joined its render model yet.
  static RenderSystem* CurrentOrNull();

  // After the physics (100, 200) and animation subsystems.
  int order() const override { return 900; }
  // Trails, then particles, with this frame's time.
  void Render() override;
  // The same by hand: scaled and unscaled step, and the scaled clock for trails.
  void Simulate(float deltaTime, float unscaledDeltaTime, double now);

  std::span<Camera* const> cameras() const { return cameras_.items(); }
  // By depth, then creation order: the order the front end draws them in.
  std::vector<Camera*> CamerasInDrawOrder() const;
  std::span<MeshRenderer* const> meshRenderers() const { return meshRenderers_.items(); }
  std::span<SkinnedMeshRenderer* const> skinnedMeshRenderers() const { return skinnedMeshRenderers_.items(); }
  std::span<SpriteRenderer* const> spriteRenderers() const { return spriteRenderers_.items(); }
  std::span<SpriteMask* const> spriteMasks() const { return spriteMasks_.items(); }
  std::span<Light* const> lights() const { return lights_.items(); }
  std::span<LineRenderer* const> lineRenderers() const { return lineRenderers_.items(); }
  std::span<TrailRenderer* const> trailRenderers() const { return trailRenderers_.items(); }
  std::span<ParticleSystem* const> particleSystems() const { return particleSystems_.items(); }
  std::span<ParticleSystemRenderer* const> particleRenderers() const { return particleRenderers_.items(); }
  std::span<TextMesh* const> textMeshes() const { return textMeshes_.items(); }

  // Development lines drawn by every camera; see Debug::DrawLine.
  void AddDebugLine(const Vector3& from, const Vector3& to, const Color& color, float seconds);
  std::span<const DebugLine> debugLines() const { return debugLines_; }
  // Ages the development lines in real time.
  void EndFrame() override;

  RenderSettingsState& settings() { return settings_; }
  const RenderSettingsState& settings() const { return settings_; }

  // For the components themselves: they join while enabled and active.
  RenderList<Camera>& cameraList() { return cameras_; }
  RenderList<MeshRenderer>& meshRendererList() { return meshRenderers_; }
  RenderList<SkinnedMeshRenderer>& skinnedMeshRendererList() { return skinnedMeshRenderers_; }
  RenderList<SpriteRenderer>& spriteRendererList() { return spriteRenderers_; }
  RenderList<SpriteMask>& spriteMaskList() { return spriteMasks_; }
  RenderList<Light>& lightList() { return lights_; }
  RenderList<LineRenderer>& lineRendererList() { return lineRenderers_; }
  RenderList<TrailRenderer>& trailRendererList() { return trailRenderers_; }
  RenderList<ParticleSystem>& particleSystemList() { return particleSystems_; }
  RenderList<ParticleSystemRenderer>& particleRendererList() { return particleRenderers_; }
  RenderList<TextMesh>& textMeshList() { return textMeshes_; }

 private:
  RenderList<Camera> cameras_;
  RenderList<MeshRenderer> meshRenderers_;
  RenderList<SkinnedMeshRenderer> skinnedMeshRenderers_;
  RenderList<SpriteRenderer> spriteRenderers_;
  RenderList<SpriteMask> spriteMasks_;
  RenderList<Light> lights_;
  RenderList<LineRenderer> lineRenderers_;
  RenderList<TrailRenderer> trailRenderers_;
  RenderList<ParticleSystem> particleSystems_;
  RenderList<ParticleSystemRenderer> particleRenderers_;
  RenderList<TextMesh> textMeshes_;
  RenderSettingsState settings_;
  std::vector<DebugLine> debugLines_;
};

}  // namespace engine
