/*
 * Assembles the race scene in code: camera, light, managers, courses, coins and five runners.
 * BuildRaceScene does this in order, since later steps take pointers or textures from earlier
 * ones, and it ends by passing the collected parts to a screens builder kept in a static.
 * RegisterRaceScenes must run beforehand to choose that builder and to enter the scene under its
 * name. The layer rules switched on while building are switched off again by a hook registered
 * there.
 */
#include "content/scenes/race/race_scene.h"

#include "content/scenes/race/course_kit.h"
#include "content/scenes/race/race_layers.h"
#include "content/scenes/race/runner_templates.h"
#include "content/scenes/race/screens.h"
#include "content/scenes/shell/shell_scenes.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"
#include "race/ai_skin_manager.h"
#include "race/camera_follower.h"
#include "race/coin_manager.h"
#include "race/controller.h"
#include "race/race_hooks.h"
#include "race/race_screen_calls.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/theme_manager.h"
#include "shell/ads_all.h"

namespace race::content {

namespace {

// Far to the side of the menu's view, along the runners' line (world units).
constexpr float kWaitingOutOfSight = 200;

// Kept inside a function so that it is constructed on first use, whatever order other statics
// start in. It is empty until SetRaceScreensBuilder fills it.
RaceScreensBuilder& ScreensBuilder() {
  static RaceScreensBuilder builder;
  return builder;
}

// Makes a new material on each call, so recolouring one result leaves the others alone.
std::shared_ptr<engine::Material> Colour(const engine::Color& c, const std::string& name) {
  auto m = engine::Material::Create("Unlit/Color", name);
  m->SetColor(c);
  return m;
}

// Position and scale are relative to the parent, so a quad under the camera moves with it.
engine::GameObject& Quad(const std::string& name, engine::Transform& parent,
                         const std::shared_ptr<engine::Material>& material, Vector3 position, Vector3 scale) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(scale);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(engine::PrimitiveType::Quad));
  go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return go;
}

// The type counts from 0 but the name from 1, so type 0 is "Coin1". The type is captured by value,
// as the function may run after this call has returned.
engine::PrefabPtr CoinTemplate(int type) {
  return engine::MakePrefab("Coin" + std::to_string(type + 1), [type](engine::GameObject& go) {
    go.SetLayer(kCourseTriggerLayer);
    auto& trigger = go.AddComponent<engine::SphereCollider>();
    trigger.SetRadius(0.45f);
    trigger.SetIsTrigger(true);
    // The visible coin is a child, so flattening it does not touch the trigger's sphere on the
    // parent.
    engine::GameObject& gold = engine::GameObject::Create("Gold", go.transform());
    gold.transform().SetLocalScale(Vector3(0.7f, 0.7f, 0.15f));
    gold.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::GetPrimitiveMesh(engine::PrimitiveType::Cylinder));
    // One static serves every run of this function, so coins of all three types share a single
    // material.
    static auto material = [] {
      auto m = engine::Material::Create("Standard", "Gold");
      m->SetColor(engine::Color(1, 0.8f, 0.1f, 1));
      return m;
    }();
    gold.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    go.AddComponent<Coin>().type = static_cast<CoinType>(type);
  });
}

// Fills the theme manager with materials, three sets of colours and the background planes. The
// ground, side line and capsule materials are the ones Look() holds, not new ones, so a change
// made to them through either shows in both.
void BuildThemes(ThemeManager& themes, engine::Transform& camera) {
  CourseLook& look = Look();
  themes.newGroundMaterial = look.ground;
  themes.newSideLineMaterial = look.sideLine;
  themes.newCapsuleMaterial = look.capsule;
  themes.newBgMaterialTileTexture = Colour(engine::Color(1, 1, 1, 1), "BgTile");
  themes.newBgMaterialOneColor = Colour(engine::Color(0.6f, 0.8f, 1, 1), "BgOneColor");
  themes.newBgMaterialGradient = Colour(engine::Color(0.5f, 0.7f, 0.95f, 1), "BgGradient");
  const struct {
    engine::Color ground, line, sky;
  } looks[] = {
      {{0.35f, 0.72f, 0.45f, 1}, {0.95f, 0.95f, 0.85f, 1}, {0.55f, 0.78f, 0.98f, 1}},
      {{0.85f, 0.55f, 0.35f, 1}, {1.0f, 0.9f, 0.6f, 1}, {0.98f, 0.8f, 0.6f, 1}},
      {{0.45f, 0.45f, 0.75f, 1}, {0.85f, 0.9f, 1.0f, 1}, {0.35f, 0.4f, 0.6f, 1}},
  };
  for (const auto& l : looks) {
    LevelNewTheme t;
    t.groundColor = l.ground;
    t.sideLineColor = l.line;
    t.capsuleColor = l.ground;
    t.onlyOneColor = l.sky;
    t.gradientTopColor = l.sky;
    // Halfway from the sky colour to white: a red of 0.55 becomes 0.775.
    t.gradientBottomColor = engine::Lerp(l.sky, engine::Color(1, 1, 1, 1), 0.5f);
    t.bgTexture = SolidTexture(l.sky);
    themes.newThemes.push_back(t);
  }
  // The background planes hang far behind the course, with the camera.
  themes.bgPlaneTileTexture = &Quad("BgTile", camera, themes.newBgMaterialTileTexture, Vector3(0, 0, 150), Vector3(400));
  // All three planes share one place and size, 150 units ahead of the camera, which is well inside
  // the far clip distance of 400 set in BuildRaceScene.
  themes.bgPlaneOneColor = &Quad("BgOneColor", camera, themes.newBgMaterialOneColor, Vector3(0, 0, 150), Vector3(400));
  themes.bgPlaneGradinet = &Quad("BgGradient", camera, themes.newBgMaterialGradient, Vector3(0, 0, 150), Vector3(400));
}

}  // namespace

