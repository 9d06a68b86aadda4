// The developer and marketing options panel: a pop-up over the race screens
// that F2 opens and closes, with a switch or button for each of the panel's
// operations. The options component lives on the pop-up, so its switches
// take effect from the first time the panel opens.
#include <functional>
#include <memory>
#include <string>

#include "content/scenes/race/screens_parts.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "race/camera_follower.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/settings_manager.h"

namespace race::screens {

using shell::ui::Label;
using shell::ui::Place;

namespace {

const Color kOn(0.2f, 0.6f, 0.35f, 1);
const Color kOff(0.3f, 0.33f, 0.42f, 1);

// Opens and closes the options pop-up with its key.
class OptionsPanelKey final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  void Update() override {
    // Flips the panel's own active flag, so the key stays in step when the close button has hidden
    // the panel. A panel that no longer exists is skipped.
    if (!engine::Input::GetKeyDown(kOptionsPanelKey)) return;
    if (engine::GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
  }
};

// A switch: a button that shows "Label: ON" or "Label: OFF" and hands the new state to `apply`.
void Switch(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at,
            std::function<bool()> current, std::function<void(bool)> apply) {
  // Made without a handler, because the handler needs the text and image that exist once the
  // button does.
  engine::Button& button = shell::ui::MakeButton(parent, name, label, kOff, nullptr);
  Place(Rect(button), {0.5f, 1}, at, {225, 44});
  engine::Text* text = button.gameObject().GetComponentInChildren<engine::Text>(true);
  text->SetFontSize(17);
  // Captures copies and references that can be tested, since the click listener outlives this
  // function. The state is read through `current` at each call and not remembered here.
  auto show = [text = engine::Ref<engine::Text>(text), image = engine::Ref<engine::Image>(button.gameObject().GetComponent<engine::Image>()),
               label, current] {
    const bool on = current();
    if (text) text->SetText(label + (on ? ": ON" : ": OFF"));
    if (image) image->SetColor(on ? kOn : kOff);
  };
  show();
  button.onClick.AddListener([show, current, apply] {
    // The label is redrawn from `current` after the change, so if `apply` leaves the state as it
    // was, the switch shows that and not the state asked for.
    apply(!current());
    show();
  });
}

engine::Button& Action(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at,
                       float width, std::function<void()> onClick) {
  engine::Button& button = shell::ui::MakeButton(parent, name, label, kBlue, std::move(onClick));
  Place(Rect(button), {0.5f, 1}, at, {width, 46});
  button.gameObject().GetComponentInChildren<engine::Text>(true)->SetFontSize(18);
  return button;
}

// Starts empty; the caller stores the returned label with the options component or writes to it.
engine::Text& Line(RectTransform& parent, const std::string& name, Vector2 at, float width) {
  engine::Text& text = Label(parent, name, "", 20, Color(0.9f, 0.92f, 1, 1));
  Place(text.rectTransform(), {0.5f, 1}, at, {width, 40});
  return text;
}

}  // namespace

void BuildOptionsPanel(RectTransform& canvas) {
  // Below the promotion slot's square and above the banner strip.
  const shell::ui::Popup popup = shell::ui::MakePopup(canvas, "OptionsPanel", {500, 640}, Color(0, 0, 0, 0.75f), "Card", kPanel);
  RectTransform& card = popup.card.rectTransform();
  // Moves the card to the middle of the free area. With 105 taken at the bottom and 190 at the
  // top, that middle is (105 - 190) / 2 = -42.5, a little below the canvas centre.
  card.SetAnchoredPosition({0, (kBannerHeight - kTopRightSlotDepth) / 2});
  engine::GameObject& panel = popup.cover.gameObject();
  // Inactive until first opened: the options take hold when the panel is first shown.
  panel.SetActive(false);
  // Added after the panel is made inactive, so that its start-up waits for the first opening;
  // swapping the two steps would run it while the scene is being built.
  SettingsManager& options = panel.AddComponent<SettingsManager>();

  engine::Text& title = Label(card, "Title", "Developer options", 26, kAccent);
  Place(title.rectTransform(), {0.5f, 1}, {0, -30}, {460, 40});

  const engine::Ref<SettingsManager> o(&options);
  // Turns a pointer to one of the component's bool fields into a function that reads the field
  // afresh, and gives false once the component is gone.
  auto flag = [o](bool SettingsManager::*field) { return [o, field] { return o && (*o).*field; }; };
  // The manager is looked up at each call, so the elimination switch reads as off while there is
  // none.
  auto manager = [] { return RunS2GameManager::Instance(); };
  struct Entry {
    const char* name;
    const char* label;
    std::function<bool()> current;
    std::function<void(bool)> apply;
  };
  // Most switches read a field of the options, but two derive their state: "Elimination" is on in
  // the battleRoyale mode, and "Old theme" is on when NewTheme is false.
  const Entry entries[] = {
      {"CustomMap", "Custom map", flag(&SettingsManager::useCustomMap),
       [o](bool on) { if (o) o->ChangeCustomMapStatus(on); }},
      {"MarketingMaps", "Marketing maps", flag(&SettingsManager::useMarketingMaps),
       [o](bool on) { if (o) o->ChangeCustomMarketingMapStatus(on); }},
      {"CustomTheme", "Custom theme", flag(&SettingsManager::useCustomTheme),
       [o](bool on) { if (o) o->ChangeCustomThemeStatus(on); }},
      {"CustomBG", "Custom background", flag(&SettingsManager::useCustomBG),
       [o](bool on) { if (o) o->ChangeCustomBGStatus(on); }},
      {"Props", "Props", flag(&SettingsManager::useProps), [o](bool on) { if (o) o->ChangeUsePropsStatus(on); }},
      {"EliminatePlayer", "Eliminated runner", flag(&SettingsManager::showEliminatePlayer),
       [o](bool on) { if (o) o->ChangeEliminatePlayerStatus(on); }},
      {"Shadow", "Shadow", flag(&SettingsManager::showShadow), [o](bool on) { if (o) o->ChangeShadowStatus(on); }},
      {"Indicator", "Indicator", flag(&SettingsManager::showIndicator),
       [o](bool on) { if (o) o->ChangeIndicatorStatus(on); }},
      {"GameMode", "Elimination",
       [manager] { return manager() && manager()->gameMode == GameMode::battleRoyale; },
       [o](bool on) { if (o) o->ChangeGameMode(on); }},
      {"OldTheme", "Old theme", [] { return !RunS2RemoteSettings::NewTheme; },
       [o](bool on) { if (o) o->ChangeOldTheme(on); }},
      {"OnePlayer", "One runner", flag(&SettingsManager::isOnePlayer),
       [o](bool on) { if (o) o->OnePlayerToggle(on); }},
  };
  options.aiLevelText = &Line(card, "AILevelText", {0, -68}, 440);
  float y = -112;
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    // Two columns: buttons 225 wide, centred 117.5 to either side, leave 10 between them.
    const float x = i % 2 == 0 ? -117.5f : 117.5f;
    Switch(card, e.name, e.label, {x, y}, e.current, e.apply);
    // The row moves down after its right-hand switch. With eleven entries the last stands alone on
    // the left at -112 - 5 * 50 = -362, and the 55 after the loop steps past it to -417. An even
    // number of entries would have moved down already and leave a wider gap there.
    if (i % 2 == 1) y -= 50;
  }
  y -= 55;

