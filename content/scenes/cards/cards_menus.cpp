// The home, loading, settings, chooser and map panels.

#include <algorithm>
#include <functional>
#include <utility>

#include "cards/screens/loading_controller.h"
#include "cards/screens/main_setting_controller.h"
#include "cards/screens/map_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "content/cards/card_art.h"
#include "content/scenes/cards/cards_panels.h"
#include "content/scenes/shell/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/mask.h"

namespace cards_scene::detail {

namespace ui = shell::ui;
using namespace cards;
using engine::Color;

namespace {

const Color kScreen(0.07f, 0.2f, 0.14f, 1);
const Color kButton(0.16f, 0.3f, 0.55f, 1);
const Color kArcade(0.8f, 0.45f, 0.1f, 1);
const Color kClassic(0.15f, 0.55f, 0.3f, 1);
const Color kLevel(0.2f, 0.38f, 0.65f, 1);

// A flat 12 by 17 texture has nearly the shape of a chooser item (17/12 is about 1.42, 182/130 is
// 1.4), so a background colour can fill the same slot as a card picture without a special case.
std::shared_ptr<engine::Sprite> Swatch(const Color& c) {
  auto texture = engine::Texture2D::Create(12, 17, c);
  texture->Apply();
  return engine::Sprite::Create(texture, 12);
}

// The controller is put on the panel's own object and given its canvas group before the buttons
// are made, since each button's handler is bound to that controller. Offsets run from the anchor
// to the element's centre: with anchor {0.5, 1}, the title's -150 puts its middle 150 units below
// the panel's top edge.
void BuildHome(engine::RectTransform& canvas) {
  engine::CanvasGroup& panel = MakePanel(canvas, "Home", kScreen);
  engine::RectTransform& root = Rect(panel);
  SoluteHomeController& home = panel.gameObject().AddComponent<SoluteHomeController>();
  home.Alpha = RefTo(panel);
  Text(root, "Title", "KLONDIKE", 60, {0.5f, 1}, {0, -150}, {500, 90});
  Text(root, "Subtitle", "SOLITAIRE", 28, {0.5f, 1}, {0, -215}, {500, 40});
  Button(root, "Arcade", "ARCADE", {0.5f, 0.5f}, {0, 120}, {320, 90}, ui::Call(home, &SoluteHomeController::OnArcadeClick), kArcade);
  Button(root, "Classis", "CLASSIC", {0.5f, 0.5f}, {0, 10}, {320, 90}, ui::Call(home, &SoluteHomeController::OnClassicClick),
         kClassic);
  Button(root, "Setting", "Settings", {0.5f, 0.5f}, {0, -100}, {320, 72}, ui::Call(home, &SoluteHomeController::OnSettingClick));
  Button(root, "More", "More games", {0.5f, 0.5f}, {0, -190}, {320, 72}, ui::Call(home, &SoluteHomeController::OnMoreClick));
  Button(root, "Home", "Home", {0, 1}, {80, -50}, {130, 60}, ui::Call(home, &SoluteHomeController::OnHomeClick));
  Button(root, "Back", "Back", {1, 1}, {-80, -50}, {130, 60}, ui::Call(home, &SoluteHomeController::OnBackClick));
}

void BuildLoading(engine::RectTransform& canvas) {
  engine::CanvasGroup& panel = MakePanel(canvas, "Loading", kScreen);
  engine::RectTransform& root = Rect(panel);
  LoadingController& loading = panel.gameObject().AddComponent<LoadingController>();
  loading.Loading = RefTo(panel);
  Text(root, "Title", "KLONDIKE", 60, {0.5f, 0.5f}, {0, 100}, {500, 90});
  Text(root, "Label", "LOADING...", 28, {0.5f, 0.5f}, {0, 20}, {500, 40});
  engine::Image& bar = ui::ProgressBar(root, "Bar");
  // The image that ProgressBar returns goes to the controller, but position and size are set on
  // its parent. This needs that parent to exist and to carry a RectTransform, because both are
  // dereferenced without a test.
  ui::Place(*bar.gameObject().Parent()->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0, -40}, {380, 24});
  loading.LoadingBar = RefTo(bar);
}

// A chooser panel of picture items, three to a row, each with a check mark.
template <class T>
T& BuildChooser(engine::RectTransform& canvas, const char* name, const char* title, const SpriteList& pictures) {
  engine::CanvasGroup& panel = MakePanel(canvas, name, kScreen);
  engine::RectTransform& root = Rect(panel);
  // T can be any component with the members used below: CardBackController, CardBack,
  // ParentItemCardBack, TemplateCardBack, OnCardBackClick and OnBackClick. The card back, card
  // face and background choosers all come from this one function, so a change to the layout
  // reaches all three.
  T& chooser = panel.gameObject().AddComponent<T>();
  chooser.CardBackController = RefTo(panel);
  // The pictures are set before the template is, and the template reads this list rather than the
  // function's argument, so the row arithmetic follows whatever the chooser holds when an item is
  // made.
  chooser.CardBack = pictures;
  Text(root, "Title", title, 40, {0.5f, 1}, {0, -90}, {500, 60});
  engine::RectTransform& items = engine::CreateUiObject("Items", root);
  ui::Place(items, {0.5f, 0.5f}, {0, 60}, {540, 560});
  chooser.ParentItemCardBack = RefTo(items);
  // Makes one item each time it is called and leaves the number of calls to the caller. It may
  // capture the chooser by reference because the function is stored in the chooser itself, whereas
  // the argument list must not be captured: it can be a local of BuildSettings.
  chooser.TemplateCardBack = [&chooser](engine::RectTransform& parent, int index) -> CardBackValue& {
    // Rows of three, a short row centred.
    const int inRow = std::min(static_cast<int>(chooser.CardBack.size()) - index / 3 * 3, 3);
    // With 5 pictures, index 3 starts a row of min(5 - 3, 3) = 2, so its x is 160 * (0 - 0.5) =
    // -80 and index 4 gets +80. Both have y = 130 - 230 = -100. A full row gives -160, 0 and 160.
    const float x = 160.0f * (static_cast<float>(index % 3) - static_cast<float>(inRow - 1) / 2);
    const float y = 130.0f - 230.0f * static_cast<float>(index / 3);
    engine::Image& picture = ui::Panel(parent, "Item", Color(1, 1, 1, 1));
    ui::Place(picture.rectTransform(), {0.5f, 0.5f}, {x, y}, {130, 182});
    engine::Button& press = picture.gameObject().AddComponent<engine::Button>();
    press.SetTargetGraphic(&picture);
    CardBackValue& item = picture.gameObject().AddComponent<CardBackValue>();
    item.CardBack = RefTo(picture);
    engine::Image& mark = ui::Panel(picture.rectTransform(), "Check", Color(1, 1, 1, 1));
    mark.SetSprite(card_art::CheckOn());
    // The mark is only a sign, so it must not take presses; the picture is the button's target.
    mark.SetRaycastTarget(false);
    ui::Place(mark.rectTransform(), {0.5f, 0}, {0, -30}, {44, 44});
    item.BlockCard = RefTo(mark.gameObject());
    // The handler holds Refs, not plain references, and tests the chooser first, so a press that
    // arrives after the chooser is gone does nothing.
    press.onClick.AddListener([ref = RefTo(chooser), itemRef = RefTo(item)] {
      if (T* c = ref.get()) c->OnCardBackClick(itemRef.get());
    });
    return item;
  };
  // The centre is at 150 and the height is 70, so the lower edge is at 115, which is 15 units
  // clear of the 100-unit banner.
  Button(root, "Back", "Back", {0.5f, 0}, {0, kBannerHeight + 50}, {220, 70}, [ref = RefTo(chooser)] {
    if (T* c = ref.get()) c->OnBackClick();
  });
  return chooser;
}

// A settings row: a wide button with a picture at its left (the sound's
// state, a draw mode's check mark) and its label beside it.
constexpr float kRowWidth = 360;
struct IconRow {
  const char* name;
  const char* iconName;
  const char* label;
  // Rows are filled by position, so the order of these fields matters: in the sound row, 230 is y,
  // 76 the height, 52 the icon's side, 26 the font size and 240 the label's width.
  float y, height, iconSize;
  float fontSize, labelWidth;
};
// The references point at components owned by their game objects. Callers turn them into Refs at
// once and don't keep this struct.
struct IconRowParts {
  engine::Image& icon;
  engine::Text& label;
};

// The button gets an empty label of its own, because a centred one would not leave room for the
// icon. In the 360-wide sound row, the 52-unit icon spans 18 to 70 from the left, and the 240-wide
// label, moved 30 to the right, spans 90 to 330.
IconRowParts BuildIconRow(engine::RectTransform& root, const IconRow& row, std::function<void()> onClick) {
  engine::Button& button = Button(root, row.name, "", {0.5f, 0.5f}, {0, row.y}, {kRowWidth, row.height}, std::move(onClick));
  engine::Image& icon = ui::Panel(Rect(button), row.iconName, Color(1, 1, 1, 1));
  icon.SetRaycastTarget(false);
  ui::Place(icon.rectTransform(), {0, 0.5f}, {44, 0}, {row.iconSize, row.iconSize});
  engine::Text& label = Text(Rect(button), "Label", row.label, row.fontSize, {0.5f, 0.5f}, {30, 0}, {row.labelWidth, 50});
  return {icon, label};
}

void BuildSettings(engine::RectTransform& canvas, engine::Camera& tableCamera, const SpriteList& faces,
                   const SpriteList& backs) {
  engine::CanvasGroup& panel = MakePanel(canvas, "MainSetting", kScreen);
  engine::RectTransform& root = Rect(panel);
  MainSettingController& settings = panel.gameObject().AddComponent<MainSettingController>();
  settings.MainSetting = RefTo(panel);
  settings.SoundOn = card_art::SoundOn();
  settings.SoundOff = card_art::SoundOff();
  settings.Checked = card_art::CheckOn();
  settings.Uncheck = card_art::CheckOff();
  // The swatches at the end of this function come from the same list in the same order, so item i
  // of the background chooser shows colour i here.
  settings.Backgrounds = BackgroundColours();
  settings.TableCamera = RefTo(tableCamera);
  Text(root, "Title", "SETTINGS", 44, {0.5f, 1}, {0, -90}, {500, 60});

  const IconRowParts sound = BuildIconRow(root, {"Sound", "Icon", "Sound: on", 230, 76, 52, 26, 240},
                                          ui::Call(settings, &MainSettingController::OnSoundClick));
  settings.SoundBtn = RefTo(sound.icon);
  settings.SoundLabel = RefTo(sound.label);
  // Makes one handler for each draw mode. The outer lambda's reference is used only while this
  // function runs; the handler it returns carries its own Ref and a copy of the mode, so it stays
  // valid afterwards.
  auto drawMode = [&settings](int mode) -> std::function<void()> {
    return [ref = RefTo(settings), mode] {
      if (MainSettingController* s = ref.get()) s->ChangeDrawModeKlondike(mode);
    };
  };
  // Only the icon is kept from these rows: it is the check mark that tells the chosen draw mode,
  // while the label stays fixed.
  settings.OneDrawKlon = RefTo(BuildIconRow(root, {"OneDraw", "Check", "Draw 1 card", 130, 70, 40, 24, 260}, drawMode(1)).icon);
  settings.ThreeDrawKlon = RefTo(BuildIconRow(root, {"ThreeDraw", "Check", "Draw 3 cards", 50, 70, 40, 24, 260}, drawMode(3)).icon);
  // The entries to the three choosers.
  const struct {
    const char* name;
    const char* label;
    float y;
    void (MainSettingController::*onClick)();
  } entries[] = {
      {"CardBack", "Card back", -50, &MainSettingController::OnCardPackClick},
      {"CardFace", "Card face", -130, &MainSettingController::OnCardFaceClick},
      {"Background", "Background", -210, &MainSettingController::OnBackGroundClick},
  };
  // The entries differ only in text, height and member function, so one loop wires them. Their y
  // values are 80 apart for a height of 70, which leaves gaps of 10.
  for (const auto& entry : entries)
    Button(root, entry.name, entry.label, {0.5f, 0.5f}, {0, entry.y}, {kRowWidth, 70}, ui::Call(settings, entry.onClick));
  Button(root, "Back", "Back", {0.5f, 0}, {0, kBannerHeight + 50}, {220, 70}, ui::Call(settings, &MainSettingController::OnBackClick));

  BuildChooser<CardPackController>(canvas, "CardPack", "CARD BACK", backs);
  // The face chooser shows one card of each face set.
  SpriteList samples;
  // Faces are stored as sets of 52 one after another, so two sets give samples 50 and 102. The
  // list must hold whole sets, since a short last set could put the index past the end; an empty
  // list gives no samples.
  for (size_t set = 0; set * 52 < faces.size(); ++set) samples.push_back(faces[set * 52 + 50]);
  BuildChooser<CardFaceController>(canvas, "CardFace", "CARD FACE", samples);
  SpriteList swatches;
  for (const Color& c : BackgroundColours()) swatches.push_back(Swatch(c));
  BuildChooser<BackGroundController>(canvas, "BackGround", "BACKGROUND", swatches);
}

// Builds one page with all its level buttons and records them in the page's MapBoxController. The
// texts "MAP 1" and "1" are the same on every page and button built here, so the real numbers have
// to be set later.
MapBoxController& BuildPage(engine::RectTransform& root, const char* name, int levels) {
  engine::RectTransform& page = engine::CreateUiObject(name, root);
  ui::Place(page, {0.5f, 0.5f}, {0, 0}, {540, 960});
  MapBoxController& box = page.gameObject().AddComponent<MapBoxController>();
  box.Level = RefTo(Text(page, "MapName", "MAP 1", 32, {0.5f, 1}, {0, -150}, {300, 50}));
  for (int i = 0; i < levels; ++i) {
    // Four to a row, filled left to right and then down: i = 5 is column 1, row 1, so x = -180 +
    // 120 = -60 and y = 236 - 106 = 130.
    const float x = -180.0f + 120.0f * static_cast<float>(i % 4), y = 236.0f - 106.0f * static_cast<float>(i / 4);
    engine::Image& picture = ui::Panel(page, "Level", kLevel);
    ui::Place(picture.rectTransform(), {0.5f, 0.5f}, {x, y}, {100, 98});
    engine::Button& press = picture.gameObject().AddComponent<engine::Button>();
    press.SetTargetGraphic(&picture);
    LevelController& level = picture.gameObject().AddComponent<LevelController>();
    level.LevelText = RefTo(Text(picture.rectTransform(), "Number", "1", 34, {0.5f, 0.5f}, {0, 12}, {100, 50}));
    // Stars start with alpha 0, so none shows until its colour is changed. They are listed from
    // left to right, at x -28, 0 and 28.
    for (int s = 0; s < 3; ++s) {
      engine::Image& star = ui::Panel(picture.rectTransform(), "Star", Color(1, 1, 1, 0));
      star.SetSprite(card_art::Star());
      star.SetRaycastTarget(false);
      ui::Place(star.rectTransform(), {0.5f, 0}, {-28.0f + 28.0f * static_cast<float>(s), 22}, {26, 26});
      level.StarList.push_back(RefTo(star));
    }
    // The veil fills the whole button and carries the LOCKED text as its child, so handling the
    // one Block image covers both. It takes no presses, so a press on a locked level still reaches
    // the button and OnThisLevelClick.
    engine::Image& veil = ui::Panel(picture.rectTransform(), "Block", Color(0.54f, 0.54f, 0.54f, 1));
    ui::Stretch(veil.rectTransform());
    veil.SetRaycastTarget(false);
    Text(veil.rectTransform(), "Lock", "LOCKED", 16, {0.5f, 0}, {0, 16}, {100, 24}).SetColor(Color(0.2f, 0.2f, 0.2f, 1));
    level.Block = RefTo(veil);
    press.onClick.AddListener(ui::Call(level, &LevelController::OnThisLevelClick));
    // The list holds plain pointers in level order; the buttons' game objects own the controllers,
    // so the list must not be used after the page is destroyed.
    box.CurrentLevelList.push_back(&level);
  }
  return box;
}

void BuildMaps(engine::RectTransform& canvas, int mapNumber, int levelPerMap) {
  engine::CanvasGroup& panel = MakePanel(canvas, "Map", kScreen);
  engine::RectTransform& root = Rect(panel);
  MapController& maps = panel.gameObject().AddComponent<MapController>();
  maps.Map = RefTo(panel);
  // The page not on screen waits 800 units to the side; a screen wider than
  // the panel would show it, and let its buttons be pressed, beside the panel.
  root.gameObject().AddComponent<engine::RectMask2D>();
  Text(root, "Title", "ARCADE", 44, {0.5f, 1}, {0, -80}, {500, 60});
  // Two pages are built whatever the number of maps, so a page is a reusable slot and not a map of
  // its own.
  maps.MapBox1 = RefTo(BuildPage(root, "MapBox1", levelPerMap));
  maps.MapBox2 = RefTo(BuildPage(root, "MapBox2", levelPerMap));
  // Covers the page slots' sides, so only the page on screen shows while one slides.
  Button(root, "Previous", "<", {0.5f, 1}, {-200, -150}, {70, 56}, [ref = RefTo(maps)] {
    // The lower end is kept here: while currentLevel is 1, the press is dropped before it reaches
    // the controller.
    if (MapController* m = ref.get(); m && m->currentLevel > 1) m->OnChangeMapClick(false);
  });
  Button(root, "Next", ">", {0.5f, 1}, {200, -150}, {70, 56}, [ref = RefTo(maps)] {
    if (MapController* m = ref.get()) m->OnChangeMapClick(true);
  });
  for (int m = 0; m < mapNumber; ++m) {
    engine::Image& dot = ui::Panel(root, "MiniMapOff", Color(1, 1, 1, 0.3f));
    // Centres the row of dots, 28 units apart: with 5 maps they run from -56 to 56, and a single
    // map gets its dot at 0.
    const float x = -14.0f * static_cast<float>(mapNumber - 1) + 28.0f * static_cast<float>(m);
    ui::Place(dot.rectTransform(), {0.5f, 0}, {x, kBannerHeight + 112}, {16, 16});
    dot.SetRaycastTarget(false);
    engine::Image& on = ui::Panel(dot.rectTransform(), "MiniMap", Color(1, 0.85f, 0.2f, 1));
    ui::Stretch(on.rectTransform());
    on.SetRaycastTarget(false);
    // Only the bright inner image is handed over, one for each map in order. The dim dot behind it
    // stays, so hiding the bright one still leaves the map's place marked.
    maps.MiniMap.push_back(RefTo(on.gameObject()));
  }
  Button(root, "Back", "Back", {0.5f, 0}, {0, kBannerHeight + 50}, {220, 70}, ui::Call(maps, &MapController::OnBackClick));
}

}  // namespace

// The calls fix the order of the panels under the canvas: maps, settings followed by its three
// choosers, home, and loading last. Keep that in mind when adding a panel, as siblings may cover
// one another.
void BuildMenus(engine::RectTransform& canvas, engine::Camera& tableCamera, const SpriteList& faces, const SpriteList& backs) {
  BuildMaps(canvas, SoluteSceneManager::kMapNumber, SoluteSceneManager::kLevelPerMap);
  BuildSettings(canvas, tableCamera, faces, backs);
  BuildHome(canvas);
  BuildLoading(canvas);
}

}  // namespace cards_scene::detail
