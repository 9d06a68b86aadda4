// The play screen and its pop-ups.

#include "content/scenes/cards/cards_panels.h"

#include "cards/screens/play_game_controller.h"
#include "cards/screens/popup_controller.h"
#include "content/cards/card_art.h"
#include "content/scenes/shell/ui_kit.h"
#include "engine/object/game_object.h"

namespace cards_scene {

using namespace cards;

namespace ui = shell::ui;
using engine::Color;

const Color kBar(0, 0, 0, 0.45f);
const Color kButton(0.16f, 0.3f, 0.55f, 1);
const Color kBox(0.12f, 0.14f, 0.22f, 0.97f);
const Color kDim(0, 0, 0, 0.55f);
// The result and rate pop-ups sit this far above the middle.
constexpr float kRaised = 150;

// One list, built on the first call, serves the settings controller, the chooser's swatches and
// the scene manager's count, so a colour added here reaches all three. Its order is the index
// order, and the first entry equals the table camera's starting colour.
const std::vector<Color>& BackgroundColours() {
  static const std::vector<Color> colours = {Color(0.05f, 0.36f, 0.2f, 1), Color(0.08f, 0.2f, 0.42f, 1),
                                             Color(0.32f, 0.12f, 0.3f, 1)};
  return colours;
}

namespace detail {

// For objects known to be UI elements only: the RectTransform is dereferenced without a test, so
// the component's object must have one.
engine::RectTransform& Rect(engine::Component& c) { return *c.gameObject().GetComponent<engine::RectTransform>(); }

// The image, the canvas group and whatever controller the caller adds all sit on the same object.
// That is why callers can go from the returned group to gameObject() and attach the controller
// there.
engine::CanvasGroup& MakePanel(engine::RectTransform& canvas, const char* name, const Color& background) {
  engine::Image& panel = ui::Panel(canvas, name, background);
  engine::RectTransform& rect = panel.rectTransform();
  ui::Place(rect, {0.5f, 0.5f}, {0, 0}, {540, 960});
  // A see-through panel must not catch presses meant for the table.
  panel.SetRaycastTarget(background.a > 0);
  return panel.gameObject().AddComponent<engine::CanvasGroup>();
}

// This function and Text below share their names with engine types, so inside this namespace the
// types have to be written engine::Button and engine::Text.
engine::Button& Button(engine::RectTransform& parent, const char* name, const std::string& label, engine::Vector2 anchor,
                       engine::Vector2 at, engine::Vector2 size, std::function<void()> onClick, const Color& colour) {
  engine::Button& b = ui::MakeButton(parent, name, label, colour, std::move(onClick));
  ui::Place(Rect(b), anchor, at, size);
  return b;
}

engine::Text& Text(engine::RectTransform& parent, const char* name, const std::string& text, float size,
                   engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 box) {
  engine::Text& t = ui::Label(parent, name, text, size);
  ui::Place(t.rectTransform(), anchor, at, box);
  return t;
}

namespace {

// A pop-up: the shell's modal pop-up, whose dim cover holds every press and
// the table's pointer while it shows, with its box `raise` pixels above the
// middle; shown and hidden through its canvas group like every panel here.
engine::RectTransform& PopUp(engine::RectTransform& canvas, const char* name, engine::CanvasGroup*& group, float height,
                             float raise = 0) {
  ui::Popup popup = ui::MakePopup(canvas, name, {440, height}, kDim, "Box", kBox);
  // The box is placed again because Place sets position and size together: to raise it, the same
  // 440 by height must be repeated, or the size would change.
  ui::Place(popup.card.rectTransform(), {0.5f, 0.5f}, {0, raise}, {440, height});
  // The group goes on the cover and not on the box, so that the dimming and the hold on presses
  // end together with the pop-up. The caller gets the group through the parameter and the box as
  // the return value.
  group = &popup.cover.gameObject().AddComponent<engine::CanvasGroup>();
  return popup.card.rectTransform();
}

}  // namespace

// Builds the bars and buttons under the play panel, then four pop-ups as its siblings on the
// canvas. PlayGameController is created first because later handlers and references are bound to
// it. The lose and auto-win buttons call it directly, while the result and rate pop-ups have
// controllers of their own.
void BuildPlayScreen(engine::RectTransform& canvas, engine::Camera& tableCamera) {
  engine::CanvasGroup& screen = MakePanel(canvas, "PlayGame", Color(0, 0, 0, 0));
  engine::RectTransform& root = Rect(screen);
  PlayGameController& play = screen.gameObject().AddComponent<PlayGameController>();
  play.PlayGame = RefTo(screen);
  play.MainCamera = RefTo(tableCamera);

  engine::Image& top = ui::Panel(root, "TopBar", kBar);
  // A bar 42 high with its centre 21 below the top edge lies flush with the top of the screen.
  ui::Place(top.rectTransform(), {0.5f, 1}, {0, -21}, {540, 42});
  top.SetRaycastTarget(false);
  // Three boxes 170 wide share the 540 units without touching: they span 5 to 175, 185 to 355 and
  // 365 to 535.
  play.MoveText = RefTo(Text(root, "MoveText", "Move : 0", 22, {0, 1}, {90, -21}, {170, 40}));
  play.LevelText = RefTo(Text(root, "LevelText", "", 22, {0.5f, 1}, {0, -21}, {170, 40}));
  play.TimeText = RefTo(Text(root, "TimeText", "Time 00:00", 22, {1, 1}, {-90, -21}, {170, 40}));

  // The bottom 100 pixels are the shell's banner's; the buttons sit above it.
  engine::Image& bottom = ui::Panel(root, "BottomBar", kBar);
  // The centre at 140 and the height of 80 make the bar span 100 to 180, so it starts just where
  // the banner ends.
  ui::Place(bottom.rectTransform(), {0.5f, 0}, {0, kBannerHeight + 40}, {540, 80});
  // Shortens the wiring below. It captures a reference, but is used only while this function runs;
  // the handlers are what ui::Call returns.
  auto call = [&play](void (PlayGameController::*m)()) { return ui::Call(play, m); };
  // Five buttons 98 wide at steps of 106 leave gaps of 8. The outer centres are at -212 and 212,
  // so the row reaches 261 to each side and fits in the panel's half width of 270.
  const float y = kBannerHeight + 40, w = 98, h = 62, step = 106;
  play.m_NewGame = RefTo(Button(root, "NewGame", "New", {0.5f, 0}, {-2 * step, y}, {w, h}, call(&PlayGameController::NewGame)));
  play.m_Hint = RefTo(Button(root, "Hint", "Hint", {0.5f, 0}, {-step, y}, {w, h}, call(&PlayGameController::Hint)));
  engine::Button& undo = Button(root, "Undo", "Undo", {0.5f, 0}, {0, y}, {w, h}, call(&PlayGameController::Undo));
  play.m_Undo = RefTo(undo);
  // The undo button's own label is fetched so that the controller can change its text. The button
  // must have a text below it, as the result is dereferenced at once.
  play.UndoText = RefTo(*undo.gameObject().GetComponentInChildren<engine::Text>(true));
  play.m_Setting =
      RefTo(Button(root, "Setting", "Settings", {0.5f, 0}, {step, y}, {w, h}, call(&PlayGameController::OnSettingClick)));
  Button(root, "Back", "Back", {0.5f, 0}, {2 * step, y}, {w, h}, call(&PlayGameController::OnButtonBackClick));
  // Shrinks the bottom buttons' labels to 20 and leaves the top bar's texts at 22, because only a
  // text whose parent has a Button is changed. It must run after all five buttons exist; the
  // pop-ups are not under root, so they keep their sizes.
  for (engine::Text* label : root.gameObject().GetComponentsInChildren<engine::Text>(true))
    if (label->gameObject().Parent() && label->gameObject().Parent()->GetComponent<engine::Button>()) label->SetFontSize(20);

  // PopUp fills this pointer through its reference parameter, so it is null only until the next
  // line and can be dereferenced below.
  engine::CanvasGroup* lose = nullptr;
  engine::RectTransform& loseBox = PopUp(canvas, "LosePopUp", lose, 260);
  Text(loseBox, "Title", "NO MORE MOVES", 32, {0.5f, 1}, {0, -60}, {420, 50});
  Text(loseBox, "Body", "This game cannot be won.", 22, {0.5f, 1}, {0, -110}, {420, 40});
  Button(loseBox, "NewGame", "New game", {0.5f, 0}, {0, 55}, {220, 64}, call(&PlayGameController::RunLose));
  play.LosePopUp = RefTo(*lose);

  engine::CanvasGroup* autoWin = nullptr;
  engine::RectTransform& autoBox = PopUp(canvas, "AutoWinPopUp", autoWin, 260);
  Text(autoBox, "Title", "ALL CARDS FACE UP", 30, {0.5f, 1}, {0, -60}, {420, 50});
  Text(autoBox, "Body", "Finish the game automatically?", 22, {0.5f, 1}, {0, -110}, {420, 40});
  // Buttons 190 wide at -105 and 105 leave 20 between them and 20 to each edge of the 440-wide
  // box.
  Button(autoBox, "Yes", "Finish", {0.5f, 0}, {-105, 55}, {190, 64}, call(&PlayGameController::RunAutoWin));
  Button(autoBox, "No", "Not now", {0.5f, 0}, {105, 55}, {190, 64}, call(&PlayGameController::HideAutoPopUp));
  play.AutoWinPopUp = RefTo(*autoWin);

  engine::CanvasGroup* result = nullptr;
  engine::RectTransform& resultBox = PopUp(canvas, "ResultPopUp", result, 430, kRaised);
  // The controller sits on the cover, beside the canvas group, while Panel refers to the box
  // inside. Both are handed over so that it can treat the whole pop-up and its box separately.
  PopupController& popup = result->gameObject().AddComponent<PopupController>();
  popup.Alpha = RefTo(*result);
  popup.Panel = RefTo(resultBox.gameObject());
  Text(resultBox, "Title", "YOU WIN!", 38, {0.5f, 1}, {0, -45}, {420, 56});
  popup.Level = RefTo(Text(resultBox, "Level", "", 26, {0.5f, 1}, {0, -95}, {420, 40}));
  // The stars (y -25 to 65) and the top times (y -65 to 85) take the same middle of the box. Each
  // has a parent object of its own, which lets the controller show one without the other.
  engine::RectTransform& stars = engine::CreateUiObject("Stars", resultBox);
  ui::Place(stars, {0.5f, 0.5f}, {0, 20}, {300, 90});
  popup.Stars = RefTo(stars.gameObject());
  for (int i = 0; i < 3; ++i) {
    engine::Image& star = ui::Panel(stars, "Star", Color(1, 1, 1, 1));
    star.SetSprite(card_art::Star());
    // The stars are stored from left to right, at x -95, 0 and 95; with a side of 84 they stand 11
    // apart.
    ui::Place(star.rectTransform(), {0.5f, 0.5f}, {-95.0f + 95.0f * static_cast<float>(i), 0}, {84, 84});
    popup.Star[static_cast<size_t>(i)] = RefTo(star.gameObject());
  }
  engine::RectTransform& times = engine::CreateUiObject("TopScore", resultBox);
  ui::Place(times, {0.5f, 0.5f}, {0, 10}, {420, 150});
  popup.TopScore = RefTo(times.gameObject());
  // The lines sit at y -22, -56 and -90 below the top of their group and show dashes until a time
  // is written, as in "TOP 1   -:--".
  for (int i = 0; i < 3; ++i)
    popup.Top[static_cast<size_t>(i)] = RefTo(Text(times, "Top", "TOP " + std::to_string(i + 1) + "   -:--", 24, {0.5f, 1},
                                                   {0, -22.0f - 34.0f * static_cast<float>(i)}, {400, 34}));
  popup.YourScore = RefTo(Text(times, "YourScore", "", 24, {0.5f, 0}, {0, 10}, {400, 34}));
  engine::Button& retry = Button(resultBox, "Retry", "Retry", {0.5f, 0}, {-105, 50}, {190, 64},
                                 ui::Call(popup, &PopupController::OnButtonRetryClick));
  // The whole object is kept and not just the Button, so that hiding it takes the label along.
  popup.Retry = RefTo(retry.gameObject());
  Button(resultBox, "Next", "Next", {0.5f, 0}, {105, 50}, {190, 64}, ui::Call(popup, &PopupController::OnButtonNextClick));
  play.m_PopupController = RefTo(popup);

  engine::CanvasGroup* rate = nullptr;
  engine::RectTransform& rateBox = PopUp(canvas, "RatePopUp", rate, 250, kRaised);
  // This pop-up's buttons go to its own controller and not to PlayGameController.
  PopUpRateController& rater = rate->gameObject().AddComponent<PopUpRateController>();
  rater.Alpha = RefTo(*rate);
  Text(rateBox, "Title", "ENJOYING THE GAME?", 28, {0.5f, 1}, {0, -55}, {420, 50});
  Text(rateBox, "Body", "Tell others with a rating.", 22, {0.5f, 1}, {0, -100}, {420, 40});
  Button(rateBox, "Rate", "Rate", {0.5f, 0}, {-105, 50}, {190, 64}, ui::Call(rater, &PopUpRateController::OnButtonRateClick));
  Button(rateBox, "NotNow", "Not now", {0.5f, 0}, {105, 50}, {190, 64},
         ui::Call(rater, &PopUpRateController::OnButtonNotNowClick));
}

}  // namespace detail

// MakeCanvas has to come before the RectTransform is fetched, since the result is dereferenced at
// once. The play screen is built before the menus, so its panel and pop-ups come first among the
// canvas's children. Both parts get the same camera.
void BuildPanels(engine::Camera& tableCamera, const SpriteList& faces, const SpriteList& backs) {
  engine::GameObject& root = engine::GameObject::Create("Canvas");
  ui::MakeCanvas(root, 0);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();
  detail::BuildPlayScreen(canvas, tableCamera);
  detail::BuildMenus(canvas, tableCamera, faces, backs);
}

}  // namespace cards_scene
