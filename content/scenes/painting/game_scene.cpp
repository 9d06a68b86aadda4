#include <memory>
#include <string>

#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/painting/templates.h"
#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/shell/ui_kit.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "core/audio/generated_sounds.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "painting/board/grid_builder.h"
#include "painting/board/grid_manager.h"
#include "painting/board/plintr_grid.h"
#include "painting/effects/victory_effects.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/flow/world_manager.h"
#include "painting/gems/gems.h"
#include "painting/gems/points.h"
#include "painting/gems/slide_combo.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "painting/play/grid_camera.h"
#include "painting/play/piece_views.h"
#include "core/components/ui_components.h"
#include "painting/screens/level_screens.h"
#include "painting/screens/popups.h"
#include "painting/screens/victory_screens.h"
#include "painting/themes/theme_materials.h"
#include "shell/ads_all.h"
#include "shell/main_all.h"

namespace painting {
namespace {

using engine::Color;
using engine::GameObject;
namespace ui = shell::ui;

const Color kText(0.18f, 0.23f, 0.32f, 1);
const Color kButton(0.18f, 0.23f, 0.32f, 1);
const Color kAccent(0.95f, 0.33f, 0.48f, 1);
// Dark enough to read on every theme's light background.
const Color kPraise(0.72f, 0.1f, 0.36f, 1);

// The camera clears to the level scheme's background once the materials stand.
class SchemeBackground : public engine::Component {
 public:
  void Start() override {
    if (!ThemeMaterials::HasInstance()) return;
    ThemeMaterials::GetInstance()->initEvent.AddListener([self = engine::Ref<SchemeBackground>(this)] {
      SchemeBackground* s = self.get();
      if (!s || !ThemeMaterials::HasInstance()) return;
      const LevelColorScheme* scheme = ThemeMaterials::GetInstance()->colorScheme;
      if (auto* camera = s->GetComponent<engine::Camera>(); camera && scheme) camera->SetBackgroundColor(scheme->backgroundColor);
    });
  }
};

engine::RectTransform& RectOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::RectTransform>(); }

// A switch's label says its state ("Sound: ON").
class ToggleLabel : public engine::Component {
 public:
  engine::Ref<UToggleButton> toggle;
  engine::Ref<engine::Text> text;
  std::string name;
  void Start() override {
    if (!toggle) return;
    toggle->onValueChangedEvent.AddListener([self = engine::Ref<ToggleLabel>(this)](bool) {
      if (ToggleLabel* l = self.get()) l->Show();
    });
    Show();
  }
  void Show() {
    if (text && toggle) text->SetText(name + (toggle->IsOn() ? ": ON" : ": OFF"));
  }
};


// The themes of the data manager that will serve this scene: the kept one, or the one built now.
std::vector<std::shared_ptr<ThemeData>> sceneThemes;

void BuildKeptObjects() {
  // Kept across the level reloads; a second copy from a reload destroys itself.
  GameObject& config = GameObject::Create("_GameConfig");
  // The block tiles' looks: light wall caps, backgrounds under painted floor and the border strip.
  config.AddComponent<GameConfig>().BlockTilesEnabled = true;
  GameObject& data = GameObject::Create("_DataManager");
  DataManager& manager = data.AddComponent<DataManager>();
  if (DataManager::HasInstance()) {
    sceneThemes = DataManager::GetInstance()->themes;
    return;
  }
  manager.firstLevels = FirstLevelMaps();
  manager.loopLevels = LoopLevelMaps();
  manager.themes = LoadThemes();
  if (!manager.themes.empty()) {
    manager.originalThemeData = manager.themes.front();
    manager.newDefaultThemeData = manager.themes.front();
  }
  sceneThemes = manager.themes;
}

void BuildWorld() {
  GameObject& light = GameObject::Create("Directional Light");
  engine::Light& sun = light.AddComponent<engine::Light>();
  sun.SetType(engine::LightType::Directional);
  sun.SetIntensity(0.9f);
  light.transform().SetEulerAngles({55, -30, 0});
  engine::RenderSettings::SetAmbientLight(Color(0.55f, 0.57f, 0.62f, 1));

  GameObject& gridObject = GameObject::Create("Grid");
  PlintrGrid& grid = gridObject.AddComponent<PlintrGrid>();
  GridHelper& helper = gridObject.AddComponent<GridHelper>();
  helper.grid = &grid;
  grid.root = &GameObject::Create("Root", gridObject.transform()).transform();
  grid.southBorderTemplateLight = templates::SouthBorderStrip();

  GameObject& worldObject = GameObject::Create("WorldManager");
  worldObject.AddComponent<WorldManager>();

  GameObject& builderObject = GameObject::Create("GridBuilder");
  GridBuilder& builder = builderObject.AddComponent<GridBuilder>();
  builder.grid = &grid;
  builderObject.AddComponent<GridManager>().gridBuilder = &builder;

  GameObject& gems = GameObject::Create("GemSpawner");
  gems.AddComponent<GemSpawner>().gemTemplate = templates::Gem();
  GameObject& points = GameObject::Create("GamePoints");
  points.AddComponent<GamePointsManager>();
  points.AddComponent<ComboManager>().comboArrowClip = UniAudio::GeneratedSounds::Pop();
  points.AddComponent<SlideCombo>();

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetFieldOfView(35);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Color(0.91f, 0.93f, 0.96f, 1));
  cameraObject.transform().SetEulerAngles({62, 0, 0});
  GridCameraController& framing = cameraObject.AddComponent<GridCameraController>();
  // The board sits in the band between the top bar and the skip button.
  framing.lookAt = {0, 0, -1.5f};
  cameraObject.AddComponent<SchemeBackground>();
}

