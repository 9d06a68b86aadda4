// The ball-snake scene "scene_Vordle", in its creation order: the game cycle
// first, then every manager, the pools and their templates, the snake, the
// camera with the spawner riding along, the sound, the touch steering, the
// panels, and last the component that loads the first play.

#include "content/scenes/snake/snake_scene.h"

#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/snake/snake_panels.h"
#include "content/scenes/snake/snake_templates.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "shell/ads_all.h"
#include "shell/ads_manager.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/snake_rate_manager.h"
#include "snake/ball_snake.h"
#include "snake/camera.h"
#include "snake/sound_snake.h"
#include "snake/game.h"
#include "snake/items.h"
#include "snake/menus.h"
#include "snake/movement.h"
#include "snake/score_continue.h"
#include "snake/spawner.h"
#include "touch/touch_dispatch.h"
#include "touch/touch_zones.h"

namespace snake {

using engine::GameObject;
using engine::Vector3;
namespace GF = GameFramework;
namespace SG = GameFramework::SimpleGame;

// One set of options for the whole program. BuildSnakeScene reads it while building, so a change
// must come before the build, and it stays in force for later builds until it is set back.
SceneOptions& Options() {
  static SceneOptions options;
  return options;
}

engine::AnimationCurve HitDelayCurve() {
  engine::AnimationCurve curve;
  curve.AddKey(1, 0.25f);
  curve.AddKey(4, 0.14f);
  curve.AddKey(10, 0.08f);
  return curve;
}

// The clip is made on the first call and shared by later ones, so building the scene again does
// not create it anew.
std::shared_ptr<engine::AudioClip> BallHitSound() {
  static auto clip = engine::AudioClip::Tone("BallHit", 300, 0.07f, 0.35f, engine::Waveform::Square);
  return clip;
}

std::shared_ptr<engine::AudioClip> PickupSound() {
  static auto clip = engine::AudioClip::Tone("Pickup", 980, 0.09f, 0.3f, engine::Waveform::Sine);
  return clip;
}

namespace {

// The item type comes from what the factory's CreatePoolInstance returns: a return type of Ball*
// would give Ball. The recipe's root object must carry that component, since the model is looked
// up there. The model is built as a child of the pool's own object.
template <class Factory>
Factory& MakePool(GameObject& parent, const char* name, const engine::PrefabPtr& recipe, int size) {
  GameObject& poolObject = GameObject::Create(name, parent.transform());
  GameObject& model = engine::Build(recipe, &poolObject.transform());
  using Item = std::remove_pointer_t<decltype(std::declval<Factory&>().CreatePoolInstance())>;
  Factory& pool = poolObject.AddComponent<Factory>();
  // The model and size are filled in after the component is added, so a factory must not depend on
  // them while it is being added.
  pool.model = model.GetComponent<Item>();
  pool.size = size;
  return pool;
}

engine::AudioSource& SoundTemplate(GameObject& parent, const char* name, std::shared_ptr<engine::AudioClip> clip) {
  GameObject& go = GameObject::Create(name, parent.transform());
  engine::AudioSource& source = go.AddComponent<engine::AudioSource>();
  source.SetClip(std::move(clip));
  // Off, so that creating the template in the scene makes no sound.
  source.SetPlayOnAwake(false);
  return source;
}

}  // namespace

// Later parts take pointers to earlier ones: the pools need the world object, the spawner needs
// the camera, and the panels need the game, the snake and the fitted view. Keep that in mind
// before moving a block.
void BuildSnakeScene() {
  // An existing AdsAll means the app services are already running, so they are not built a second
  // time when the scene is opened from the shell.
  if (!AdsAll::Instance()) {
    // Started directly (--scene): the start-up screens that own the privacy
    // pop-up were skipped, so it stays closed over the game.
    shell::BuildAppServices();
    if (GameObject* popup = GameObject::Find("PopupPrivacyPolicy")) popup->SetActive(false);
    // No hub recorded the game being played; rewards must still find this one.
    MainAll::_indexGame = kGameIndex;
  }
  const SceneOptions& options = Options();

  GameObject& gameObject = GameObject::Create("Game");
  GF::Game& game = gameObject.AddComponent<GF::Game>();
  game.restartMode = GF::EGameRestartMode::HardSceneReload;

  GameObject& managers = GameObject::Create("Managers");
  managers.AddComponent<SG::ScoreManager>();
  managers.AddComponent<SG::MoneyManager>();
  managers.AddComponent<SG::ContinueManager>();
  Vordle::BallMovementManager& movement = managers.AddComponent<Vordle::BallMovementManager>();
  // Set here so that the movement manager has its hit delays before the first play is loaded.
  movement.delayBetweenHitByHitCountCurve = HitDelayCurve();
  managers.AddComponent<Vordle::SpawnManager>();
  managers.AddComponent<Vordle::BlockColorManager>();
  managers.AddComponent<Vordle::BallManager>();
  managers.AddComponent<GF::Ads::InterstitialPlacementAtGameOver>();
  managers.AddComponent<GF::Ads::InterstitialPlacementOnGameOverConfirmed>();
  managers.AddComponent<SG::Rate::RateOpportunityOnGameOverConfirmed>();
  if (options.adPlacements) managers.AddComponent<UniAds::AdsManager>();
  if (options.rateManager) managers.AddComponent<UniRate::SnakeRateManager>();

  GameObject& pools = GameObject::Create("Pools");
  // Kept apart from Pools: the models stay under their factories, while World is the root given to
  // the factories for what they bring into play.
  GameObject& world = GameObject::Create("World");
  auto& balls = MakePool<Vordle::BallFactory>(pools, "BallFactory", BallTemplate(), 40);
  // The root field has a different name in some factories, but all six point to the same World
  // object.
  balls.ballsRoot = &world.transform();
  auto& ballFxs = MakePool<Vordle::BallFxFactory>(pools, "BallFxFactory", BallFxTemplate(), 8);
  ballFxs.blockFxsRoot = &world.transform();
  MakePool<Vordle::BlockFactory>(pools, "BlockFactory", BlockTemplate(), 30).root = &world.transform();
  MakePool<Vordle::BallItemFactory>(pools, "BallItemFactory", PickupTemplate(), 20).root = &world.transform();
  MakePool<Vordle::BarFactory>(pools, "BarFactory", BarTemplate(), 20).root = &world.transform();
  MakePool<Vordle::BlockFxFactory>(pools, "BlockFxFactory", BlockFxTemplate(), 8).root = &world.transform();

  // The snake before the camera: the camera's first load reads the head.
  GameObject& snakeObject = GameObject::Create("BallSnake");
  snakeObject.transform().SetPosition({0, -5, 0});
  Vordle::BallSnake& snake = snakeObject.AddComponent<Vordle::BallSnake>();

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  // This is half the view's height, so the camera shows 19.2 units from top to bottom; at 540 x
  // 960 that makes 10.8 across. The snake's start at y = -5 is therefore in the lower half.
  camera.SetOrthographicSize(9.6f);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(engine::Color(0.07f, 0.08f, 0.13f, 1));
  Vordle::CameraAdaptSizeToKeepSameWidth& fitted = cameraObject.AddComponent<Vordle::CameraAdaptSizeToKeepSameWidth>();
  fitted.cameraComponent = &camera;
  cameraObject.AddComponent<Vordle::CameraFollowController>();
  if (options.spawner) {
    GameObject& spawnerObject = GameObject::Create("Spawner", cameraObject.transform());
    // The 10 cancels the camera's z of -10, which puts the spawner at z = 0, level with the snake,
    // while it still moves with the camera as its child.
    spawnerObject.transform().SetLocalPosition({0, 0, 10});
    spawnerObject.AddComponent<Vordle::Spawner>().viewCamera = &camera;
  }

  GameObject& soundObject = GameObject::Create("SoundSnake");
  SoundSnake& sound = soundObject.AddComponent<SoundSnake>();
  // The list holds the template objects with the hit first and the pickup second; code that picks
  // a sound by index depends on this order.
  sound.SoundFXMulty = {&SoundTemplate(soundObject, "BallHit", BallHitSound()).gameObject(),
                        &SoundTemplate(soundObject, "Pickup", PickupSound()).gameObject()};

  // Steering: the stick takes a drag anywhere below the top bar.
  GameObject& touch = GameObject::Create("Touch");
  touch.AddComponent<UniButton::TouchControllerScheduler>();
  touch.AddComponent<UniButton::TouchUsageManager>();
  GameObject& topBar = GameObject::Create("TopBarZone", touch.transform());
  UniButton::TouchZone_ScreenRectangle& topZone = topBar.AddComponent<UniButton::TouchZone_ScreenRectangle>();
  // A full-width strip over the top 10 percent. At the reference height of 960 that is 96 units,
  // equal to kTopBarHeight, so the two constants should change together.
  topZone.screenRectangle = UniButton::ScreenRectangle{
      {0, 0, 100, kTopBarPercent}, UniButton::EScreenScalarUnit::ScreenPercent, UniButton::EScreenDocking::TopLeft};
  GameObject& stickObject = GameObject::Create("GameStick", touch.transform());
  UniButton::Button& stickButton = stickObject.AddComponent<UniButton::Button>();
  UniButton::TouchButtonController& stickController = stickObject.AddComponent<UniButton::TouchButtonController>();
  stickController.controlledButton = &stickButton;
  // A press on Back or Options must not also begin steering.
  stickController.touchZonesExcluded = {&topZone};
  stickController.touchCancelationMode = UniButton::TouchButtonController::ETouchCancelationMode::NeverCancel;
  // The stick and the swipe read the same controller, so both follow one touch and share its
  // excluded zone.
  stickObject.AddComponent<Vordle::GameStick>().touchButtonController = &stickController;
  stickObject.AddComponent<Vordle::GameSwipe>().touchButtonController = &stickController;

  // With the panels off, the camera view is never given its viewArea, and no tap zone or state
  // panels exist.
  if (options.interface) BuildPanels(game, snake, fitted);

  // Added after everything else, because loading the first play needs the managers, pools, snake
  // and camera in place.
  gameObject.AddComponent<GF::CallFirstLoadGame_OnStart>();
}

// Only registers the builder and the hooks; no object is created until the shell runs the builder.
void RegisterSnakeScenes() {
  shell::SetGameSceneBuilder(kSceneName, BuildSnakeScene);
  shell::GameHooks hooks;
  // The hooks look the manager up when they are called instead of capturing it, since each build
  // of the scene adds a new one. With no manager present they do nothing.
  hooks.onRewardGranted = [] {
    if (SG::ContinueManager* c = SG::ContinueManager::Instance()) c->Continue();
  };
  // A failure counts only while a continue is waiting for its reward; at other times it is
  // ignored.
  hooks.onRewardFailed = [] {
    if (SG::ContinueManager* c = SG::ContinueManager::Instance(); c && c->WaitingForReward()) c->OnRewardedAdEnd(false);
  };
  // The hooks are stored under the same index that BuildSnakeScene writes to MainAll when started
  // directly, so rewards reach this game either way.
  shell::SetGameHooks(kGameIndex, std::move(hooks));
}

}  // namespace snake