  // The camera's distance, a step at a time.
  auto distance = std::make_shared<float>(RunS2RemoteSettings::CameraDistance);
  options.distanceText = &Line(card, "DistanceText", {0, y}, 240);
  // The cast drops the fraction, so 12.5 would show as 12.
  options.distanceText->SetText("Camera distance: " + std::to_string(static_cast<int>(*distance)));
  // Both camera buttons share one stored distance, kept alive by their handlers, so a step starts
  // from where the last one ended. It is held between 5 and 60: at 5 a further press keeps 5 and
  // still passes it on.
  Action(card, "CloserCamera", "-", {-185, y}, 70, [o, distance] {
    *distance = std::max(5.0f, *distance - 1);
    if (o) o->ChangeCameraDistance(*distance);
  });
  Action(card, "FartherCamera", "+", {185, y}, 70, [o, distance] {
    *distance = std::min(60.0f, *distance + 1);
    if (o) o->ChangeCameraDistance(*distance);
  });
  y -= 50;
  Action(card, "ChangeTheme", "Next theme", {-117.5f, y}, 225, [o] { if (o) o->ChangeTheme(); });
  Action(card, "ChangeBG", "Next background", {117.5f, y}, 225, [o] { if (o) o->ChangeBG(); });
  y -= 50;
  // By now y is -517. The close button stands 45 above the card's lower edge, at -595, so another
  // row of this height would run into it.
  options.marketingMapText = &Line(card, "MarketingMapText", {0, y}, 240);
  Action(card, "PrevMarketingMap", "<", {-185, y}, 70, [o] { if (o) o->GoToPrevMarketingMap(); });
  Action(card, "NextMarketingMap", ">", {185, y}, 70, [o] { if (o) o->GoToNextMarketingMap(); });

  engine::Button& close = TextButton(card, "Close", "close", kGo);
  Place(Rect(close), {0.5f, 0}, {0, 45}, {200, 56});
  // Closing hides the panel without destroying it, so the options keep their state for the next
  // opening.
  close.onClick.AddListener([p = engine::Ref<engine::GameObject>(&panel)] {
    if (engine::GameObject* g = p.get()) g->SetActive(false);
  });

  // The key listener sits on the canvas and not on the panel, because an inactive object gets no
  // updates and the panel could then not be opened by its key.
  OptionsPanelKey& key = canvas.gameObject().AddComponent<OptionsPanelKey>();
  key.panel = &panel;
}

}  // namespace race::screens
