/*
 * Assembles the card game's scene from code and registers it with the shell. The shell is given a
 * builder that makes the camera, table, sound, panels and scene manager afresh, all drawing on one
 * set of pictures that outlives the scene. The same camera is passed to the game control and the
 * panels, and the manager is told how many card backs, face sets and backgrounds there are to
 * choose from. State kept in statics survives a scene, so a hook resets it on the return to the
 * hub.
 */
#include "content/scenes/cards/cards_scene.h"

#include "cards/screens/loading_controller.h"
#include "cards/screens/main_setting_controller.h"
#include "cards/screens/map_controller.h"
#include "cards/screens/play_game_controller.h"
#include "cards/screens/popup_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/audio_controller.h"
#include "cards/table/compute.h"
#include "cards/table/layout.h"
#include "cards/table/solute_game_control.h"
#include "cards/table/table.h"
#include "content/cards/card_art.h"
#include "content/cards/card_sounds.h"
#include "content/scenes/cards/cards_panels.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"

namespace cards_scene {

using namespace cards;

namespace {

// Equal to the first entry of BackgroundColours(), so change the two together.
const engine::Color kFelt(0.05f, 0.36f, 0.2f, 1);

// The member initialisers do the work: constructing an Art makes every picture.
struct Art {
  std::vector<std::shared_ptr<engine::Sprite>> faces = card_art::Faces();
  std::vector<std::shared_ptr<engine::Sprite>> backs = card_art::Backs();
  std::shared_ptr<engine::Sprite> slot = card_art::Placeholder();
  std::shared_ptr<engine::Sprite> border = card_art::HintBorder();
};

// Pictures are made once a run and shared by every visit to the scene.
const Art& Pictures() {
  // Built on the first call and not at program start, so the pictures cost nothing until the scene
  // is first opened.
  static const Art art;
  return art;
}

}  // namespace

void BuildKlondikeScene() {
  const Art& art = Pictures();
#ifndef NDEBUG
  PlayGameController::testKeys = true;
#endif

  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(kFelt);
  // The camera stands 800 units from the table's plane at z 0, well between the near and far
  // planes.
  camera.SetNearClipPlane(0.3f);
  camera.SetFarClipPlane(2000);
  cameraObject.transform().SetPosition({0, 0, -800});
  SoluteGameControl& control = cameraObject.AddComponent<SoluteGameControl>();
  // Needs at least one face, as the list is indexed without a test.
  control.m_SpriteCard = art.faces[0];
  control.m_Camera = engine::Ref<engine::Camera>(&camera);

  engine::GameObject::Create("Compute").AddComponent<Compute>();

  Table& table = engine::GameObject::Create("Table").AddComponent<Table>();
  table.FaceSprites = art.faces;
  table.BackSprites = art.backs;
  table.BorderSprite = art.border;
  table.PlaceholderSprite = art.slot;

  engine::GameObject& audioObject = engine::GameObject::Create("Audio");
  audioObject.AddComponent<engine::AudioSource>();
  AudioController& audio = audioObject.AddComponent<AudioController>();
  audio.Clip = card_sounds::Clips();
  audioObject.AddComponent<SoluteSoundManager>();

  BuildPanels(camera, art.faces, art.backs);

  engine::GameObject& managerObject = engine::GameObject::Create("SceneManager");
  SoluteSceneManager& manager = managerObject.AddComponent<SoluteSceneManager>();
  // These counts must agree with the lists given to the table and the choosers. The background
  // count is taken from the list itself, so it follows any added colour.
  manager.cardBackCount = card_art::kBacks;
  manager.cardFaceCount = card_art::kFaceSets;
  manager.backgroundCount = static_cast<int>(BackgroundColours().size());
  manager.m_MainAll = engine::Ref<MainAll>(&managerObject.AddComponent<MainAll>());
}

void RegisterCardsScenes() {
  shell::SetGameSceneBuilder(kSceneName, BuildKlondikeScene);
  shell::GameHooks hooks;
  // Nothing of the table outlives its scene but these statics.
  hooks.onReturnToHub = [] {
    // Without this, results, the level in play and the draw mode of the last visit would carry
    // over into the next one.
    Table::Result.clear();
    Table::levelInPlay = -1;
    SoliteGameData::MODEDRAW = SoliteGameData::eModeDraw::OneCard;
  };
  shell::SetGameHooks(MainAll::kPlaySolite, std::move(hooks));
}

}  // namespace cards_scene
