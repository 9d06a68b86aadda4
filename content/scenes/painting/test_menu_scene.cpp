/*
 * Builds the developer menu from code: a canvas with three number fields and three buttons, all
 * driving one UTestMenu component. The menu component is created before the widgets, because the
 * fields are stored in its pointers and the buttons call its methods. Two local helpers lay out
 * the rows, each placed by its distance from the top of the canvas.
 */
#include <string>

#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/shell/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/input_field.h"
#include "painting/flow/game_config.h"
#include "painting/screens/level_screens.h"

namespace painting {
namespace {

using engine::Color;
namespace ui = shell::ui;

const Color kBackground(0.12f, 0.14f, 0.2f, 1);
const Color kButton(0.25f, 0.3f, 0.42f, 1);

// Adds a caption with an input box beside it. The y value is measured from the top-centre anchor,
// so lower rows take more negative numbers.
engine::InputField& Field(engine::RectTransform& canvas, const std::string& name, const std::string& caption, float y) {
  engine::Text& label = ui::Label(canvas, name + " Caption", caption, 24);
  ui::Place(label.rectTransform(), {0.5f, 1}, {-120, y}, {220, 56});
  engine::Image& box = ui::Panel(canvas, name, Color(0.95f, 0.95f, 0.97f, 1));
  ui::Place(box.rectTransform(), {0.5f, 1}, {110, y}, {200, 56});
  engine::InputField& field = box.gameObject().AddComponent<engine::InputField>();
  engine::Text& text = ui::Label(box.rectTransform(), "Text", "", 26, Color(0.1f, 0.1f, 0.15f, 1));
  // The field needs a text component to display what is typed, so the label is created inside the
  // box first.
  field.SetTextComponent(&text);
  // Limits typing to whole numbers, which suits the level and both haptic powers.
  field.SetContentType(engine::InputField::ContentType::IntegerNumber);
  return field;
}

engine::Button& Button(engine::RectTransform& canvas, const std::string& name, const std::string& label, float y) {
  // No action is passed here; callers add their listener to the returned button's onClick.
  engine::Button& b = ui::MakeButton(canvas, name, label, kButton, nullptr);
  ui::Place(*b.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 1}, {0, y}, {320, 64});
  return b;
}

}  // namespace

void BuildTestMenuScene() {
  // The configuration lives across the game's scenes; the menu may be the first to need it.
  engine::GameObject::Create("_GameConfig").AddComponent<GameConfig>();
  engine::GameObject& root = engine::GameObject::Create("TestMenu");
  // The canvas has to be made before the next line, which dereferences the root's RectTransform
  // without a check.
  ui::MakeCanvas(root, 0);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();
  // Added first so that it is drawn behind the widgets that follow.
  ui::Stretch(ui::Panel(canvas, "Background", kBackground).rectTransform());
  engine::Text& title = ui::Label(canvas, "Title", "Test menu", 40);
  ui::Place(title.rectTransform(), {0.5f, 1}, {0, -70}, {500, 60});

  UTestMenu& menu = root.AddComponent<UTestMenu>();
  menu.targetLevelInputField = &Field(canvas, "Level", "Level", -170);
  menu.paintTileHapticPowerInputField = &Field(canvas, "PaintHaptic", "Paint haptic", -240);
  menu.collisionHapticPowerInputField = &Field(canvas, "CollisionHaptic", "Collision haptic", -310);

  engine::Button& animation = Button(canvas, "PaintAnimation", "Paint animation", -400);
  // The menu keeps the button's own label, so the caption can be changed later. Passing true lets
  // the search find the label even if it is inactive.
  menu.paintTileAnimationLabel = animation.gameObject().GetComponentInChildren<engine::Text>(true);
  animation.onClick.AddListener(ui::Call(menu, &UTestMenu::TogglePaintTileAnimation));
  Button(canvas, "Start", "Start", -490).onClick.AddListener(ui::Call(menu, &UTestMenu::OnStartButtonClick));
  Button(canvas, "ResetAll", "Reset all", -570).onClick.AddListener(ui::Call(menu, &UTestMenu::ResetProgress));
  // No buttons for the vibration and haptic test scenes: they are not part of the collection.
}

}  // namespace painting
