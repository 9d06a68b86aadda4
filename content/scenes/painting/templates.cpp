/*
 * Builds the painting scene's objects as prefabs: each public function keeps its prefabs in
 * function-local statics, made on the first call and returned by handle afterwards. A builder
 * lambda creates child objects under the root, adds the behaviour components and wires their
 * pointers to one another, so a component has to exist before another can refer to it. Tiles,
 * pieces and material factories come in variants chosen by the theme's piece, with the shared
 * parts in one helper. The victory lights depend on the tiles: they are drawn only through the
 * tiles' sprite masks and are moved over the free tiles when they start.
 */
#include "content/scenes/painting/templates.h"

#include "core/audio/generated_sounds.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite.h"
#include "painting/board/plintr_grid.h"
#include "painting/board/south_border.h"
#include "painting/board/tile.h"
#include "painting/effects/piece_theme_views.h"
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

// Makes a new material on each call. Shapes that should share one take it from the cached
// accessors below instead.
std::shared_ptr<engine::Material> Lit(const Color& c, const char* name) {
  auto m = engine::Material::Create("Standard", name);
  m->SetColor(c);
  return m;
}

// Position and scale are in the parent's space, and the returned object can be adjusted further by
// the caller. The rotation is left as the primitive came.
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

// This accessor and the next two each create their material once, so tiles built from them share
// it. Changing its colour would change every shape that uses it.
const std::shared_ptr<engine::Material>& WallMaterial() {
  static const auto m = Lit(Color(0.18f, 0.22f, 0.32f, 1), "Wall");
  return m;
}
const std::shared_ptr<engine::Material>& FloorMaterial() {
  static const auto m = Lit(Color(0.93f, 0.94f, 0.97f, 1), "Floor");
  return m;
}
const std::shared_ptr<engine::Material>& BackgroundMaterial() {
  static const auto m = Lit(Color(0.78f, 0.81f, 0.88f, 1), "TileBackground");
  return m;
}

// A plain square one unit wide, for the tiles' masks.
const std::shared_ptr<engine::Sprite>& SquareSprite() {
  // Four pixels at four pixels per unit give the one-unit width.
  static const auto sprite = engine::Sprite::Create(engine::Texture2D::Create(4, 4), 4);
  return sprite;
}

// A soft round spot of light: opaque in the middle, fading to nothing at the rim.
const std::shared_ptr<engine::Sprite>& GlowSprite() {
  static const auto sprite = [] {
    // The size is also used as pixels per unit below, so the sprite is one unit wide before
    // scaling.
    constexpr int kSize = 32;
    auto texture = engine::Texture2D::Create(kSize, kSize, Color(1, 1, 1, 0));
    for (int x = 0; x < kSize; ++x)
      for (int y = 0; y < kSize; ++y) {
        // Pixel centres are mapped to the range -1 to 1: x = 0 gives -0.96875 and x = 31 gives
        // 0.96875.
        const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        // In the corners the distance is about 1.37, which would make this negative. The clamp
        // keeps such pixels fully transparent.
        const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // Squaring softens the rim: halfway out, alpha is 0.25 instead of 0.5.
        texture->SetPixel(x, y, Color(1, 1, 1, a * a));
      }
    texture->Apply();
    return engine::Sprite::Create(texture, kSize);
  }();
  return sprite;
}

}  // namespace

