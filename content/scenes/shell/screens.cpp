/*
 * Builds the shell's own screens: logo, start-up loading, hub and return loading, plus the
 * placeholder for entries without a game. Each builder starts from Screen, which makes a canvas
 * with a background, then adds widgets and the component that runs the screen. The hub takes its
 * buttons from LaunchTable, and the placeholder reads the same table to name the entry that was
 * launched. RegisterShellScreens passes the four fixed screens to the scene manager, which calls
 * the builders later.
 */
#include <string>

#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/shell/ui_kit.h"
#include "engine/object/game_object.h"
#include "shell/ads_all.h"
#include "shell/inter_my_ads.h"
#include "shell/launch_table.h"
#include "shell/main_all.h"
#include "shell/my_rate.h"
#include "shell/start_screens.h"

namespace shell {
namespace {

using engine::Color;

const Color kBackground(0.09f, 0.11f, 0.17f, 1);
const Color kEntry(0.2f, 0.45f, 0.8f, 1);
const Color kSmall(0.3f, 0.32f, 0.4f, 1);

// Returns the canvas rather than the root object. The background is its first child, so what a
// builder adds afterwards lies over it.
engine::RectTransform& Screen(const std::string& name) {
  engine::GameObject& root = engine::GameObject::Create(name);
  ui::MakeCanvas(root, 0);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();
  ui::Stretch(ui::Panel(canvas, "Background", kBackground).rectTransform());
  return canvas;
}

void BuildLogo() {
  engine::RectTransform& canvas = Screen("Logo");
  ui::Label(canvas, "Title", "GAME COLLECTION", 44);
  canvas.gameObject().AddComponent<Logo>();
}

void BuildStartupLoading() {
  // The services outlive scene changes, so they are built only when no AdsAll exists yet; coming
  // back to this screen must not add a second set.
  if (!AdsAll::Instance()) BuildAppServices();
  engine::RectTransform& canvas = Screen("Looogo");
  engine::Text& title = ui::Label(canvas, "Title", "GAME COLLECTION", 44);
  ui::Place(title.rectTransform(), {0.5f, 0.5f}, {0, 120}, {500, 80});
  engine::Image& bar = ui::ProgressBar(canvas, "Progress");
  // ProgressBar returns the fill image, not its frame, so it is the parent that gets placed.
  ui::Place(*bar.gameObject().Parent()->GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0, -60}, {420, 28});
  Looogo& loading = canvas.gameObject().AddComponent<Looogo>();
  loading._scroll = &bar;
}

void BuildHub() {
  engine::RectTransform& canvas = Screen("MainMenuGame");
  engine::Text& title = ui::Label(canvas, "Title", "GAME COLLECTION", 40);
  ui::Place(title.rectTransform(), {0.5f, 1}, {0, -50}, {500, 60});

  // Must stay in the order of LaunchTable: button i takes its name and label from the table but
  // its action from here. With a larger kGameCount the missing entries would be null pointers.
  void (MainAll::*launches[kGameCount])() = {
      &MainAll::PlayFrindle,   &MainAll::PlayHoplex,    &MainAll::PlayBallMaze,   &MainAll::PlayBallMorvid,
      &MainAll::PlayPembrel,   &MainAll::PlayPlintrBallp, &MainAll::PlaySnake,    &MainAll::PlayBootle,
      &MainAll::PlaySTACK,     &MainAll::PlaySTQuell,   &MainAll::PlaySTZavomi,   &MainAll::PlaySolvane3d,
      &MainAll::PlaySolite,    &MainAll::PlayRunInHouse,
  };
  for (int i = 0; i < kGameCount; ++i) {
    const LaunchEntry& entry = LaunchTable()[static_cast<size_t>(i)];
    // Cuts four characters, so "PlaySnake" becomes "Snake". An operation shorter than that would
    // throw.
    const std::string label(entry.operation.substr(4));  // without "Play"
    engine::Button& button = ui::MakeButton(canvas, std::string(entry.operation), label, kEntry, nullptr);
    MainAll& main = button.gameObject().AddComponent<MainAll>();
    button.onClick.AddListener(ui::Call(main, launches[i]));
    // Fills two columns row by row. Entry 5 gets column 1 and row 2, so x is 130 and y is -190 -
    // 152 = -342. Rows are 76 apart and buttons 66 high, which leaves a gap of 10.
    const int column = i % 2, row = i / 2;
    ui::Place(*button.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 1},
              {column == 0 ? -130.0f : 130.0f, -190.0f - 76.0f * static_cast<float>(row)}, {240, 66});
  }

