// Themes, their piece views and victory effects, and the screens around a
// level, played in the painting scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "painting/effects/piece_theme_views.h"
#include "painting/effects/victory_effects.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/game_config.h"
#include "painting/screens/level_screens.h"
#include "painting/screens/popups.h"
#include "painting/screens/victory_screens.h"
#include "painting/themes/theme_materials.h"
#include "painting/themes/tile_view.h"
#include "shell/my_rate.h"
#include "tests/painting/painting_world.h"

namespace painting {

namespace {

using engine::KeyCode;
using testing::PaintingWorld;


// Drives the full painting scene through PaintingWorld, by key presses, button clicks and direct
// calls on the world, then inspects the objects, materials and stored account values that result.
// Each world starts a chosen theme and level, and time is stepped by hand, so a check made too
// early sees an animation half done. Level values in the account and in StartWith count from 0,
// while texts on screen count from 1. GameObject::Find returning null is how the tests see that
// something is hidden.
TEST(Themes, NewPlayersGetTheDefaultThemeStoredAndUnknownIdsFallBack) {
  PaintingWorld w;
  w.Start();
  EXPECT_EQ(w.Account().StoredThemeId.Value(), "ball");
  DataManager* data = DataManager::GetInstance();
  engine::ScopedLogCapture log;
  // An unknown id is logged and answered with the first theme in the list, so the caller still
  // gets a theme to draw.
  EXPECT_EQ(data->GetThemeData("nope"), data->themes.front());
  EXPECT_TRUE(log.ContainsError("Missing theme with id = nope"));
  const auto worm = data->GetThemeData("worm");
  data->originalThemeData = worm;
  // An empty id together with a level past the first marks a player from before themes.
  // CurrentTheme picks originalThemeData for them and writes the id back, so the choice is made
  // once.
  w.Account().StoredThemeId.SetValue("");
  w.Account().CurrentLevel.SetValue(3);
  EXPECT_EQ(data->CurrentTheme(), worm) << "a player past level 1 before themes existed keeps the original look";
  EXPECT_EQ(w.Account().StoredThemeId.Value(), "worm");
}

TEST(Themes, DiscoSchemeMakesOnePaintedMaterialPerColourInOrder) {
  PaintingWorld w;
  w.StartWith("disco");
  const ThemeMaterials* materials = ThemeMaterials::GetInstance();
  ASSERT_NE(materials->colorScheme, nullptr);
  const auto& colours = materials->colorScheme->paintedColors;
  // These sizes are asserted, not just expected, because the loop below indexes both lists.
  ASSERT_EQ(colours.size(), 4u);
  ASSERT_EQ(materials->paintedTileMaterials.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(materials->paintedTileMaterials[i]->color(), colours[i]);
  EXPECT_NE(w.Piece()->GetComponentInChildren<DiscoBallView>(), nullptr);
}

TEST(Themes, WithoutMultipleFloorColoursEveryTileTakesTheFirstMaterial) {
  PaintingWorld w;
  w.StartWith("worm");
  w.Press(KeyCode::UpArrow);
  w.Press(KeyCode::RightArrow);
  const auto& first = ThemeMaterials::GetInstance()->paintedTileMaterials.front();
  EXPECT_NE(first->GetColor("_Color1"), engine::Color()) << "the worm's gradient has its second colour";
  int painted = 0;
  for (const auto& t : w.Grid()->allTiles)
    if (t->IsPainted()) {
      ++painted;
      // Compared by pointer: the tiles must share the first material, not wear copies of it.
      EXPECT_EQ(t->GetComponent<TileView>()->paintedMaterial(), first);
    }
  // The slides up and right cover eight tiles, so this also guards against the loop passing with
  // nothing painted.
  EXPECT_EQ(painted, 8);
}

TEST(Themes, ATileCoveredTwicePaintsOnceAndAnimatesTwice) {
  PaintingWorld w;
  w.Start();
  Tile* tile = w.Grid()->TileAt(1, 2);
  TileView* view = tile->GetComponent<TileView>();
  int paints = 0;
  // The event stands for the actual painting. It must fire on the first cover alone, while the
  // animation runs again on each one.
  view->onTilePaintedEvent.AddListener([&](std::shared_ptr<engine::Material>) { ++paints; });
  tile->CoverByPlayer(true);
  tile->CoverByPlayer(true);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(tile->GetComponent<PaintedTileAnimatorController>()->paintAnimationsPlayed(), 2);
  // The quad is checked after half a second, to see that it is still shown once the animation has
  // had its time.
  w.tw.StepSeconds(0.5);
  EXPECT_TRUE(view->paintedGridQuad->activeSelf());
}

TEST(WormView, StretchAndYawTables) {
  // The value is a blend weight that is 100 at rest, so a smaller one means a longer worm. One
  // cell gives 75, two give 30, and from three cells on it stays at 0.
  for (auto [cells, size] : {std::pair{1, 75.0f}, std::pair{2, 30.0f}, std::pair{3, 0.0f}, std::pair{9, 0.0f}})
    EXPECT_FLOAT_EQ(WormPlayerView::StretchFor(cells), size) << cells;
  EXPECT_FLOAT_EQ(WormPlayerView::RotateToDirection(EDirection::Up), 180);
  EXPECT_FLOAT_EQ(WormPlayerView::RotateToDirection(EDirection::Left), 90);
  EXPECT_FLOAT_EQ(WormPlayerView::RotateToDirection(EDirection::Right), 270);
  EXPECT_FLOAT_EQ(WormPlayerView::RotateToDirection(EDirection::Down), 0);
}

TEST(WormView, StretchesAlongAMoveTurnsToItAndShrinksBackAfter) {
  PaintingWorld w;
  w.StartWith("worm");
  WormPlayerView* worm = WormPlayerView::GetInstance();
  ASSERT_NE(worm, nullptr);
  // The key is queued frame by frame so that the checks land two frames in, while the worm is
  // still on its way.
  const int frame = engine::Time::frameCount();
  w.tw.input().Queue(frame + 1, engine::KeyEvent{KeyCode::UpArrow, true});
  w.tw.input().Queue(frame + 2, engine::KeyEvent{KeyCode::UpArrow, false});
  w.tw.Step(2);
  EXPECT_TRUE(worm->isMoving());
  EXPECT_NEAR(worm->snakeTransform->eulerAngles().y, 180, 0.01) << "up faces yaw 180";
  w.tw.StepUntil([&] { return !w.Controller()->IsMoving(); }, 200);
  // One slide fires each trigger once, the run at its start and the hit at its end.
  EXPECT_EQ(worm->runTriggers, 1);
  EXPECT_EQ(worm->hitTriggers, 1);
  // Shrinking back takes time after the stop, so the rest weight of 100 is read only after this
  // pause.
  w.tw.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(worm->size(), 100);
  EXPECT_FLOAT_EQ(worm->BodyRenderer->GetBlendShapeWeight(0), 100);
  // The tile the worm rests on shows its waves, no other.
  int waving = 0;
  for (const auto& t : w.Grid()->allTiles)
    if (TileWaveManager* m = t->GetComponent<TileWaveManager>())
      for (const auto& r : m->waveRenderers) waving += r->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(waving, 1);
}

TEST(VictoryEffects, ColourAnimationFadesTheBorderAndTheVignetteOnlyForThemesThatAskForIt) {
  for (const char* theme : {"ball", "worm"}) {
    PaintingWorld w;
    w.StartWith(theme);
    // The expectation is read from the theme's own data, so changing that flag moves the test with
    // it.
    const bool animates = DataManager::GetInstance()->CurrentTheme()->VictoryColorAnimation;
    const auto border = ThemeMaterials::GetInstance()->BlockTileMaterialLight;
    // The colour is copied before the win, because the animation changes this same material in
    // place.
    const engine::Color before = border->color();
    w.World()->WinGame();
    w.tw.StepSeconds(1.2);
    EXPECT_TRUE(engine::FindObjectOfType<VictoryParticles>()->played()) << theme;
    const engine::Color background = ThemeMaterials::GetInstance()->colorScheme->backgroundColor;
    // Equality is compared with the flag, so the border must reach the background colour where the
    // theme animates and must not where it doesn't.
    EXPECT_EQ(border->color() == background, animates) << theme;
    if (!animates) {
      EXPECT_EQ(border->color(), before) << theme;
    }
    const float vignette = engine::GameObject::Find("Vignette")->GetComponent<engine::CanvasGroup>()->alpha();
    EXPECT_FLOAT_EQ(vignette, animates ? 0.5f : 0.0f) << theme;
  }
}

TEST(VictoryEffects, AFailedLevelHidesTheVictoryScreenAndPlaysNothing) {
  PaintingWorld w;
  w.StartWith("disco");
  w.World()->FailGame();
  w.tw.StepSeconds(3);
  EXPECT_FALSE(engine::FindObjectOfType<VictoryParticles>()->played());
  // Find sees active objects only, so null here means that the screen is hidden, not that it was
  // never built.
  EXPECT_EQ(engine::GameObject::Find("Victory"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("NextLevel"), nullptr);
  EXPECT_TRUE(w.Piece()->GetComponentInChildren<DiscoBallView>()->animatorEnabled) << "any level end";
  // A failure leaves the stored level alone, and the same level is played again.
  EXPECT_EQ(w.Account().CurrentLevel.Value(), 0);
}

TEST(RateScreen, OpensAfterTheTenthWinAndEveryThirtiethAfter) {
  struct Case {
    int level;  // 0-based level being won
    bool opens;
  };
  // Winning stores the next index, and that is what the rate rule sees: winning index 9 stores 10,
  // the start level, and winning 39 stores 40, one step of 30 later.
  for (const Case c : {Case{8, false}, Case{9, true}, Case{10, false}, Case{39, true}}) {
    PaintingWorld w;
    w.StartWith("ball", c.level);
    // This capture opens after the level has loaded, so only messages from the win are counted.
    engine::ScopedLogCapture log;
    w.World()->WinGame();
    w.tw.Step();
    EXPECT_EQ(MyRate::GetInstance()->shown(), c.opens) << "level " << c.level + 1;
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Request review"), c.opens);
  }
}

TEST(Screens, VictoryTextNamesTheWonLevel) {
  PaintingWorld w;
  w.StartWith("worm", 4);
  w.World()->WinGame();
  w.tw.StepSeconds(0.1);
  // The win has already moved the stored level on to 5, so a text built from that value would
  // wrongly say 6.
  EXPECT_EQ(engine::GameObject::Find("VictoryText")->GetComponent<engine::Text>()->text(), "Level 5 completed!");
}

TEST(Screens, TutorialShowsOnTheFirstLevelUntilTheFirstMove) {
  {
    // This world lives in its own block so that it is gone before the next is built. Find takes no
    // world, and a leftover tutorial could be found by the second check.
    PaintingWorld w;
    w.Start();
    EXPECT_NE(engine::GameObject::Find("Tutorial"), nullptr);
    w.Press(KeyCode::UpArrow);
    EXPECT_EQ(engine::GameObject::Find("Tutorial"), nullptr);
  }
  PaintingWorld later;
  later.StartWith("ball", 1);
  EXPECT_EQ(engine::GameObject::Find("Tutorial"), nullptr);
}

TEST(Screens, ThemePopupClosesOnTheCurrentThemeAndReloadsWithAnother) {
  PaintingWorld w;
  w.Start();
  ASSERT_TRUE(w.Click("Settings"));
  w.tw.Step();
  ASSERT_TRUE(w.Click("Themes"));
  // Opening the themes list counts as having seen it, which clears the attention marker.
  EXPECT_FALSE(w.Account().ThemesAttentionMarkerDisplay.Value());
  UThemesScreen* popup = engine::FindObjectOfType<UThemesScreen>();
  w.tw.Step();
  EXPECT_TRUE(popup->IsShown());
  ASSERT_TRUE(w.Click("Theme ball"));
  EXPECT_FALSE(popup->IsShown()) << "the current theme just closes the pop-up";
  // The first click closed the pop-up, so it has to be shown again before another theme can be
  // picked.
  popup->Display(true);
  w.tw.Step();
  ASSERT_TRUE(w.Click("Theme disco"));
  EXPECT_EQ(w.Account().StoredThemeId.Value(), "disco");
  // Picking another theme reloads the level, and the new piece exists only after a few frames.
  w.tw.Step(3);
  EXPECT_EQ(DataManager::GetInstance()->CurrentTheme()->id, "disco");
  EXPECT_NE(w.Piece()->GetComponentInChildren<DiscoBallView>(), nullptr) << "the level restarted with the new piece";
  // Changing the theme doesn't cost or grant progress.
  EXPECT_EQ(w.Account().CurrentLevel.Value(), 0);
}

TEST(Screens, PopupCloseWaitsForTheShowAnimationAndTogglesStoreTheSettings) {
  PaintingWorld w;
  w.Start();
  ASSERT_TRUE(w.Click("Settings"));
  USettings* settings = engine::FindObjectOfType<USettings>();
  UAnimatedPopup* popup = settings->settingsPopup.get();
  EXPECT_TRUE(popup->IsShown());
  // The click itself finds its button, but a close during the opening animation is ignored. The
  // same click works after the half second below.
  ASSERT_TRUE(w.Click("Close"));
  EXPECT_TRUE(popup->IsShown()) << "still showing itself";
  w.tw.StepSeconds(0.5);
  ASSERT_TRUE(w.Click("Toggle Vibration"));
  EXPECT_FALSE(w.Account().IsVibroOn.Value());
  ASSERT_TRUE(w.Click("Toggle Sound"));
  // Sound starts switched off in this world and vibration on, so one press on each gives opposite
  // results.
  EXPECT_TRUE(w.Account().IsSfxOn.Value());
  EXPECT_EQ(engine::GameObject::Find("Toggle Sound")->GetComponentInChildren<engine::Text>()->text(), "Sound: ON");
  ASSERT_TRUE(w.Click("Close"));
  EXPECT_FALSE(popup->IsShown());
}

}  // namespace

namespace {

TEST(TestMenu, StartsTheTypedLevelAndIgnoresAFieldThatIsNotANumber) {
  const struct {
    const char* typed;
    // The last case keeps 7, the level stored before the menu opened: text that can't be read
    // leaves the account as it was, and the game still starts.
    int stored;
  } cases[] = {{"5", 4}, {"0", 0}, {"-2", 0}, {"x", 7}};
  for (const auto& c : cases) {
    PaintingWorld w;
    w.tw.LoadScene("ServicesOnly");
    // Stored before the menu scene loads, because the field is filled from the account and shows 7
    // + 1 = 8.
    PlayerAccount::GetOrCreateInstance()->CurrentLevel.SetValue(7);
    w.tw.LoadScene("_TestMenuScene");
    w.tw.Step();
    UTestMenu* menu = engine::FindObjectOfType<UTestMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->targetLevelInputField->text(), "8") << "the field shows the 1-based level";
    // The text is set without raising the change event, so the menu has to read the field when
    // Start is pressed.
    menu->targetLevelInputField->SetTextWithoutNotify(c.typed);
    ASSERT_TRUE(w.Click("Start"));
    w.tw.Step(2);
    EXPECT_EQ(w.Scene(), "_GameScene") << c.typed;
    EXPECT_EQ(PlayerAccount::GetInstance()->CurrentLevel.Value(), c.stored) << c.typed;
    EXPECT_EQ(w.World()->CurrentLevel(), c.stored) << c.typed;
  }
}

// The paint-animation toggle names the stored setting from the start and
// follows every press; every button of the menu leads somewhere that exists.
TEST(TestMenu, EveryControlShowsItsStateAndLeadsSomewhere) {
  for (const bool stored : {false, true}) {
    PaintingWorld w;
    w.tw.LoadScene("ServicesOnly");
    w.tw.LoadScene("_TestMenuScene");
    // The setting is changed behind the menu's back, after its scene has loaded, so UpdateUI is
    // called by hand to refresh the caption.
    GameConfig::GetInstance()->PaintTileAnimationEnabled = stored;
    UTestMenu* menu = engine::FindObjectOfType<UTestMenu>();
    ASSERT_NE(menu, nullptr);
    menu->UpdateUI();
    engine::Text* caption = engine::GameObject::Find("PaintAnimation")->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(caption->text(), std::string("Paint animation: ") + (stored ? "ON" : "OFF"));
    ASSERT_TRUE(w.Click("PaintAnimation"));
    EXPECT_EQ(caption->text(), std::string("Paint animation: ") + (stored ? "OFF" : "ON"));
  }
  PaintingWorld w;
  w.tw.LoadScene("ServicesOnly");
  w.tw.LoadScene("_TestMenuScene");
  // Names are collected first because every reload below destroys the buttons, and a pointer to
  // one would not outlive the first pass.
  std::vector<std::string> names;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) names.push_back(button->gameObject().name());
  // Without a lower bound, a menu that failed to build would give an empty list and the loop would
  // pass unnoticed.
  EXPECT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    w.tw.LoadScene("_TestMenuScene");
    w.tw.Step();
    // The log is cleared after the reload so that an error found below belongs to this button's
    // click.
    w.log.Clear();
    ASSERT_TRUE(w.Click(name)) << name;
    w.tw.Step(2);
    EXPECT_FALSE(w.log.ContainsError("couldn't be loaded")) << name << " leads to a scene that is not there";
  }
}

}  // namespace

}  // namespace painting