namespace {

// Common to both tile templates. It builds every look a tile can have as a separate child and
// gives TileView a pointer to each one; the light cap, background and mask start inactive.
void BuildTile(GameObject& root) {
    painting::Tile& tile = root.AddComponent<painting::Tile>();
    TileView& view = root.AddComponent<TileView>();
    view.tile = &tile;
    // Floor tops at y = -0.4, where the piece rolls; walls stand above them.
    view.blockView = &Shape(root, "Block", engine::PrimitiveType::Cube, {0, -0.1f, 0}, {0.99f, 1.0f, 0.99f}, WallMaterial());
    // The top is at -0.46 + 0.06 = -0.4. The 0.97 width leaves a margin of 0.015 on each side of a
    // one-unit tile.
    view.normalView = &Shape(root, "Normal", engine::PrimitiveType::Cube, {0, -0.46f, 0}, {0.97f, 0.12f, 0.97f}, FloorMaterial());
    GameObject& quad = Shape(root, "PaintedQuad", engine::PrimitiveType::Cube, {0, -0.44f, 0}, {0.97f, 0.13f, 0.97f},
                             FloorMaterial());
    // The quad's top is at -0.44 + 0.065 = -0.375, which is 0.025 above the plain floor. It
    // therefore covers the floor without the two faces sharing a plane.
    view.paintedGridQuad = &quad;
    // The block tiles' looks: a light cap on walls, a background under painted floor.
    GameObject& cap = Shape(root, "LightBlock", engine::PrimitiveType::Cube, {0, 0.41f, 0}, {0.99f, 0.03f, 0.99f}, WallMaterial());
    // The cap spans y 0.395 to 0.425 while the wall ends at 0.4, so it sinks slightly into the
    // wall and leaves no gap.
    view.lightBlockView = &cap;
    view.blockTileLightRenderer = cap.GetComponent<engine::MeshRenderer>();
    cap.SetActive(false);
    // It spans y -0.58 to -0.52, touching the underside of the plain floor. Being a full unit
    // wide, it fills the margins that the narrower floor pieces leave.
    view.tileBackground = &Shape(root, "Background", engine::PrimitiveType::Cube, {0, -0.55f, 0}, {1.0f, 0.06f, 1.0f},
                                 BackgroundMaterial());
    view.tileBackground->SetActive(false);
    // Shown at a level's end where the theme asks: the victory lights show only over the board.
    GameObject& mask = GameObject::Create("SpriteMask", root.transform());
    mask.transform().SetLocalPosition({0, -0.3f, 0});
    // A sprite stands in the xy plane, so it is turned to lie flat over the tile.
    mask.transform().SetLocalEulerAngles({90, 0, 0});
    mask.AddComponent<engine::SpriteMask>().SetSprite(SquareSprite());
    // While the masks are inactive, sprites set to show only inside a mask stay hidden; see
    // DiscoLights.
    mask.SetActive(false);
    view.spriteMask = &mask;
    PaintedTileAnimatorController& animator = root.AddComponent<PaintedTileAnimatorController>();
    animator.tileView = &view;
    // The animator drives the painted quad's renderer, not the plain floor's.
    animator.renderer = quad.GetComponent<engine::MeshRenderer>();
}

}  // namespace

// Both variants are made on the first call, whichever piece is asked for. Ball and disco share the
// plain one.
engine::PrefabPtr Tile(ThemePiece piece) {
  static const engine::PrefabPtr plain = engine::MakePrefab("Tile", BuildTile);
  // The worm's floor shows waves where the worm rests.
  static const engine::PrefabPtr waves = engine::MakePrefab("WormTile", [](GameObject& root) {
    BuildTile(root);
    TileWaveManager& manager = root.AddComponent<TileWaveManager>();
    // BuildTile must have run first, since it is what adds the TileView looked up here.
    manager.tileView = root.GetComponent<TileView>();
    GameObject& wave = Shape(root, "Wave", engine::PrimitiveType::Cylinder, {0, -0.36f, 0}, {0.75f, 0.02f, 0.75f},
                             Lit(Color(1, 1, 1, 1), "Wave"));
    wave.AddComponent<TileWave>();
    // The wave's centre at y -0.36 lies above the painted quad's top at -0.375, so the wave shows
    // on painted floor too.
    manager.waveRenderers = {wave.GetComponent<engine::MeshRenderer>()};
  });
  return piece == ThemePiece::Worm ? waves : plain;
}