  struct Small {
    const char* name;
    const char* label;
  };
  // The order matters: the vibration test and the switch below go by index.
  const Small small[] = {{"Rating", "Rate"}, {"Vibration", "Vibrate"}, {"MoreGame", "More"}, {"RemoveAds", "No Ads"}};
  for (int i = 0; i < 4; ++i) {
    // The vibration switch is tinted white (on) or gray (off), so its label is dark; a hub
    // built again after a game shows the switch as it was left.
    const bool vibration = i == 1;
    const Color switchTint = MainAll::_isVibrate ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1);
    // No handler yet, because some of the actions need a component that is first added to this
    // button's object.
    engine::Button& button =
        ui::MakeButton(canvas, small[i].name, small[i].label, vibration ? switchTint : kSmall, nullptr);
    if (vibration) button.gameObject().GetComponentInChildren<engine::Text>(true)->SetColor(kBackground);
    // Along the top: the bottom of the hub is the promotion slot's and the banner's.
    ui::Place(*button.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 1},
              {-195.0f + 130.0f * static_cast<float>(i), -112}, {120, 48});
    // VibrationOnOFF is bound to the instance on its own button.
    MainAll& main = button.gameObject().AddComponent<MainAll>();
    switch (i) {
      case 0:
        button.onClick.AddListener([] { MainAll::Rating(); });
        break;
      case 1:
        button.onClick.AddListener(ui::Call(main, &MainAll::VibrationOnOFF));
        break;
      case 2: {
        MoreGame& more = button.gameObject().AddComponent<MoreGame>();
        button.onClick.AddListener(ui::Call(more, &MoreGame::RemoveAds));
        break;
      }
      default:
        button.onClick.AddListener([] {
          // The panel belongs to the services, which may not exist, so a missing one makes the tap
          // do nothing.
          if (RemoveAdsByInstallGame* panel = RemoveAdsByInstallGame::current()) panel->Show();
        });
        break;
    }
  }
  canvas.gameObject().AddComponent<ApplicationQuitOnBackButton>();
}

void BuildReturnLoading() {
  engine::RectTransform& canvas = Screen("LoadingBackMM");
  LoadingBackMM& back = canvas.gameObject().AddComponent<LoadingBackMM>();
  // The whole screen is the tap that continues.
  engine::Button& tap = ui::MakeButton(canvas, "TapToContinue", "", Color(0, 0, 0, 0), ui::Call(back, &LoadingBackMM::Close));
  ui::Stretch(*tap.gameObject().GetComponent<engine::RectTransform>());
  engine::Text& label = ui::Label(canvas, "Loading", "LOADING...", 36);
  ui::Place(label.rectTransform(), {0.5f, 0.5f}, {0, 60}, {500, 60});
  engine::Slider& slider = ui::ProgressSlider(canvas, "Slider");
  ui::Place(*slider.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0, -20}, {420, 28});
  engine::Button& rate = ui::MakeButton(canvas, "Rate", "Rate us", kSmall, ui::Call(back, &LoadingBackMM::Rate));
  ui::Place(*rate.gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0}, {0, 220}, {200, 60});
  back._loading = &label;
  back._slide = &slider;
}

}  // namespace

// Shows the scene's name, or the launched entry's label when the last launch belongs to this
// scene.
void BuildPlaceholderScene(std::string_view sceneName) {
  engine::RectTransform& canvas = Screen(std::string(sceneName));
  // Entries 0 and 9 share a scene: name the entry that was launched.
  std::string title(sceneName);
  // The index can be out of range or left from another launch, so it counts only when its table
  // entry names this very scene. Otherwise the title stays the scene name.
  const int index = MainAll::_indexGame;
  if (index >= 0 && index < kGameCount && LaunchTable()[static_cast<size_t>(index)].scene == sceneName)
    title = std::string(LaunchTable()[static_cast<size_t>(index)].operation.substr(4));
  // Above the middle: the middle-right promotion slot of entries 1 and 4 sits
  // at the right edge's middle, the top-right one of entries 3, 7 and 8 above.
  engine::Text& label = ui::Label(canvas, "EntryName", title, 44);
  ui::Place(label.rectTransform(), {0.5f, 0.5f}, {0, 200}, {500, 80});
  engine::Text& scene = ui::Label(canvas, "SceneName", "scene \"" + std::string(sceneName) + "\"", 20);
  ui::Place(scene.rectTransform(), {0.5f, 0.5f}, {0, 140}, {500, 40});
  engine::Button& back = ui::MakeButton(canvas, "Back", "Back", kSmall, nullptr);
  // BackMM needs an instance, so the button carries its own MainAll.
  MainAll& main = back.gameObject().AddComponent<MainAll>();
  back.onClick.AddListener(ui::Call(main, &MainAll::BackMM));
  ui::Place(*back.gameObject().GetComponent<engine::RectTransform>(), {0, 1}, {90, -60}, {140, 64});
}

namespace detail {
// The order of these calls gives the build order, with "Logo" first and "Looogo" second.
void RegisterShellScreens() {
  engine::SceneManager::RegisterScene("Logo", BuildLogo);
  engine::SceneManager::RegisterScene("Looogo", BuildStartupLoading);
  engine::SceneManager::RegisterScene("MainMenuGame", BuildHub);
  engine::SceneManager::RegisterScene("LoadingBackMM", BuildReturnLoading);
}
}  // namespace detail

}  // namespace shell
