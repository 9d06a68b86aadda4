#include "content/scenes/character_kit/kit_demo_scene.h"

#include <cmath>

#include "character_kit/player_controller.h"
#include "content/scenes/character_kit/demo_components.h"
#include "content/scenes/character_kit/demo_views.h"
#include "content/scenes/character_kit/kit_figure.h"
#include "content/scenes/shell/ui_kit.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/follow_camera.h"
#include "engine/object/transform.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"

namespace character_kit::demo {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

const Color kGround(0.55f, 0.6f, 0.5f, 1);
const Color kSlope(0.65f, 0.6f, 0.45f, 1);
const Color kSteep(0.75f, 0.45f, 0.35f, 1);
const Color kWall(0.5f, 0.5f, 0.6f, 1);
const Color kLadder(0.35f, 0.75f, 0.35f, 1);
const Color kPlatform(0.3f, 0.5f, 0.9f, 1);
const Color kWater(0.2f, 0.45f, 0.9f, 0.45f);
const Color kShirt(0.95f, 0.55f, 0.15f, 1);

void Paint(GameObject& go, const Color& color, const char* shader = "Standard") {
  auto* renderer = go.GetComponent<engine::MeshRenderer>();
  auto m = engine::Material::Create(shader, go.name());
  m->SetColor(color);
  renderer->SetMaterial(m);
}

// A box of `size` centred at `centre`, turned by `euler` degrees, with a collider.
GameObject& Block(const char* name, const Vector3& centre, const Vector3& size, const Color& color,
                  const Vector3& euler = Vector3(0), const char* tag = nullptr) {
  GameObject& go = engine::CreatePrimitive(engine::PrimitiveType::Cube);
  go.SetName(name);
  go.transform().SetPosition(centre);
  go.transform().SetEulerAngles(euler);
  go.transform().SetLocalScale(size);
  go.AddComponent<engine::BoxCollider>();
  if (tag) go.SetTag(tag);
  Paint(go, color);
  return go;
}

// A ramp whose top face starts at `foot` and rises along +z (or -z) at `degrees`.
GameObject& Ramp(const char* name, const Vector3& foot, float degrees, float length, float width, bool towardsPlusZ,
                 const Color& color) {
  const float a = degrees * kPi / 180;
  const float s = towardsPlusZ ? 1.0f : -1.0f;
  const float thick = 0.5f;
  const Vector3 dir(0, std::sin(a), s * std::cos(a));
  const Vector3 normal(0, std::cos(a), -s * std::sin(a));
  const Vector3 centre = foot + dir * (length / 2) - normal * (thick / 2);
  return Block(name, centre, {width, thick, length}, color, {-s * degrees, 0, 0});
}

RunS2PlayerController& BuildPlayer(std::vector<engine::Ref<engine::Renderer>>& bodyLooks) {
  GameObject& player = GameObject::Create(std::string(kPlayerName));
  player.SetLayer(kIgnoreRaycastLayer);
  player.transform().SetPosition(spot::start);
  auto& mover = player.AddComponent<engine::CharacterController>();
  mover.SetCenter({0, 1, 0});
  mover.SetHeight(2);
  mover.SetRadius(0.5f);
  mover.SetSlopeLimit(60);  // the kit decides what is too steep; the mover only must not stop on it
  // Steps come 50 times a second, frames 60: drawn between steps, the walk does not stutter.
  mover.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // The kit finds its animator on its own object; the figure's skin sits at the object's origin.
  engine::SkinnedMeshRenderer& figure = AddKitFigure(player, kShirt);

  auto& kit = player.AddComponent<RunS2PlayerController>();
  // Detector sizes for a body 2 high and 0.5 round: the probes start near the
  // feet, reach past the capsule's skin into the surface and look over the head.
  Climbing ladder;
  ladder.dropOffAtBottom = true;
  ladder.climbingSurfaceDetectorsHeight = 1;
  ladder.climbingSurfaceDetectorsLength = 1;
  ladder.topNoSurfaceDetectorHeight = 0.6f;
  ladder.pullUpLocationForward = 0.4f;
  ladder.scriptsToDisableOnGrab.clear();  // no ledge-climbing companion in this scene
  // The block with corners is climbed every way round, under its own tag.
  Climbing wall = ladder;
  wall.climbableTag = "Wall";
  wall.climbHorizontally = true;
  wall.dropOffAtBottom = false;
  kit.climbing = {ladder, wall};
  kit.movement.running.useRunningButton = true;
  // The first-person button gets a key of its own: by default it shares "Fire3" with running.
  kit.movement.firstPerson.switchToFirstPersonIfInputButtonPressed = true;
  kit.movement.firstPerson.firstPersonInputButton = kFirstPersonButton;
  kit.input().buttons()[kFirstPersonButton] = {{engine::KeyCode::F}};
  kit.wallJumping.spaceOnWallNeededToWallJumpLength = 0.5f;  // the fans reach past the capsule's skin
  // Walk out only once the body stands higher than where it started to swim, so
  // a swimmer on the shore does not flip between swimming and walking.
  kit.swimming.walkOutHeight = 6;
  kit.swimming.scriptsToDisableOnEnter.clear();  // the same absent companion, on entering water
  auto& look = player.AddComponent<BodyLook>();
  look.player = &kit;
  look.body = &figure;
  look.shirt = kShirt;
  bodyLooks.push_back(&figure);
  return kit;
}

void BuildCourse() {
  // Ground around the pool (x -6..6, z -20..-8 is the pit).
  Block("Ground", {0, -0.5f, 16}, {80, 1, 48}, kGround);
  Block("Ground West", {-23, -0.5f, -24}, {34, 1, 32}, kGround);
  Block("Ground East", {23, -0.5f, -24}, {34, 1, 32}, kGround);
  Block("Ground South", {0, -0.5f, -30}, {12, 1, 20}, kGround);

  // A fence round the course higher than the highest jump, so nobody leaves the world.
  Block("Fence North", {0, 3, 40.25f}, {81, 6, 0.5f}, kWall);
  // The south fence stands far enough behind the start for the camera to stay inside.
  Block("Fence South", {0, 3, -40.25f}, {81, 6, 0.5f}, kWall);
  Block("Fence West", {-40.25f, 3, 0}, {0.5f, 6, 81}, kWall);
  Block("Fence East", {40.25f, 3, 0}, {0.5f, 6, 81}, kWall);

  Ramp("Walkable Slope", spot::walkableSlopeFoot, 20, 8, 4, true, kSlope);
  Ramp("Steep Slope", spot::steepSlopeFoot, 35, 6, 4, true, kSteep);
  // The valley: two 40° faces meeting along x, one facing +z, one facing -z.
  Ramp("Valley South Face", spot::valley, 40, 4, 5, false, kSteep);
  Ramp("Valley North Face", spot::valley, 40, 4, 5, true, kSteep);

  // The low tunnel: 1.6 high, 3 wide, along +z.
  const Vector3 t = spot::tunnelMouth;
  Block("Tunnel West Wall", t + Vector3(-1.75f, 1, 3), {0.5f, 2, 6}, kWall);
  Block("Tunnel East Wall", t + Vector3(1.75f, 1, 3), {0.5f, 2, 6}, kWall);
  Block("Tunnel Roof", t + Vector3(0, 1.85f, 3), {4, 0.5f, 6}, kWall);

  // The wall shaft: two walls 3 apart along x.
  Block("Shaft West Wall", spot::shaft + Vector3(-1.75f, 4, 0), {0.5f, 8, 6}, kWall);
  Block("Shaft East Wall", spot::shaft + Vector3(1.75f, 4, 0), {0.5f, 8, 6}, kWall);

  // The ledge with a ladder up its front and a ramp down its back (the walk-up ledge).
  Block("Ledge", {0, 2, 17}, {6, 4, 4}, kWall);
  Block("Ladder", {0, 2, 14.8f}, {1.2f, 4, 0.4f}, kLadder, {}, "Ladder");
  // 11.7 along a 20° rise ends 4 up at z 19, flush with the ledge's back: no step to stop a walker.
  Ramp("Ledge Ramp", {0, 0, 30}, 20, 11.7f, 4, false, kSlope);

  // The hanging ladder under a beam: its lower end is in mid-air, low enough that
  // the first jump of a walker pressed against it lifts the lowest edge probe onto it.
  // The beam starts at the ladder's face and reaches back, so a climber rising past
  // the top has nothing overhead and lands on the beam.
  Block("Beam", {6, 6.25f, 15.6f}, {3, 0.5f, 2}, kWall);
  Block("Hanging Ladder", {6, 3.5f, 14.8f}, {1.2f, 5, 0.4f}, kLadder, {}, "Ladder");

  // A climbable block with corners.
  Block("Climbing Block", {-8, 1.5f, 16}, {2, 3, 2}, kLadder, {}, "Wall");

  // The pool: water down to -4 under a surface at -0.2, a 22° shore on the west down to -2.5,
  // a deep middle and a shallow end on the east.
  Block("Pool Floor", {0, -5.5f, -14}, {12, 3, 12}, kWall);
  Block("Pool North Wall", {0, -2.75f, -7.75f}, {12, 3.5f, 0.5f}, kWall);
  Block("Pool South Wall", {0, -2.75f, -20.25f}, {12, 3.5f, 0.5f}, kWall);
  Block("Pool Shore", {-3.0f, -1.48f, -14}, {6.67f, 0.5f, 12}, kSlope, {0, 0, -22});
  Block("Pool Shore Foot", {-2.9f, -3.25f, -14}, {6.2f, 1.5f, 12}, kWall);
  Block("Shallow End", {4.5f, -2.25f, -14}, {3, 3.5f, 12}, kWall);
  GameObject& water = Block("Water", {0, -2.1f, -14}, {12, 3.8f, 12}, kWater);
  water.SetLayer(kWaterLayer);
  water.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  Paint(water, kWater, "Transparent");

  // Moving platforms: one across the ground, one lift.
  GameObject& across = Block("Platform Across", spot::platformStop + Vector3(0, 0.1f, 0), {3, 0.4f, 3}, kPlatform, {},
                             "Platform");
  auto& m1 = across.AddComponent<PlatformMover>();
  m1.from = spot::platformStop + Vector3(-4, 0.1f, 0);
  m1.to = spot::platformStop + Vector3(4, 0.1f, 0);
  GameObject& lift =
      Block("Platform Lift", {12, 0.1f, -4}, {3, 0.4f, 3}, kPlatform, {}, "Platform");
  auto& m2 = lift.AddComponent<PlatformMover>();
  m2.from = {12, 0.1f, -4};
  m2.to = {12, 3.5f, -4};
}

void BuildView(RunS2PlayerController& player, const std::vector<engine::Ref<engine::Renderer>>& bodyLooks) {
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.SetBackgroundColor(Color(0.62f, 0.78f, 0.92f, 1));
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetFieldOfView(60);
  auto& follow = cam.AddComponent<engine::FollowCamera>();
  follow.follow = &player.transform();
  follow.lookAt = &player.transform();
  follow.followOffset = {0, 7, -11};
  follow.lookAtOffset = {0, 1, 0};
  follow.damping = {0.3f, 0.3f, 0.3f};
  player.playerCamera = &cam.transform();

  GameObject& sun = GameObject::Create("Sun");
  auto& light = sun.AddComponent<engine::Light>();
  light.SetType(engine::LightType::Directional);
  sun.transform().SetEulerAngles({50, -30, 0});

  GameObject& hud = GameObject::Create("Hud");
  shell::ui::MakeCanvas(hud, 10);
  auto& canvas = *hud.GetComponent<engine::RectTransform>();
  auto& top = shell::ui::Panel(canvas, "Top Bar", Color(0, 0, 0, 0.45f));
  shell::ui::Place(top.rectTransform(), {0.5f, 1}, {0, -50}, {540, 100});
  shell::ui::Label(top.rectTransform(), "Title", "Character kit", 30);
  auto& statusBar = shell::ui::Panel(canvas, "Status Bar", Color(0, 0, 0, 0.45f));
  shell::ui::Place(statusBar.rectTransform(), {0.5f, 1}, {0, -130}, {540, 50});
  auto& status = shell::ui::Label(statusBar.rectTransform(), "Status", "", 22);
  auto& keys = shell::ui::Panel(canvas, "Keys Bar", Color(0, 0, 0, 0.45f));
  shell::ui::Place(keys.rectTransform(), {0.5f, 0}, {0, 60}, {540, 120});
  auto& keyText = shell::ui::Label(keys.rectTransform(), "Keys", KeyBar::Keys(player, DemoView::ThirdPerson), 20);
  auto& line = hud.AddComponent<StatusLine>();
  line.player = &player;
  line.text = &status;
  hud.AddComponent<BackToHub>();
  hud.AddComponent<DetectorToggle>().player = &player;
  auto& views = hud.AddComponent<ViewSwitch>();
  views.player = &player;
  views.rig = &follow;
  views.thirdPersonOffset = follow.followOffset;
  for (const auto& r : bodyLooks) views.bodyLooks.push_back(r);
  hud.AddComponent<BodyKindSwitch>().player = &player;
  auto& bar = hud.AddComponent<KeyBar>();
  bar.player = &player;
  bar.views = &views;
  bar.text = &keyText;
  hud.AddComponent<OccluderFade>().player = &player;
}

}  // namespace

void BuildScene() {
  BuildCourse();
  std::vector<engine::Ref<engine::Renderer>> bodyLooks;
  RunS2PlayerController& player = BuildPlayer(bodyLooks);
  BuildView(player, bodyLooks);
}

void RegisterCharacterKitScenes() { engine::SceneManager::RegisterScene(std::string(kSceneName), BuildScene); }

}  // namespace character_kit::demo