namespace {

// The parts every piece shares: where it stands, its moves, its painting and its gem pick-up.
PlintraPlayerController& PieceCore(GameObject& root) {
  // The components are added in the order they refer to each other: the controller needs the
  // player, and the painter and the sound need the controller. The controller is returned so that
  // a piece's view can be linked to it.
  Player& player = root.AddComponent<Player>();
  PlintraPlayerController& controller = root.AddComponent<PlintraPlayerController>();
  controller.player = &player;
  TilePainter& painter = root.AddComponent<TilePainter>();
  painter.playerController = &controller;
  root.AddComponent<GemCollector>();
  PlayerSoundController& sound = root.AddComponent<PlayerSoundController>();
  sound.playerController = &controller;
  sound.collisionClip = {UniAudio::GeneratedSounds::Pop()};
  return controller;
}

// A capsule lying along +z whose blend shape 0 at full weight pulls it to half its length.
std::shared_ptr<engine::Mesh> WormMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    std::shared_ptr<engine::Mesh> m = engine::CreatePrimitiveMesh(engine::PrimitiveType::Capsule);
    std::vector<Vector3> delta;
    // One delta per vertex, in vertex order. A vertex at y = 1 moves by -0.5 to y = 0.5, while x
    // and z stay put, so the capsule shortens towards its middle without getting thinner.
    for (const Vector3& v : m->vertices()) delta.emplace_back(0, -v.y * 0.5f, 0);
    m->AddBlendShapeFrame("Size", 100, std::move(delta));
    return m;
  }();
  return mesh;
}

// Makes one part of the worm. The scale is given along the capsule's own axes, before the turn
// below: for the body, 0.75 in y sets the length along the forward axis.
engine::SkinnedMeshRenderer& Skinned(GameObject& parent, const char* name, Vector3 position, Vector3 scale,
                                     std::shared_ptr<engine::Material> material) {
  GameObject& o = GameObject::Create(name, parent.transform());
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.transform().SetLocalEulerAngles({90, 0, 0});  // the capsule's length along the worm's forward axis
  engine::SkinnedMeshRenderer& r = o.AddComponent<engine::SkinnedMeshRenderer>();
  r.SetSharedMesh(WormMesh());
  // Passed as a copy because the plain renderer below needs the material too; the move there is
  // its last use.
  r.SetSharedMaterial(material);
  // Drawn through a plain mesh renderer, baked from the blend shape when it changes.
  o.AddComponent<engine::MeshFilter>();
  o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
  o.AddComponent<BakedBlendShapeView>();
  return r;
}

}  // namespace

// Dust left behind while the ball slides.
void MovementDust(GameObject& go) {
  engine::ParticleSystem& p = go.AddComponent<engine::ParticleSystem>();
  p.main().loop = true;
  // Nothing is emitted until the effect is started from outside.
  p.main().playOnAwake = false;
  p.main().startLifetime = engine::MinMaxCurve(0.25f, 0.4f);
  p.main().startSpeed = engine::MinMaxCurve(0.5f, 1.5f);
  p.main().startSize = engine::MinMaxCurve(0.12f, 0.25f);
  // Particles stay where they were born in the world. In local space they would be carried along
  // with the ball and leave no trail.
  p.main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  // With lifetimes of 0.25 to 0.4 seconds, this keeps roughly 15 to 24 particles alive.
  p.emission().rateOverTime = 60;
  p.shape().shapeType = engine::ParticleSystemShapeType::Circle;
  p.shape().radius = 0.25f;
  p.sizeOverLifetime().enabled = true;
  p.sizeOverLifetime().start = 1;
  // Particles shrink to nothing over their life, so they don't pop out of sight.
  p.sizeOverLifetime().end = 0;
  go.AddComponent<engine::ParticleSystemRenderer>();
}

// A puff where the ball hits the wall.
void CollisionBurst(GameObject& go) {
  engine::ParticleSystem& p = go.AddComponent<engine::ParticleSystem>();
  // Without looping, each play gives a single puff, and its last particle is gone about half a
  // second after the start.
  p.main().loop = false;
  p.main().playOnAwake = false;
  p.main().duration = 0.3f;
  p.main().startLifetime = engine::MinMaxCurve(0.3f, 0.5f);
  p.main().startSpeed = engine::MinMaxCurve(2, 4);
  p.main().startSize = engine::MinMaxCurve(0.15f, 0.3f);
  p.main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  p.emission().rateOverTime = 0;
  // The continuous rate is zero, so all the particles come from this burst: 18 at time 0.
  p.emission().SetBursts({engine::ParticleSystem::Burst(0, 18)});
  p.shape().shapeType = engine::ParticleSystemShapeType::Circle;
  p.shape().radius = 0.3f;
  p.sizeOverLifetime().enabled = true;
  p.sizeOverLifetime().start = 1;
  p.sizeOverLifetime().end = 0;
  go.AddComponent<engine::ParticleSystemRenderer>();
}

