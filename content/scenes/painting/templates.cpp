#include "content/scenes/painting/templates.h"

#include "core/audio/generated_sounds.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "painting/board/tile.h"
#include "painting/gems/gems.h"
#include "painting/play/piece_views.h"
#include "painting/play/player.h"
#include "painting/themes/theme_materials.h"
#include "painting/themes/tile_view.h"

namespace painting::templates {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Material> Lit(const Color& c, const char* name) {
  auto m = engine::Material::Create("Standard", name);
  m->SetColor(c);
  return m;
}

GameObject& Shape(GameObject& parent, const char* name, engine::PrimitiveType type, Vector3 position, Vector3 scale,
                  std::shared_ptr<engine::Material> material) {
  GameObject& o = engine::CreatePrimitive(type);
  o.SetName(name);
  o.transform().SetParent(&parent.transform(), false);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  if (auto* r = o.GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(std::move(material));
  return o;
}

const std::shared_ptr<engine::Material>& WallMaterial() {
  static const auto m = Lit(Color(0.18f, 0.22f, 0.32f, 1), "Wall");
  return m;
}
const std::shared_ptr<engine::Material>& FloorMaterial() {
  static const auto m = Lit(Color(0.93f, 0.94f, 0.97f, 1), "Floor");
  return m;
}

}  // namespace

engine::PrefabPtr Tile() {
  static const engine::PrefabPtr prefab = engine::MakePrefab("Tile", [](GameObject& root) {
    ::Tile& tile = root.AddComponent<::Tile>();
    TileView& view = root.AddComponent<TileView>();
    view.tile = &tile;
    // Floor tops at y = -0.4, where the piece rolls; walls stand above them.
    view.blockView = &Shape(root, "Block", engine::PrimitiveType::Cube, {0, -0.1f, 0}, {0.99f, 1.0f, 0.99f}, WallMaterial());
    view.normalView = &Shape(root, "Normal", engine::PrimitiveType::Cube, {0, -0.46f, 0}, {0.97f, 0.12f, 0.97f}, FloorMaterial());
    GameObject& quad = Shape(root, "PaintedQuad", engine::PrimitiveType::Cube, {0, -0.44f, 0}, {0.97f, 0.13f, 0.97f},
                             FloorMaterial());
    view.paintedGridQuad = &quad;
    PaintedTileAnimatorController& animator = root.AddComponent<PaintedTileAnimatorController>();
    animator.tileView = &view;
    animator.renderer = quad.GetComponent<engine::MeshRenderer>();
  });
  return prefab;
}

engine::PrefabPtr Piece(ThemePiece piece) {
  static const engine::PrefabPtr ball = engine::MakePrefab("Ball", [](GameObject& root) {
    Player& player = root.AddComponent<Player>();
    PlintraPlayerController& controller = root.AddComponent<PlintraPlayerController>();
    controller.player = &player;
    TilePainter& painter = root.AddComponent<TilePainter>();
    painter.playerController = &controller;
    root.AddComponent<GemCollector>();
    GameObject& view = GameObject::Create("View", root.transform());
    GameObject& mesh = Shape(view, "BallMesh", engine::PrimitiveType::Sphere, {0, 0, 0}, {0.8f, 0.8f, 0.8f},
                             Lit(Color(0.95f, 0.75f, 0.75f, 1), "Ball"));
    PlayerView& playerView = view.AddComponent<PlayerView>();
    playerView.playerController = &controller;
    playerView.ballRenderer = mesh.GetComponent<engine::MeshRenderer>();
    SquashAndStretch& squash = view.AddComponent<SquashAndStretch>();
    squash.meshRenderer = mesh.GetComponent<engine::MeshRenderer>();
    squash.scaleTarget = &mesh.transform();
    squash.spring.VelocityStretch = 0.004f;
    PlayerSoundController& sound = view.AddComponent<PlayerSoundController>();
    sound.playerController = &controller;
    sound.collisionClip = {UniAudio::GeneratedSounds::Pop()};
  });
  (void)piece;
  return ball;
}

engine::PrefabPtr Materials(ThemePiece piece) {
  static const engine::PrefabPtr base = engine::MakePrefab("ThemeMaterials", [](GameObject& root) {
    ThemeMaterials& m = root.AddComponent<ThemeMaterials>();
    m.templatePaintedTileMaterial = engine::Material::Create("Standard", "PaintedTile");
    m.templateBlockTileLightMaterial = engine::Material::Create("Standard", "BlockTileLight");
  });
  static const engine::PrefabPtr disco = engine::MakePrefab("DiscoThemeMaterials", [](GameObject& root) {
    DiscoThemeMaterials& m = root.AddComponent<DiscoThemeMaterials>();
    m.templatePaintedTileMaterial = engine::Material::Create("Standard", "PaintedTile");
    m.templateBlockTileLightMaterial = engine::Material::Create("Standard", "BlockTileLight");
  });
  return piece == ThemePiece::Disco ? disco : base;
}

engine::PrefabPtr Gem() {
  static const engine::PrefabPtr prefab = engine::MakePrefab("Gem", [](GameObject& root) {
    root.SetTag(::Gem::kTag);
    ::Gem& gem = root.AddComponent<::Gem>();
    gem.gemTakenSound = {UniAudio::GeneratedSounds::Chime()};
    GameObject& mesh = Shape(root, "GemMesh", engine::PrimitiveType::Cube, {0, 0, 0}, {0.35f, 0.35f, 0.35f},
                             Lit(Color(0.2f, 0.85f, 0.95f, 1), "Gem"));
    mesh.transform().SetLocalEulerAngles({45, 45, 0});
    root.AddComponent<GemView>().gem = &gem;
  });
  return prefab;
}

engine::PrefabPtr VictoryBurst() {
  static const engine::PrefabPtr prefab = engine::MakePrefab("VictoryBurst", [](GameObject& root) {
    root.transform().SetPosition({0, 0.5f, 0});
    engine::ParticleSystem& p = root.AddComponent<engine::ParticleSystem>();
    p.main().loop = false;
    p.main().duration = 1;
    p.main().startLifetime = engine::MinMaxCurve(0.8f, 1.4f);
    p.main().startSpeed = engine::MinMaxCurve(6, 12);
    p.main().startSize = engine::MinMaxCurve(0.25f, 0.5f);
    p.main().gravityModifier = 1;
    p.main().startColor = engine::MinMaxGradient(Color(1, 0.8f, 0.2f, 1), Color(0.95f, 0.3f, 0.5f, 1));
    p.emission().rateOverTime = 0;
    p.emission().SetBursts({engine::ParticleSystem::Burst(0, 80)});
    p.shape().angle = 35;
    p.shape().rotation = {-90, 0, 0};
    root.AddComponent<engine::ParticleSystemRenderer>();
  });
  return prefab;
}

}  // namespace painting::templates