// Has to be called before BuildRaceScene, which reads the builder once, at its end. A later call
// replaces the earlier builder.
void SetRaceScreensBuilder(RaceScreensBuilder builder) { ScreensBuilder() = std::move(builder); }

void BuildRaceScene() {
  // The ads object serves as the sign that the app's services exist, so they are built here only
  // when the race is opened without them.
  if (!AdsAll::Instance()) shell::BuildAppServices();
  // Undone by the hook that RegisterRaceScenes registers.
  ApplyRaceLayerMatrix(true);

  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(engine::Color(0.55f, 0.78f, 0.98f, 1));
  camera.SetFarClipPlane(400);
  cameraObject.transform().SetPosition(Vector3(0, 4, -25));
  CameraFollower& follower = cameraObject.AddComponent<CameraFollower>();
  follower.speed = 0.2f;
  follower.height = 3;
  follower.moveDistance = 5;

  engine::GameObject& lightObject = engine::GameObject::Create("Directional Light");
  engine::Light& light = lightObject.AddComponent<engine::Light>();
  light.SetType(engine::LightType::Directional);
  lightObject.transform().SetEulerAngles(Vector3(40, -30, 0));

  engine::GameObject& root = engine::GameObject::Create("RunS2GameManager");
  root.AddComponent<BasicRoutineHandler>();
  root.AddComponent<RunS2RemoteSettings>();
  ThemeManager& themes = root.AddComponent<ThemeManager>();
  // The camera has to exist by now, because the background planes become its children.
  BuildThemes(themes, cameraObject.transform());
  CoinManager& coins = root.AddComponent<CoinManager>();
  for (int i = 0; i < 3; ++i) coins.coinTemplates.push_back(CoinTemplate(i));
  AiSkinManager& skins = root.AddComponent<AiSkinManager>();

  // Added after the routine handler, settings, themes, coins and skins, so that they are already
  // on the root when the manager first looks for them.
  RunS2GameManager& manager = root.AddComponent<RunS2GameManager>();
  manager.levels = MakeCourses();
  manager.lightSource = &light;

  // The player wears shirt card 2; the computer runners draw from the skins.
  const engine::Color shirt(0.95f, 0.25f, 0.25f, 1);
  const engine::Color skinColours[] = {{0.2f, 0.5f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.6f, 0.3f, 0.85f, 1},
                                       {0.2f, 0.8f, 0.6f, 1},  {0.95f, 0.5f, 0.8f, 1}, {0.5f, 0.35f, 0.2f, 1}};
  auto shirtTexture = SolidTexture(shirt);
  // The pair holds the very texture the player wears, so a lookup by texture can find its colour.
  // With the shirt first, the pair for skins[i] is colors[i + 1].
  skins.materialColorPair.colors.push_back({shirtTexture, shirt});
  for (const engine::Color& c : skinColours) {
    auto texture = SolidTexture(c);
    // The player's shirt is left out of this list, so no computer runner draws it from here.
    skins.skins.push_back(texture);
    skins.materialColorPair.colors.push_back({texture, c});
  }
  // Every item type and number gets the player's shirt. Both functions share ownership of the
  // texture and so keep it alive. They are set before the screens builder runs, which leaves it
  // free to replace them.
  ScreenCalls().GetItemTexture = [shirtTexture](GameUI::StoreItemType, int) { return shirtTexture; };
  ScreenCalls().TshirtInUse = [shirtTexture] { return shirtTexture; };

  RaceSceneParts parts;
  parts.manager = &manager;
  parts.camera = &follower;
  parts.root = &root;
  const char* names[] = {"Player1", "Rex", "Mia", "Kai", "Zoe"};
  // Runner 0 is the player and 1 to 4 are the computer's. The order matters, as the display and
  // the camera both take the first entry for the player.
  for (int i = 0; i < 5; ++i) {
    auto material = engine::Material::Create("Standard", std::string("Runner") + names[i]);
    // Runner 1 wears skins[0] and runner 4 wears skins[3], so the list needs at least four skins;
    // it has six.
    material->SetMainTexture(i == 0 ? shirtTexture : skins.skins[static_cast<size_t>(i - 1)]);
    // Holds the computer runners' materials only, so runner i is at index i - 1.
    if (i > 0) skins.aiMaterials.push_back(material);
    Controller& runner = BuildRunner({names[i], engine::Color(1, 1, 1, 1)}, i > 0, material);
    // Computer runners a little behind the player's, so all stay visible side by side.
    runner.zOffset = 0.9f * static_cast<float>(i);
    // Until a level places every runner at its start, the computer runners wait out of
    // sight: the menu shows the player's runner alone, not four more stacked behind it.
    if (i > 0) runner.transform().SetPosition(Vector3(-kWaitingOutOfSight, 0, 0));
    // Uses zOffset, so it has to come after that is set. A runner without a name field is passed
    // over.
    if (runner.nameField) runner.nameField->transform().SetLocalPosition(Vector3(0, 2.5f, runner.zOffset));
    manager.players.emplace_back(&runner);
    parts.runners.push_back(&runner);
  }
  // Valid only after the loop, which puts the player's runner in front.
  follower.player = parts.runners.front();

  // Comes last so that the builder gets the full list of runners. With no builder set, the scene
  // is left without screens.
  if (ScreensBuilder()) ScreensBuilder()(parts);
}

// Only registers functions; nothing is built until the scene named "Game" is asked for.
void RegisterRaceScenes() {
  SetRaceScreensBuilder(BuildRaceScreens);
  shell::SetGameSceneBuilder("Game", BuildRaceScene);
  RegisterRaceHooks([] { ApplyRaceLayerMatrix(false); });
}

}  // namespace race::content