// All three pieces are built on the first call and the switch then only picks one. The ball is
// also the answer for a piece value without a case of its own.
engine::PrefabPtr Piece(ThemePiece piece) {
  static const engine::PrefabPtr worm = engine::MakePrefab("Worm", [](GameObject& root) {
    PieceCore(root);
    GameObject& turn = GameObject::Create("Snake", root.transform());
    WormPlayerView& view = turn.AddComponent<WormPlayerView>();
    // The view turns this child, which holds the body and eyes, and not the root that carries the
    // player and controller.
    view.snakeTransform = &turn.transform();
    // Yaw 0 faces the near edge: the body reaches back towards +z from the head.
    view.BodyRenderer = &Skinned(turn, "Body", {0, -0.1f, 0.35f}, {0.6f, 0.75f, 0.6f}, Lit(Color(0.55f, 0.85f, 0.35f, 1), "WormBody"));
    view.EyesRenderer = &Skinned(turn, "Eyes", {0, 0.12f, 0.1f}, {0.5f, 0.3f, 0.2f}, Lit(Color(1, 1, 1, 1), "WormEyes"));
    // Called once both renderers are assigned. The value 100 equals the full weight of the blend
    // frame in WormMesh.
    view.AdjustSize(100);
  });
  static const engine::PrefabPtr disco = engine::MakePrefab("DiscoBall", [](GameObject& root) {
    PlintraPlayerController& controller = PieceCore(root);
    // Squashing and rolling get separate objects. With the roll inside the squash, the stretch
    // keeps its direction while the ball spins; on a single object the stretched axis would spin
    // with it.
    GameObject& squash = GameObject::Create("Squash", root.transform());
    GameObject& roll = GameObject::Create("Roll", squash.transform());
    Shape(roll, "Ball", engine::PrimitiveType::Sphere, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, Lit(Color(0.75f, 0.78f, 0.85f, 1), "Disco"));
    // Mirror facets, so the roll shows.
    for (int i = 0; i < 8; ++i) {
      // The eight facets sit 45 degrees apart around the z axis: i = 2 gives 90 degrees and the
      // position (0, 0.38, 0).
      const float a = glm::radians(45.0f * static_cast<float>(i));
      GameObject& facet = Shape(roll, "Facet", engine::PrimitiveType::Cube, {0.38f * std::cos(a), 0.38f * std::sin(a), 0},
                                {0.14f, 0.14f, 0.3f}, Lit(Color(1, 1, 1, 1), "Facet"));
      // Turned by the same angle as its position, so each facet faces outwards. It reaches to 0.38
      // + 0.07 = 0.45 from the centre.
      facet.transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
    }
    DiscoBallView& view = squash.AddComponent<DiscoBallView>();
    view.playerController = &controller;
    view.scaleTarget = &squash.transform();
    view.rotationTarget = &roll.transform();
    view.spring.VelocityStretch = 0.004f;
  });
  static const engine::PrefabPtr ball = engine::MakePrefab("Ball", [](GameObject& root) {
    PlintraPlayerController& controller = PieceCore(root);
    GameObject& view = GameObject::Create("View", root.transform());
    GameObject& trails = GameObject::Create("Trails", view.transform());
    engine::TrailRenderer& trail = trails.AddComponent<engine::TrailRenderer>();
    // The trail lasts 0.3 seconds and both narrows to zero width and fades out, so its tail has no
    // hard end.
    trail.SetTime(0.3f);
    trail.SetMinVertexDistance(0.1f);
    trail.SetStartWidth(0.6f);
    trail.SetEndWidth(0);
    trail.SetStartColor(Color(1, 1, 1, 0.7f));
    trail.SetEndColor(Color(1, 1, 1, 0));
    GameObject& moving = GameObject::Create("MovementParticles", view.transform());
    MovementDust(moving);
    GameObject& hit = GameObject::Create("CollisionParticles", view.transform());
    CollisionBurst(hit);
    GameObject& mesh = Shape(view, "BallMesh", engine::PrimitiveType::Sphere, {0, 0, 0}, {0.8f, 0.8f, 0.8f},
                             Lit(Color(0.95f, 0.75f, 0.75f, 1), "Ball"));
    PlayerView& playerView = view.AddComponent<PlayerView>();
    playerView.playerController = &controller;
    playerView.trailRendererParent = &trails.transform();
    playerView.movementParticles = &moving;
    playerView.collisionParticles = &hit;
    playerView.ballRenderer = mesh.GetComponent<engine::MeshRenderer>();
    SquashAndStretch& squash = view.AddComponent<SquashAndStretch>();
    squash.meshRenderer = mesh.GetComponent<engine::MeshRenderer>();
    // Only the mesh child is scaled. The trail and the two particle objects are its siblings under
    // the view, so the squash does not distort them.
    squash.scaleTarget = &mesh.transform();
    squash.spring.VelocityStretch = 0.004f;
  });
  switch (piece) {
    case ThemePiece::Worm:
      return worm;
    case ThemePiece::Disco:
      return disco;
    default:
      return ball;
  }
}

