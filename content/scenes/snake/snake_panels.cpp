/*
 * Builds the snake scene's interface in code and connects it to the game's components. BuildPanels
 * makes one canvas and adds its layers from back to front: the tap zone, the state panels, the top
 * bar, then the pop-ups. What is visible is decided by activators, which hold lists of objects and
 * a selected index, so the order of each list must match the controller that drives it.
 * Controllers get plain pointers to the objects made here, and the game, snake and camera view
 * must exist before BuildPanels is called.
 */
#include "content/scenes/snake/snake_panels.h"

#include <string>

#include "content/scenes/shell/ui_kit.h"
#include "content/scenes/snake/snake_scene.h"
#include "core/activation/activator.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "shell/main_all.h"
#include "snake/ball_snake.h"
#include "snake/camera.h"
#include "snake/sound_snake.h"
#include "snake/game.h"
#include "snake/menus.h"
#include "snake/score_continue.h"

namespace snake {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
namespace ui = shell::ui;
namespace GF = GameFramework;
namespace SG = GameFramework::SimpleGame;

namespace {

// The alpha of 0.88 lets the field show faintly through the game-over box.
const Color kPanel(0.05f, 0.06f, 0.1f, 0.88f);
const Color kAccent(0.2f, 0.6f, 0.95f, 1);
// Dark enough for white text to read at 3:1 and more.
const Color kGood(0.08f, 0.62f, 0.3f, 1);
const Color kSmall(0.3f, 0.32f, 0.4f, 1);
const Color kText(1, 1, 1, 1);
const Color kDim(0.75f, 0.78f, 0.85f, 1);
const Color kPopupBox(0.12f, 0.14f, 0.22f, 1);

// A full-size rect without an image: it draws nothing and catches no taps, but lets a whole set of
// children be switched through one object.
RectTransform& Group(RectTransform& parent, const std::string& name) {
  RectTransform& rect = engine::CreateUiObject(name, parent);
  ui::Stretch(rect);
  return rect;
}

// ui::Label stretches the text over its parent first; Place then replaces that with a fixed box,
// inside which the text stays centred.
engine::Text& PlacedLabel(RectTransform& parent, const std::string& name, const std::string& text, float size,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 box,
                          const Color& color = kText) {
  engine::Text& label = ui::Label(parent, name, text, size, color);
  ui::Place(label.rectTransform(), anchor, position, box);
  return label;
}

// Without onClick the button gets no listener here. The continue, options and close buttons use
// this and receive their action afterwards, from a component or an added listener.
engine::Button& PlacedButton(RectTransform& parent, const std::string& name, const std::string& label,
                             const Color& color, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 box, std::function<void()> onClick = nullptr) {
  engine::Button& button = ui::MakeButton(parent, name, label, color, std::move(onClick));
  ui::Place(*button.gameObject().GetComponent<RectTransform>(), anchor, position, box);
  return button;
}

// An empty list is valid and gives a group with no objects, which the pop-ups use as their closed
// state.
UniActivation::ActivationGroup Shows(std::initializer_list<GameObject*> objects) {
  UniActivation::ActivationGroup group;
  for (GameObject* o : objects) group.sceneObjects.emplace_back(o);
  return group;
}

// Group 0 is the starting state. The groups and the index are set before the selection is applied,
// because applying it works from them.
UniActivation::Activator& MakeActivator(GameObject& host, std::vector<UniActivation::ActivationGroup> groups) {
  UniActivation::Activator& a = host.AddComponent<UniActivation::Activator>();
  a.activationGroups = std::move(groups);
  a.selectedIndex = 0;
  // Applied during the build because MakePopup leaves its cover active; with the empty group
  // selected first, a pop-up starts closed.
  a.ApplyStoredSelection();
  return a;
}

// Builds the card, five linked stars and the LATER button, then a controller that the stars and
// the closer both point to. The controller is created last, so their popUp fields are filled in at
// the end.
void BuildRatePopUp(RectTransform& canvas) {
  const ui::Popup popup = ui::MakePopup(canvas, "RatePopUp", {440, 300}, Color(0, 0, 0, 0.6f), "Box", kPopupBox);
  engine::Image& box = popup.card;
  PlacedLabel(box.rectTransform(), "Title", "ENJOYING THE GAME?", 28, {0.5f, 1}, {0, -50}, {420, 50});
  PlacedLabel(box.rectTransform(), "Hint", "Rate it", 20, {0.5f, 1}, {0, -92}, {420, 30}, kDim);

  GameObject& starsObject = engine::CreateUiObject("Stars", box.rectTransform()).gameObject();
  ui::Place(*starsObject.GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, -10}, {400, 70});
  SG::Rate::Stars& stars = starsObject.AddComponent<SG::Rate::Stars>();
  // Made on the first build and kept, so a scene built again reuses the same sprite.
  static const engine::SpritePtr starSprite = engine::Sprite::Create(StarTexture(), 96);
  for (int i = 0; i < 5; ++i) {
    // An unlit star, with its lit copy on top that the toggle shows while on.
    engine::Image& back = ui::Panel(*starsObject.GetComponent<RectTransform>(), "Star" + std::to_string(i + 1),
                                    Color(0.36f, 0.38f, 0.48f, 1));
    back.SetSprite(starSprite);
    // The centres fall at -150, -75, 0, 75 and 150. Stars 68 wide leave gaps of 7, and the row
    // reaches 184 to each side, inside its 400-wide parent.
    ui::Place(back.rectTransform(), {0.5f, 0.5f}, {-150.0f + 75.0f * static_cast<float>(i), 0}, {68, 68});
    engine::Image& check = ui::Panel(back.rectTransform(), "On", Color(1, 0.8f, 0.2f, 1));
    check.SetSprite(starSprite);
    ui::Stretch(check.rectTransform());
    // The lit copy covers the star completely, so it must let taps through to the image that
    // carries the toggle.
    check.SetRaycastTarget(false);
    engine::Toggle& toggle = back.gameObject().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&back);
    toggle.SetGraphic(&check);
    // Starts unlit without raising the toggle's change event.
    toggle.SetIsOnWithoutNotify(false);
    SG::Rate::Star& star = back.gameObject().AddComponent<SG::Rate::Star>();
    SG::Rate::SelectStarButton& select = back.gameObject().AddComponent<SG::Rate::SelectStarButton>();
    // The star, its button and the shared row refer to one another. Stars are added from left to
    // right, so the list position follows the position on screen.
    star.stars = &stars;
    star.selectStarButton = &select;
    select.star = &star;
    stars.stars.emplace_back(&star);
  }
  engine::Button& close = PlacedButton(box.rectTransform(), "Close", "LATER", kSmall, {0.5f, 0}, {0, 48}, {160, 52});
  SG::Rate::CloseRatePopUp& closer = close.gameObject().AddComponent<SG::Rate::CloseRatePopUp>();