engine::Button& Button(engine::RectTransform& parent, const std::string& name, const std::string& label,
                       const Color& color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  engine::Button& button = ui::MakeButton(parent, name, label, color, nullptr);
  ui::Place(RectOf(button), anchor, position, size);
  return button;
}

engine::Button& Button(engine::RectTransform& parent, const std::string& name, const std::string& label,
                       const Color& color, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

// A dimmed full-screen pop-up with a card; returns the card.
engine::RectTransform& PopupCard(engine::RectTransform& canvas, const std::string& name, const std::string& title,
                                 UAnimatedPopup& popup, engine::Vector2 size) {
  // The shell's modal pop-up: its cover takes the clicks, and the board hears no keys or swipes while it is open.
  auto [dim, card] = ui::MakePopup(canvas, name, size, Color(0.05f, 0.06f, 0.1f, 0.6f), "Card", Color(0.97f, 0.97f, 0.99f, 1));
  engine::Text& heading = ui::Label(card.rectTransform(), "Title", title, 34, kText);
  ui::Place(heading.rectTransform(), {0.5f, 1}, {0, -45}, {size.x - 40, 50});
  engine::Button& close = Button(card.rectTransform(), "Close", "Close", kButton, {0.5f, 0}, {0, 50}, {200, 60});
  popup.closePopupButton = {&close};
  popup.panel = &dim.gameObject();
  dim.gameObject().SetActive(false);
  return card.rectTransform();
}

void BuildSettings(engine::RectTransform& canvas) {
  engine::Button& open = Button(canvas, "Settings", "Settings", kButton, {1, 1}, {-80, -56}, {130, 60});
  GameObject& holder = engine::CreateUiObject("SettingsScreens", canvas).gameObject();
  USettings& settings = holder.AddComponent<USettings>();
  settings.settingsButton = &open;

  UAnimatedPopup& settingsPopup = holder.AddComponent<UAnimatedPopup>();
  engine::RectTransform& card = PopupCard(canvas, "SettingsPopup", "Settings", settingsPopup, {440, 520});
  settings.settingsPopup = &settingsPopup;
  const char* names[] = {"Sound", "Vibration", "Dark mode"};
  engine::Ref<UToggleButton>* slots[] = {&settings.sfxButton, &settings.vibroButton, &settings.darkModeButton};
  for (int i = 0; i < 3; ++i) {
    engine::Button& b = Button(card, std::string("Toggle ") + names[i], names[i], kButton, {0.5f, 1},
                               {0, -130.0f - 80.0f * static_cast<float>(i)}, {320, 64});
    b.gameObject().AddComponent<UHapticOnClick>();
    UToggleButton& toggle = b.gameObject().AddComponent<UToggleButton>();
    toggle.button = &b;
    *slots[i] = &toggle;
    ToggleLabel& label = b.gameObject().AddComponent<ToggleLabel>();
    label.toggle = &toggle;
    label.text = b.gameObject().GetComponentInChildren<engine::Text>(true);
    label.name = names[i];
  }
  engine::Button& themes = Button(card, "Themes", "Themes", kAccent, {0.5f, 1}, {0, -370}, {320, 64});
  settings.themesButton = &themes;
  engine::Image& marker = ui::Panel(themes.gameObject().GetComponent<engine::Image>()->rectTransform(), "AttentionMarker",
                                    Color(1, 0.85f, 0.2f, 1));
  ui::Place(marker.rectTransform(), {1, 1}, {-6, -6}, {18, 18});
  marker.SetRaycastTarget(false);
  settings.themesAttentionMarker = &marker.gameObject();

  UThemesScreen& themesPopup = holder.AddComponent<UThemesScreen>();
  settings.themesPopup = &themesPopup;
  const std::vector<std::shared_ptr<ThemeData>> all = sceneThemes;
  engine::RectTransform& themesCard =
      PopupCard(canvas, "ThemesPopup", "Themes", themesPopup, {440, 200 + 80 * static_cast<float>(std::max<size_t>(1, all.size()))});
  for (size_t i = 0; i < all.size(); ++i) {
    std::string label = all[i]->id;
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    engine::Button& b = Button(themesCard, "Theme " + all[i]->id, label, kButton, {0.5f, 1}, {0, -120.0f - 80.0f * static_cast<float>(i)},
                               {320, 64});
    USelectThemeButton& select = b.gameObject().AddComponent<USelectThemeButton>();
    select.targetTheme = all[i];
    select.mainImage = b.gameObject().GetComponent<engine::Image>();
    GameObject& mark = engine::CreateUiObject("Selected", *b.gameObject().GetComponent<engine::RectTransform>()).gameObject();
    select.selectedImage = &mark;
    themesPopup.selectThemeButtons.push_back(&select);
  }
}

// A floating "+N" that rises from the points counter and fades.
class RiseAndFade : public engine::Component {
 public:
  void Start() override {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    engine::Ref<engine::Text> label = text;
    const Color from = text->color();
    engine::Tween::LocalMove(transform(), transform().localPosition() + engine::Vector3(0, -70, 0), 0.9f)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(this);
    engine::Tween::Float(1, 0, 0.9f, [label, from](float a) {
      if (label) label->SetColor(Color(from.r, from.g, from.b, a));
    })
        .SetEase(engine::Ease::InQuad)
        .SetTarget(this);
  }
};

engine::PrefabPtr FloatingPoints(const char* name, const Color& color) {
  return engine::MakePrefab(name, [color](GameObject& root) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({160, 40});
    engine::Text& text = root.AddComponent<engine::Text>();
    text.SetFontSize(28);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    root.AddComponent<RiseAndFade>();
  });
}