// The variants differ in the component that makes the materials, while their two template
// materials are set up alike. A change to a template colour has to be made in all three.
engine::PrefabPtr Materials(ThemePiece piece) {
  static const engine::PrefabPtr base = engine::MakePrefab("ThemeMaterials", [](GameObject& root) {
    ThemeMaterials& m = root.AddComponent<ThemeMaterials>();
    // The painted material is left without a colour here, unlike the light one.
    m.templatePaintedTileMaterial = engine::Material::Create("Standard", "PaintedTile");
    m.templateBlockTileLightMaterial = Lit(Color(0.42f, 0.5f, 0.68f, 1), "BlockTileLight");
  });
  static const engine::PrefabPtr disco = engine::MakePrefab("DiscoThemeMaterials", [](GameObject& root) {
    DiscoThemeMaterials& m = root.AddComponent<DiscoThemeMaterials>();
    m.templatePaintedTileMaterial = engine::Material::Create("Standard", "PaintedTile");
    m.templateBlockTileLightMaterial = Lit(Color(0.42f, 0.5f, 0.68f, 1), "BlockTileLight");
  });
  static const engine::PrefabPtr worm = engine::MakePrefab("WormThemeMaterials", [](GameObject& root) {
    WormThemeMaterials& m = root.AddComponent<WormThemeMaterials>();
    m.templatePaintedTileMaterial = engine::Material::Create("Standard", "PaintedTile");
    m.templateBlockTileLightMaterial = Lit(Color(0.42f, 0.5f, 0.68f, 1), "BlockTileLight");
  });
  return piece == ThemePiece::Disco ? disco : piece == ThemePiece::Worm ? worm : base;
}

engine::PrefabPtr Gem() {
  static const engine::PrefabPtr prefab = engine::MakePrefab("Gem", [](GameObject& root) {
    // The tag comes from the gem class's own constant, so code that compares against that constant
    // matches this object.
    root.SetTag(painting::Gem::kTag);
    painting::Gem& gem = root.AddComponent<painting::Gem>();
    gem.gemTakenSound = {UniAudio::GeneratedSounds::Chime()};
    GameObject& mesh = Shape(root, "GemMesh", engine::PrimitiveType::Cube, {0, 0, 0}, {0.35f, 0.35f, 0.35f},
                             Lit(Color(0.2f, 0.85f, 0.95f, 1), "Gem"));
    // Tilted on two axes so the cube shows its edges and corners and does not lie flat.
    mesh.transform().SetLocalEulerAngles({45, 45, 0});
    root.AddComponent<GemView>().gem = &gem;
  });
  return prefab;
}

engine::PrefabPtr SouthBorderStrip() {
  static const engine::PrefabPtr prefab = engine::MakePrefab("SouthBorder", [](GameObject& root) {
    painting::SouthBorder& border = root.AddComponent<painting::SouthBorder>();
    // A lip along the near edge, below the floor; stretched along the board when it starts.
    GameObject& strip = Shape(root, "Strip", engine::PrimitiveType::Cube, {0, -0.05f, -0.56f}, {1, 0.4f, 0.12f}, WallMaterial());
    // In z the strip covers -0.62 to -0.5, so it starts exactly at the near edge of a one-unit
    // tile centred on the root.
    border.renderers = {strip.GetComponent<engine::MeshRenderer>()};
  });
  return prefab;
}