  // The controller has an object of its own outside the cover, so it stays active while the pop-up
  // is hidden and can open it again.
  GameObject& host = GameObject::Create("RatePopUpController");
  SG::Rate::RatePopUp& popUp = host.AddComponent<SG::Rate::RatePopUp>();
  // Index 0 is closed and index 1 shows the cover with everything on it.
  popUp.activator = &MakeActivator(host, {Shows({}), Shows({&popup.cover.gameObject()})});
  stars.popUp = &popUp;
  closer.popUp = &popUp;
  host.AddComponent<SG::Rate::OpenRatePopUp>().popUp = &popUp;
}

}  // namespace

// Call this once per scene build, after the game, snake and camera view are made. Siblings are
// created in drawing order, so moving a block also changes what covers what and which element gets
// a tap first.
void BuildPanels(GF::Game& game, Vordle::BallSnake& snake, Vordle::CameraAdaptSizeToKeepSameWidth& view) {
  GameObject& root = GameObject::Create("Interface");
  ui::MakeCanvas(root, 0);
  RectTransform& canvas = *root.GetComponent<RectTransform>();

  // Where the world is drawn: under the top bar, above the banner strip.
  RectTransform& field = Group(canvas, "WorldView");
  // Offsets run from the parent's corners, so the top one is negative to move inwards. On a 540 x
  // 960 canvas the field is 960 - 100 - 96 = 764 units high.
  field.SetOffsetMin({0, kBannerStripHeight});
  field.SetOffsetMax({0, -kTopBarHeight});
  view.viewArea = &field;

  // The tap zone under everything else.
  engine::Image& tapImage = ui::Panel(canvas, "TapZone", Color(0, 0, 0, 0));
  // The image is fully transparent and serves only to receive taps that no element in front of it
  // takes.
  ui::Stretch(tapImage.rectTransform());
  GF::GameScreenButton& tap = tapImage.gameObject().AddComponent<GF::GameScreenButton>();
  tap.handleRestart = true;

  // The ball counter rides with the head, in the world.
  GameObject& counterObject = GameObject::Create("BallCounter");
  GameObject& counterText = GameObject::Create("Text", counterObject.transform());
  engine::TextMesh& counterMesh = counterText.AddComponent<engine::TextMesh>();
  counterMesh.SetFontSize(40);
  counterMesh.SetCharacterSize(0.12f);
  // Anchored at its lower middle, the number stands above the counter's position and stays centred
  // when it gains a digit.
  counterMesh.SetAnchor(engine::TextAnchor::LowerCenter);
  counterMesh.SetAlignment(engine::TextAlignment::Center);
  counterMesh.SetColor(Color(1, 1, 1, 1));
  Vordle::BallSnake_BallCounter& counter = counterObject.AddComponent<Vordle::BallSnake_BallCounter>();
  counter.ballSnake = &snake;
  counter.valueTextComponent = &counterMesh;

  // Cover.
  RectTransform& cover = Group(canvas, "Cover");
  PlacedLabel(cover, "Title", "BALL SNAKE", 56, {0.5f, 0.5f}, {0, 250}, {520, 80});
  // Above the centre: on a short landscape view the head and its ball count sit
  // not far under it.
  PlacedLabel(cover, "Hint", "TAP TO PLAY", 34, {0.5f, 0.5f}, {0, 60}, {520, 60});
  PlacedLabel(cover, "Controls", "drag or arrow keys to steer", 20, {0.5f, 0.5f}, {0, 15}, {520, 30}, kDim);
  engine::Text& best = PlacedLabel(cover, "BestScore", "BEST 0", 26, {0.5f, 0.5f}, {0, 190}, {400, 40}, kDim);
  best.gameObject().AddComponent<SG::BestScoreCounter>().textComponent = &best;
  SG::ActivateOnlyWhenHaveABestScore& bestOnly = cover.gameObject().AddComponent<SG::ActivateOnlyWhenHaveABestScore>();
  // The component sits on the cover, not on the label it switches, so hiding the label does not
  // switch off the component as well.
  bestOnly.activationRoot = &best.gameObject();

  // Play: the score under the top bar.
  RectTransform& play = Group(canvas, "Play");
  // The centre is 48 below the top edge, the middle of the 96-unit top bar, so the score lines up
  // with the Back and Options buttons.
  engine::Text& score = PlacedLabel(play, "Score", "0", 44, {0.5f, 1}, {0, -48}, {240, 60});
  SG::ScoreCounter& scoreCounter = score.gameObject().AddComponent<SG::ScoreCounter>();
  scoreCounter.textComponent = &score;

  // Game over, with the continue offer while its countdown runs.
  RectTransform& over = Group(canvas, "GameOver");
  engine::Image& overBox = ui::Panel(over, "Box", kPanel);
  ui::Place(overBox.rectTransform(), {0.5f, 0.5f}, {0, 40}, {460, 420});
  // Taps on the box fall through to the tap zone, so a restart also works when the player taps the
  // box itself.
  overBox.SetRaycastTarget(false);
  PlacedLabel(overBox.rectTransform(), "Title", "GAME OVER", 46, {0.5f, 1}, {0, -56}, {440, 64});
  engine::Text& overScore = PlacedLabel(overBox.rectTransform(), "Score", "0", 40, {0.5f, 1}, {0, -120}, {300, 56});
  overScore.gameObject().AddComponent<SG::ScoreCounter>().textComponent = &overScore;
  engine::Text& overBest =
      PlacedLabel(overBox.rectTransform(), "BestScore", "BEST 0", 24, {0.5f, 1}, {0, -165}, {300, 36}, kDim);
  overBest.gameObject().AddComponent<SG::BestScoreCounter>().textComponent = &overBest;

  // The offer and the restart hint both fill the box and overlap in its lower part; the continue
  // activator below shows one or the other.
  RectTransform& offer = Group(overBox.rectTransform(), "ContinueOffer");
  // Measured from the box's bottom, the countdown covers 130 to 210 and the button 45 to 115,
  // which leaves 15 units between them. The "5" is only the text before the counter writes its
  // own.
  engine::Text& countdown = PlacedLabel(offer, "Countdown", "5", 64, {0.5f, 0}, {0, 170}, {200, 80}, kAccent);
  countdown.gameObject().AddComponent<SG::CountdownCounter>().textComponent = &countdown;
  engine::Button& continueButton =
      PlacedButton(offer, "ContinueButton", "CONTINUE", kGood, {0.5f, 0}, {0, 80}, {280, 70});
  continueButton.gameObject().AddComponent<SG::ContinueButton>();
  RectTransform& restart = Group(overBox.rectTransform(), "RestartHint");
  PlacedLabel(restart, "Hint", "TAP TO RESTART", 32, {0.5f, 0}, {0, 110}, {440, 56});

  // Kept outside the game-over panel, so switching that panel off does not switch off the
  // controller.
  GameObject& continueSwitch = GameObject::Create("ContinueActivator");
  SG::ActivatorController_Continue& continueController =
      continueSwitch.AddComponent<SG::ActivatorController_Continue>();
  // The order matters: index 0 is the restart hint and index 1 the continue offer, so the hint is
  // the initial choice.
  continueController.activator =
      &MakeActivator(continueSwitch, {Shows({&restart.gameObject()}), Shows({&offer.gameObject()})});

  // Top bar: back to the hub and the options.
  RectTransform& bar = Group(canvas, "TopBar");
  // With its centre at 75 and a width of 120, the button runs from 15 to 135 units off the left
  // edge; Options mirrors it on the right.
  engine::Button& back = PlacedButton(bar, "Back", "Back", kSmall, {0, 1}, {75, -48}, {120, 56});
  MainAll& main = back.gameObject().AddComponent<MainAll>();
  // ui::Call keeps a reference that it checks on each click, so nothing is called once the
  // component is gone.
  back.onClick.AddListener(ui::Call(main, &MainAll::BackMM));
  engine::Button& optionsButton = PlacedButton(bar, "Options", "Options", kSmall, {1, 1}, {-75, -48}, {120, 56});

  // Held over the field: a tap beside the box neither starts nor restarts a play.
  const ui::Popup options = ui::MakePopup(canvas, "OptionsPanel", {420, 330}, ui::kPopupDim, "Box", kPopupBox);
  engine::Image& optionsBox = options.card;
  PlacedLabel(optionsBox.rectTransform(), "Title", "OPTIONS", 34, {0.5f, 1}, {0, -48}, {400, 50});
  engine::Button& soundButton =
      PlacedButton(optionsBox.rectTransform(), "Sound", "SOUND: ON", kAccent, {0.5f, 0.5f}, {0, 30}, {300, 60});
  // MakeButton returns only the button, so its text is found among the children; true includes
  // inactive ones.
  engine::Text* soundLabel = soundButton.gameObject().GetComponentInChildren<engine::Text>(true);
  // The label is held through a checked reference. Without a sound object the click changes
  // nothing, so the text changes only together with the flag.
  soundButton.onClick.AddListener([label = engine::Ref<engine::Text>(soundLabel)] {
    SoundSnake* sound = SoundSnake::Instance();
    if (!sound) return;
    sound->SoundSfx = !sound->SoundSfx;
    if (engine::Text* t = label.get()) t->SetText(sound->SoundSfx ? "SOUND: ON" : "SOUND: OFF");
  });
  engine::Button& menuButton =
      PlacedButton(optionsBox.rectTransform(), "Menu", "MENU", kSmall, {0.5f, 0.5f}, {0, -45}, {300, 60});
  menuButton.onClick.AddListener(ui::Call(game, &GF::Game::BackMM));
  engine::Button& closeOptions =
      PlacedButton(optionsBox.rectTransform(), "Close", "CLOSE", kSmall, {0.5f, 0}, {0, 45}, {200, 52});

  // As with the rate pop-up, the menu component lives outside the cover it hides, and index 0 is
  // the closed state.
  GameObject& optionsHost = GameObject::Create("OptionsMenu");
  SG::OptionsMenu& optionsMenu = optionsHost.AddComponent<SG::OptionsMenu>();
  optionsMenu.activator = &MakeActivator(optionsHost, {Shows({}), Shows({&options.cover.gameObject()})});
  SG::OpenOptionsMenu& opener = optionsButton.gameObject().AddComponent<SG::OpenOptionsMenu>();
  opener.optionsMenu = &optionsMenu;
  closeOptions.onClick.AddListener(ui::Call(optionsMenu, &SG::OptionsMenu::Close));

  // Created after the options panel, so it is drawn in front of it if both are open.
  BuildRatePopUp(canvas);

  GameObject& stateSwitch = GameObject::Create("GameStateActivator");
  SG::ActivatorController_GameState& states = stateSwitch.AddComponent<SG::ActivatorController_GameState>();
  // Cover, play and game over take indices 0, 1 and 2, and the state controller relies on that
  // order. The top bar and the pop-ups are in none of these groups, so a change of state leaves
  // them alone.
  states.activator = &MakeActivator(
      stateSwitch, {Shows({&cover.gameObject()}), Shows({&play.gameObject()}), Shows({&over.gameObject()})});
}

}  // namespace snake