// The praise pops up, stays a moment and shrinks away.
std::shared_ptr<const engine::AnimatorController> PraiseAnimator() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto clip = std::make_shared<engine::AnimationClip>("Perfect", 1.4f);
    const engine::AnimationCurve scale{{0, 0}, {0.15f, 1.2f}, {0.3f, 1}, {1.1f, 1}, {1.4f, 0}};
    clip->SetCurve("", "Transform", "localScale.x", scale);
    clip->SetCurve("", "Transform", "localScale.y", scale);
    auto c = std::make_shared<engine::AnimatorController>("Praise");
    c->AddState("Idle");
    c->AddState("Perfect", clip);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

// The points counter under the level label, its floating texts, the praise
// for a run of painting slides and the flash that goes with it.
void BuildPointsAndPraise(engine::RectTransform& canvas) {
  engine::Text& points = ui::Label(canvas, "Points", "0", 30, kText);
  ui::Place(points.rectTransform(), {0.5f, 1}, {0, -112}, {200, 40});
  points.gameObject().AddComponent<UColorizer>()._graphic = &points;
  UGamePoints& counter = points.gameObject().AddComponent<UGamePoints>();
  counter.targetText = &points;
  counter.pointsSpawnAnchor = &points.transform();
  counter.simpleAnimatedTextTemplate = FloatingPoints("SimplePoints", kText);
  counter.comboAnimatedTextTemplate = FloatingPoints("ComboPoints", kPraise);
  counter.feverAnimatedTextTemplate = FloatingPoints("FeverPoints", kPraise);

  engine::Text& praise = ui::Label(canvas, "Praise", "", 52, kPraise);
  ui::Place(praise.rectTransform(), {0.5f, 1}, {0, -200}, {500, 70});
  praise.transform().SetLocalScale({0, 0, 1});
  engine::Animator& animator = praise.gameObject().AddComponent<engine::Animator>(PraiseAnimator());
  animator.SetEnabled(false);
  UPerfect& perfect = praise.gameObject().AddComponent<UPerfect>();
  perfect._animator = &animator;
  perfect.messageText = &praise;
  perfect.comboPerformedSound = UniAudio::GeneratedSounds::Chime();

  engine::Image& flash = ui::Panel(canvas, "Flash", Color(1, 1, 1, 1));
  ui::Stretch(flash.rectTransform());
  flash.SetRaycastTarget(false);
  engine::CanvasGroup& flashGroup = flash.gameObject().AddComponent<engine::CanvasGroup>();
  flashGroup.SetAlpha(0);
  flashGroup.SetBlocksRaycasts(false);
  // Over the board, under every control: right above the vignette.
  if (GameObject* vignette = GameObject::Find("Vignette"))
    flash.transform().SetSiblingIndex(vignette->transform().GetSiblingIndex() + 1);
  FlashCanvas& flashCanvas = flash.gameObject().AddComponent<FlashCanvas>();
  flashCanvas.alpha = &flashGroup;

  // Built with the scene, before any singleton has registered: found as an object.
  if (ComboManager* combo = engine::FindObjectOfType<ComboManager>())
    combo->arrowComboEvent.AddListener(
        [praiseRef = engine::Ref<UPerfect>(&perfect), flashRef = engine::Ref<FlashCanvas>(&flashCanvas)](int arrows) {
          if (UPerfect* p = praiseRef.get()) p->OnArrowEvent(arrows);
          if (FlashCanvas* f = flashRef.get(); f && arrows >= 3) f->OnFeverFire();
        });
}