// Lays the lights under it over the board's floor tiles, spread evenly, where
// no wall hides them; the tiles' masks keep their glow on the board.
class OverFloorTiles : public engine::Component {
 public:
  void Start() override {
    // Without a board the lights keep the positions given to them in DiscoLights.
    if (!PlintrGrid::HasInstance()) return;
    std::vector<engine::Vector3> floor;
    for (const engine::Ref<painting::Tile>& t : PlintrGrid::GetInstance()->allTiles)
      if (t && t->IsFree()) floor.push_back(t->transform().position());
    std::vector<engine::Transform*> lights;
    for (engine::Transform* child : transform().children()) lights.push_back(child);
    // Also guards the step below: an empty floor list would be indexed at 0. On this path too the
    // lights stay where they were.
    if (floor.empty() || lights.empty()) return;
    for (size_t i = 0; i < lights.size(); ++i) {
      // Integer arithmetic spreads the picks over the list. With 9 lights and 30 tiles the indices
      // are 0, 3, 6, 10, 13, 16, 20, 23 and 26. The index stays below the tile count because i is
      // below the light count; with fewer tiles than lights, some lights share a tile.
      const engine::Vector3 p = floor[(i * floor.size()) / lights.size()];
      // Sets the world position. The height of -0.3 is above the painted floor's top at -0.375.
      lights[i]->SetPosition({p.x, -0.3f, p.z});
    }
  }
};

engine::PrefabPtr DiscoLights() {
  static const engine::PrefabPtr prefab = engine::MakePrefab("DiscoLights", [](GameObject& root) {
    const Color colours[] = {Color(0.95f, 0.36f, 0.66f, 0.85f), Color(0.36f, 0.78f, 0.95f, 0.85f),
                             Color(0.95f, 0.82f, 0.36f, 0.85f), Color(0.54f, 0.36f, 0.95f, 0.85f)};
    root.AddComponent<OverFloorTiles>();
    // Starting places as x and z pairs. They remain in use only when OverFloorTiles finds no board
    // or no free tile.
    const engine::Vector2 spots[] = {{-5, 3}, {0, 4}, {5, 2.5f}, {-3, -1}, {2.5f, 0}, {7, -2}, {-6, -3.5f}, {1, -4}, {-1, 1.5f}};
    for (size_t i = 0; i < std::size(spots); ++i) {
      GameObject& spot = GameObject::Create("Light", root.transform());
      spot.transform().SetLocalPosition({spots[i].x, -0.3f, spots[i].y});
      spot.transform().SetLocalEulerAngles({90, 0, 0});
      spot.transform().SetLocalScale({2.5f, 2.5f, 1});
      engine::SpriteRenderer& r = spot.AddComponent<engine::SpriteRenderer>();
      r.SetSprite(GlowSprite());
      // The tiles' masks must be switched on for the lights to be seen, since BuildTile leaves
      // them inactive.
      r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
      DiscoLightSprite& light = spot.AddComponent<DiscoLightSprite>();
      light.spriteRenderer = &r;
      // Nine lights take four colours in turn, so lights 0, 4 and 8 share the first one.
      light.startColor = colours[i % std::size(colours)];
      // The same red, green and blue with zero alpha, so the light fades without shifting its hue.
      light.targetColor = Color(light.startColor.r, light.startColor.g, light.startColor.b, 0);
      light.fadeTime = 2.5f;
    }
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
    // All 80 particles leave at once; the rate above is zero and the system does not loop.
    p.emission().SetBursts({engine::ParticleSystem::Burst(0, 80)});
    p.shape().angle = 35;
    // Tips the cone from its forward axis to point upwards, so the burst rises before gravity
    // pulls it down.
    p.shape().rotation = {-90, 0, 0};
    root.AddComponent<engine::ParticleSystemRenderer>();
  });
  return prefab;
}

}  // namespace painting::templates