void BuildScreens() {
  GameObject& root = GameObject::Create("GameUI");
  ui::MakeCanvas(root, 10);
  engine::RectTransform& canvas = *root.GetComponent<engine::RectTransform>();

  // The vignette sits under every control and fades in on a won level.
  engine::Image& vignette = ui::Panel(canvas, "Vignette", Color(0.05f, 0.06f, 0.1f, 1));
  ui::Stretch(vignette.rectTransform());
  vignette.SetRaycastTarget(false);
  engine::CanvasGroup& vignetteGroup = vignette.gameObject().AddComponent<engine::CanvasGroup>();
  vignetteGroup.SetAlpha(0);
  vignetteGroup.SetBlocksRaycasts(false);
  VignetteCanvas& vignetteFade = vignette.gameObject().AddComponent<VignetteCanvas>();
  vignetteFade.alpha = &vignetteGroup;

  engine::Button& back = Button(canvas, "Back", "Back", kButton, {0, 1}, {80, -56}, {130, 60});
  MainAll& main = back.gameObject().AddComponent<MainAll>();
  back.onClick.AddListener(ui::Call(main, &MainAll::BackMM));

  engine::Text& level = ui::Label(canvas, "CurrentLevel", "Level 1", 40, kText);
  // Narrow enough to stay clear of Back and Settings on a 540-unit-wide canvas.
  ui::Place(level.rectTransform(), {0.5f, 1}, {0, -56}, {240, 64});
  level.gameObject().AddComponent<UCurrentLevel>().scoreText = &level;
  level.gameObject().AddComponent<UColorizer>()._graphic = &level;

  // In-level: the skip button and the tutorial hint, both gone once the level ends.
  GameObject& inLevel = ui::Panel(canvas, "InLevel", Color(0, 0, 0, 0)).gameObject();
  ui::Stretch(*inLevel.GetComponent<engine::RectTransform>());
  inLevel.GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::RectTransform& inLevelRect = *inLevel.GetComponent<engine::RectTransform>();
  engine::Button& skip = Button(inLevelRect, "Skip", "Skip level", kAccent, {0.5f, 0}, {0, 150}, {240, 66});
  UGameScreen& gameScreen = inLevel.AddComponent<UGameScreen>();
  gameScreen.skipButton = &skip.gameObject();
  gameScreen.root = &inLevel;
  skip.onClick.AddListener(ui::Call(gameScreen, &UGameScreen::OnSkipButtonClick));
  skip.gameObject().AddComponent<UHapticOnClick>();

  engine::Text& hint = ui::Label(inLevelRect, "Tutorial", "Swipe or press the arrow keys:\npaint every tile", 26, kText);
  ui::Place(hint.rectTransform(), {0.5f, 0}, {0, 250}, {500, 90});
  inLevel.AddComponent<UTutorial>().tutorialRoot = &hint.gameObject();

  // The victory screen: its text, then the next-level button after the delays.
  engine::RectTransform& victoryRect = ui::Stretch(engine::CreateUiObject("Victory", canvas));
  GameObject& victoryObject = victoryRect.gameObject();
  UVictory& victory = victoryObject.AddComponent<UVictory>();
  engine::Text& victoryText = ui::Label(victoryRect, "VictoryText", "", 44, Color(1, 1, 1, 1));
  // Held under the top bar: middle-anchored it would dip into the board's band on a tall screen.
  ui::Place(victoryText.rectTransform(), {0.5f, 1}, {0, -180}, {520, 80});
  victory.text = &victoryText;
  // Dark on a light screen, light once the vignette has darkened it: readable on every theme.
  victoryText.gameObject().AddComponent<UColorizer>()._graphic = &victoryText;
  victory.panel = &victoryText.gameObject();
  victoryText.gameObject().SetActive(false);
  // Held to the bottom as the native ad above it is: on a tall screen a
  // middle-anchored button would slide up under the ad.
  engine::Button& next = Button(victoryRect, "NextLevel", "Next level", kAccent, {0.5f, 0}, {0, 180}, {280, 80});
  next.onClick.AddListener(ui::Call(victory, &UVictory::NextLevel));
  next.gameObject().AddComponent<UHapticOnClick>();
  victory.restartButtonRoot = &next.gameObject();
  next.gameObject().SetActive(false);
  victory.deactivateOnVictory = {&inLevel};

  // The native ad's place on the victory screen, between the board and the next-level button.
  engine::Image& nativeAd = ui::Panel(canvas, "NativeAd", Color(0.97f, 0.97f, 0.99f, 1));
  ui::Place(nativeAd.rectTransform(), {0.5f, 0}, {0, 265}, {400, 70});
  ui::Place(ui::Label(nativeAd.rectTransform(), "Text", "Advertisement - native", 24, kText).rectTransform(), {0.5f, 0.5f},
            {0, 0}, {380, 60});
  nativeAd.gameObject().SetActive(false);
  victory._nativeADs = &nativeAd.gameObject();
  engine::CreateUiObject("Rate", canvas).gameObject().AddComponent<URate>()._nativeAds = &nativeAd.gameObject();

  BuildPointsAndPraise(canvas);

  // Developer controls: they hide themselves outside development builds.
  engine::Button& testMenu = Button(canvas, "TestMenuButton", "Test menu", kButton, {0, 1}, {80, -126}, {130, 50});
  UTestMenuButton& opener = testMenu.gameObject().AddComponent<UTestMenuButton>();
  testMenu.onClick.AddListener(ui::Call(opener, &UTestMenuButton::OnButtonClick));
  engine::Button& debugWin = Button(canvas, "DebugNextLevel", "Win", kButton, {0, 1}, {80, -186}, {130, 50});
  UDebugNextLevel& win = debugWin.gameObject().AddComponent<UDebugNextLevel>();
  debugWin.onClick.AddListener(ui::Call(win, &UDebugNextLevel::OnButtonClick));
  BuildSettings(canvas);

  GameObject& effects = GameObject::Create("VictoryEffects");
  VictoryParticles& particles = effects.AddComponent<VictoryParticles>();
  particles.victorySound = UniAudio::GeneratedSounds::Chime();
  GameObject& burst = engine::Instantiate(templates::VictoryBurst(), &effects.transform());
  burst.SetActive(false);
  particles.defaultVictoryParticles = {&burst};
}

}  // namespace

void BuildGameScene() {
  // Started on its own (--scene _GameScene) the game still has its ads, toasts and rate dialog.
  if (!AdsAll::Instance()) {
    shell::BuildAppServices();
    // The hub records the game it launches; without it a granted reward would
    // go to another game and "Skip level" would end nothing.
    MainAll::_indexGame = kGameIndex;
    // The first launch's privacy question belongs to the start-up screen, not to a level.
    if (GameObject* privacy = GameObject::Find("PopupPrivacyPolicy")) privacy->SetActive(false);
  }
  BuildKeptObjects();
  BuildWorld();
  BuildScreens();
  sceneThemes.clear();
}

}  // namespace painting
