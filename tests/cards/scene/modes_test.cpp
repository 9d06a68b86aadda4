// The two modes, the panels and the stored settings, played headless.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cards/core/progress.h"
#include "cards/screens/main_setting_controller.h"
#include "cards/screens/map_controller.h"
#include "cards/screens/play_game_controller.h"
#include "cards/screens/popup_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/card.h"
#include "content/scenes/cards/cards_panels.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_events.h"
#include "engine/prefs/preferences.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::TableWorld;

engine::Preferences& Prefs() { return engine::Preferences::Current(); }

// A panel counts as shown only at an alpha of exactly 1, so one still fading is hidden. A missing
// object gives false, while a found one must carry a CanvasGroup.
bool Shown(const char* path) {
  engine::GameObject* panel = engine::GameObject::Find(path);
  return panel && panel->GetComponent<engine::CanvasGroup>()->alpha() == 1.0f;
}

// The marker for a missing object or component differs from an empty text, so a wrong path fails
// the comparison and shows its cause in the message instead of crashing.
std::string Text(const char* path) {
  engine::GameObject* object = engine::GameObject::Find(path);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// Puts the game one move from its end, with this time on the clock, and wins it with a tap.
void WinNow(TableWorld& w, int seconds) {
  // A reference to the table's live board: the assignments below change the game in play, and won
  // can be read from it after the tap.
  SoluteBoard& b = TableWorld::Board();
  // Assigning a fresh board would also put the draw mode back to its default, so it is carried
  // over.
  const auto mode = b.MODEDRAW;
  b = SoluteBoard();
  // Card values are rank * 4 + suit, and the foundations are columns 7 to 10. Leaving out rank 12
  // of suit 3, 12 * 4 + 3 = 51, puts 51 cards home and that king alone in column 0.
  for (int d = 0; d < 4; ++d)
    for (int r = 0; r < 13; ++r)
      if (!(d == 3 && r == 12)) b.Collums[static_cast<size_t>(7 + d)].push_back(r * 4 + d);
  b.Collums[0] = {51};
  b.MODEDRAW = mode;
  b.Time = seconds;
  // The cards must be placed from the new board first, because the tap aims at where card 51
  // stands on the screen.
  TableWorld::table().LayoutAll();
  w.Tap(TableWorld::ScreenOf(TableWorld::table().Cards[51]->transform().position()));
  ASSERT_TRUE(w.Settle());
  // A failed ASSERT here leaves only this helper; the calling test goes on to its own checks.
  ASSERT_TRUE(b.won);
}

// Reads the level back from the stored text, not from the manager's memory, so it shows what has
// been saved. place counts from 0; a text that does not parse gives a default MapData.
MapData StoredLevel(int map, int place) {
  std::optional<AllMaps> maps = ParseProgressText(Prefs().GetString(SoluteSceneManager::USER_DATA));
  return maps ? (*maps)[map][static_cast<size_t>(place)] : MapData();
}

TEST(Modes, FirstStartWritesTheDefaults) {
  TableWorld w;
  w.Start();
  // The -1 given as default tells a key never written from one holding 0.
  EXPECT_EQ(Prefs().GetInt("CARD_BACKKLONDIKE", -1), 0);
  EXPECT_EQ(Prefs().GetInt("CARD_FACE", -1), 0);
  EXPECT_EQ(Prefs().GetInt("BACK_GROUND", -1), 0);
  EXPECT_EQ(Prefs().GetInt("GAME_MODE", -1), 1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Prefs().GetInt("TOP_SCOREKLONDIKE" + std::to_string(i)), 10000);
  EXPECT_EQ(Prefs().GetString("USER_DATAKLONDIKE"), NewProgressText(15, 20));
  EXPECT_EQ(Prefs().GetString("IS_OFF_MUSIC"), "FALSE");
  EXPECT_TRUE(Prefs().HasKey("DATA_GAME_KLONDIKE"));
  EXPECT_TRUE(Shown("Canvas/Home"));
}

TEST(Modes, CorruptProgressStartsOverAndTheStartCompletes) {
  TableWorld w;
  std::string text = NewProgressText(15, 20);
  // The search starts at 2 * 121 = 242 and six characters replace six, so the rest of the text
  // keeps its place and just one field cannot be read.
  text.replace(text.find("+0-0-0", 2 * 121), 6, "+0-x-0");  // a stars field of map 3
  Prefs().SetString("USER_DATAKLONDIKE", text);
  w.Start();
  EXPECT_EQ(Prefs().GetString("USER_DATAKLONDIKE"), NewProgressText(15, 20));
  EXPECT_EQ(SoluteSceneManager::instance->AllMapData.size(), 15u);
  EXPECT_TRUE(Shown("Canvas/Home"));
}

TEST(Modes, StoredSettingsAreAppliedAtTheStartAndOutOfRangeOnesClamped) {
  TableWorld w;
  Prefs().SetInt("CARD_BACKKLONDIKE", 9);
  Prefs().SetInt("CARD_FACE", 1);
  Prefs().SetInt("BACK_GROUND", 2);
  Prefs().SetString("IS_OFF_MUSIC", "TRUE");
  // Starting from full volume makes the 0 below the work of the stored setting, and gives the exit
  // a volume to return to.
  engine::AudioListener::SetVolume(1);
  w.Start();
  for (Card* card : TableWorld::table().Cards) {
    EXPECT_EQ(card->IndexCardBack, 2);
    EXPECT_EQ(card->IndexCardFace(), 1);
  }
  EXPECT_EQ(engine::Camera::main()->backgroundColor(), cards_scene::BackgroundColours()[2]);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f) << "sound off from the first frame";
  // Leaving the game gives the rest of the collection its sound back.
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Home"));
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "LoadingBackMM"; }, 600));
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

// Plays two wins, 65 s and then 70 s. The first must fill place 1 and leave place 2 at 10000, the
// value for no time; the second goes into place 2, since 70 is slower.
TEST(Modes, ClassicWinEntersTheTimeOnceAmongTheBestThree) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  WinNow(w, 65);
  EXPECT_EQ(Text("Canvas/ResultPopUp/Box/TopScore/YourScore"), "Your Time : 1:05s");
  EXPECT_EQ(Prefs().GetInt("TOP_SCOREKLONDIKE1"), 65);
  EXPECT_EQ(Prefs().GetInt("TOP_SCOREKLONDIKE2"), 10000);
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  // Next starts the win show, which ends in a deal. Waiting for that deal and its end puts the
  // check below after the whole show.
  ASSERT_TRUE(w.tw.StepUntil([] { return TableWorld::table().isDealing(); }, 2000));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(Prefs().GetInt("TOP_SCOREKLONDIKE2"), 10000) << "the time went in once";
  // The next win shows the earlier best time.
  WinNow(w, 70);
  EXPECT_EQ(Text("Canvas/ResultPopUp/Box/TopScore/Top"), "TOP 1   1:05s");
  EXPECT_EQ(Prefs().GetInt("TOP_SCOREKLONDIKE2"), 70);
}

// Follows one level from the map to the win and the next deal. The manager counts levels from 0,
// so CurrentLevel 1 after Next is the level shown as 2.
TEST(Modes, ArcadeLevelsAreDealtWonAndStoredOnTheirMap) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  EXPECT_TRUE(Shown("Canvas/Map"));
  EXPECT_EQ(Text("Canvas/Map/MapBox1/MapName"), "MAP 1");
  // The first level of a fresh install is dealt.
  ASSERT_TRUE(TableWorld::Click("Canvas/Map/MapBox1/Level"));
  EXPECT_TRUE(TableWorld::table().isDealing());
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(Text("Canvas/PlayGame/LevelText"), "Level: 1");
  // A win in 65 s: three stars, stored on map 1 by Next, which unlocks level 2.
  WinNow(w, 65);
  EXPECT_TRUE(Shown("Canvas/ResultPopUp"));
  EXPECT_EQ(Text("Canvas/ResultPopUp/Box/Level"), "Level 1");
  EXPECT_EQ(StoredLevel(1, 0).Star, 0) << "nothing stored before Next";
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  EXPECT_EQ(StoredLevel(1, 0).Star, 3);
  EXPECT_EQ(StoredLevel(1, 0).Score, 11500);
  EXPECT_FALSE(StoredLevel(1, 1).IsLock);
  EXPECT_EQ(SoluteSceneManager::instance->CurrentLevel, 1);
  // The win show ends in the next level's deal.
  ASSERT_TRUE(w.tw.StepUntil([] { return TableWorld::table().isDealing(); }, 2000));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(Text("Canvas/PlayGame/LevelText"), "Level: 2");
  EXPECT_EQ(Prefs().GetInt("LevelMax"), 1);
}

// Level numbers run on across maps of 20: place 19 of map 1 is level 20, and place 0 of map 2 is
// 20 + 0 + 1 = 21. A win must be stored by map and place, so the second win may not land on map 1.
TEST(Modes, LastLevelOfAMapLeadsToTheNextMapAndIsStoredThere) {
  TableWorld w;
  w.Start();
  SoluteSceneManager& manager = *SoluteSceneManager::instance;
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  // Map 1 all played but its last level: the panel opens on map 1 at level 20.
  for (size_t i = 0; i < 19; ++i) manager.AllMapData[1][i] = MapData(static_cast<int>(i) + 1, 1, 1, 500);
  manager.AllMapData[1][19].IsLock = false;
  manager.SaveData();
  // Leaving and reopening the panel makes it pick its map from the changed progress.
  ASSERT_TRUE(TableWorld::Click("Canvas/Map/Back"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  MapController& maps = *MapController::instance;
  ASSERT_EQ(maps.currentLevel, 1);
  LevelController* last = maps.MapBox1.get()->CurrentLevelList[19];
  last->OnThisLevelClick();
  ASSERT_TRUE(w.Settle());
  // The hidden map takes no arrow keys: the map of the level in play stays.
  w.tw.input().Queue(0, engine::KeyEvent{engine::KeyCode::LeftArrow, true});
  w.tw.Step();
  w.tw.input().Queue(0, engine::KeyEvent{engine::KeyCode::LeftArrow, false});
  w.tw.Step();
  // A changed CurrentMap would send the coming win to another map's record.
  EXPECT_EQ(manager.CurrentMap, 1);
  WinNow(w, 150);
  EXPECT_EQ(Text("Canvas/ResultPopUp/Box/Level"), "Level 20");
  EXPECT_TRUE(Shown("Canvas/RatePopUp")) << "every 20 levels the rate pop-up comes too";
  ASSERT_TRUE(TableWorld::Click("Canvas/RatePopUp/Box/NotNow"));
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  // 150 s earns two stars, where 65 s and 100 s in these tests earn three.
  EXPECT_EQ(StoredLevel(1, 19).Star, 2);
  EXPECT_FALSE(StoredLevel(2, 0).IsLock) << "the first level of map 2 opens";
  ASSERT_TRUE(w.tw.StepUntil([] { return TableWorld::table().isDealing(); }, 2000));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(Text("Canvas/PlayGame/LevelText"), "Level: 21");
  WinNow(w, 100);
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  EXPECT_EQ(StoredLevel(2, 0).Star, 3) << "won on map 2, stored on map 2";
  EXPECT_EQ(StoredLevel(1, 0).Star, 1) << "map 1 untouched";
}

TEST(Modes, ALookAtTheMapsKeepsTheClassicGame) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  // A copy, since Board returns the live board and the later comparison needs the deal as it was.
  const SoluteBoard dealt = TableWorld::Board();
  ASSERT_TRUE(TableWorld::Click("Canvas/PlayGame/Back"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  ASSERT_TRUE(Shown("Canvas/Map"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Map/Back"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  EXPECT_FALSE(TableWorld::table().isDealing()) << "no new deal";
  EXPECT_TRUE(TableWorld::Board().SameCards(dealt));
  // Opening the map must not leave the arcade mode behind, or the classic game would go on under
  // the wrong mode.
  EXPECT_EQ(SoluteSceneManager::instance->m_GameMode, GameMode::Classis);
}

// Stars and the unlocking of the next level are written on Next, not on the win itself. Retry
// after a win must leave level 1 without stars, level 2 locked and the current level at 0.
TEST(Modes, RetryRecordsNothing) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Map/MapBox1/Level"));
  ASSERT_TRUE(w.Settle());
  WinNow(w, 30);
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Retry"));
  EXPECT_EQ(StoredLevel(1, 0).Star, 0);
  EXPECT_TRUE(StoredLevel(1, 1).IsLock);
  EXPECT_EQ(SoluteSceneManager::instance->CurrentLevel, 0);
}

TEST(Modes, BackStepsThroughThePanelsAndHomeLeavesForTheHub) {
  TableWorld w;
  w.Start();
  // Press and release go in separate frames, so each call is a new key press and moves back one
  // panel.
  auto escape = [&] {
    w.tw.input().Queue(0, engine::KeyEvent{engine::KeyCode::Escape, true});
    w.tw.Step();
    w.tw.input().Queue(0, engine::KeyEvent{engine::KeyCode::Escape, false});
    w.tw.Step();
  };
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Setting"));
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/CardBack"));
  EXPECT_TRUE(Shown("Canvas/CardPack"));
  escape();
  EXPECT_TRUE(Shown("Canvas/MainSetting")) << "a chooser steps back to the settings";
  escape();
  EXPECT_TRUE(Shown("Canvas/Home"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  EXPECT_TRUE(Shown("Canvas/PlayGame"));
  escape();
  EXPECT_TRUE(Shown("Canvas/Home")) << "the play screen steps back to the home";
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
  escape();
  EXPECT_TRUE(Shown("Canvas/Home"));
  escape();  // on the home: back to the hub, not out of the app
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "LoadingBackMM"; }, 600));
  // Leaving by Escape must change the scene without asking the app to quit.
  EXPECT_FALSE(w.tw.app().quitRequested());
}

TEST(Modes, ChoosersStoreAndShowTheChoice) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Setting"));
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/CardFace"));
  w.tw.Step();
  engine::GameObject* items = engine::GameObject::Find("Canvas/CardFace/Items");
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->ChildCount(), 2);
  // The items are reached by position and their click handler is run directly. Index 1 is the
  // second picture, a real change, since the first start has already stored 0.
  items->ChildAt(1)->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Prefs().GetInt("CARD_FACE"), 1);
  EXPECT_EQ(TableWorld::table().Cards[0]->IndexCardFace(), 1);
  EXPECT_TRUE(items->ChildAt(1)->transform().Find("Check")->gameObject().activeSelf());
  EXPECT_FALSE(items->ChildAt(0)->transform().Find("Check")->gameObject().activeSelf());
  // Draw three chosen mid-game: the next deal draws three.
  ASSERT_TRUE(TableWorld::Click("Canvas/CardFace/Back"));
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/ThreeDraw"));
  // 1 is the value the first start stores, so it is enough here that the switch moves away from
  // it; what it means for play is checked on the dealt board.
  EXPECT_NE(Prefs().GetInt("GAME_MODE"), 1);
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/Back"));
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(TableWorld::Board().MODEDRAW, SoliteGameData::eModeDraw::ThreeCard);
}

// Each chooser stores its own key and shows its choice on its own part of the table.
TEST(Modes, EveryChooserKeepsItsChoiceApart) {
  struct Row {
    const char* entry;  // the settings row that opens it
    const char* panel;
    const char* key;
    std::function<bool()> shows;  // the second picture is on the table
  };
  const Row rows[] = {
      {"CardBack", "CardPack", "CARD_BACKKLONDIKE", [] { return TableWorld::table().Cards[0]->IndexCardBack == 1; }},
      {"CardFace", "CardFace", "CARD_FACE", [] { return TableWorld::table().Cards[0]->IndexCardFace() == 1; }},
      {"Background", "BackGround", "BACK_GROUND",
       [] { return engine::Camera::main()->backgroundColor() == cards_scene::BackgroundColours()[1]; }},
  };
  // A new world for each row keeps an earlier row's choice out of the next, so the two other keys
  // can be expected at 0.
  for (const Row& row : rows) {
    TableWorld w;
    w.Start();
    ASSERT_TRUE(TableWorld::Click("Canvas/Home/Setting"));
    ASSERT_TRUE(TableWorld::Click(std::string("Canvas/MainSetting/") + row.entry));
    w.tw.Step();
    EXPECT_TRUE(Shown((std::string("Canvas/") + row.panel).c_str())) << row.entry;
    engine::GameObject* items = engine::GameObject::Find(std::string("Canvas/") + row.panel + "/Items");
    ASSERT_NE(items, nullptr) << row.entry;
    ASSERT_GT(items->ChildCount(), 1) << row.entry;
    items->ChildAt(1)->GetComponent<engine::Button>()->onClick.Invoke();
    // For the CardFace row this expects CARD_FACE at 1 and both other keys at 0, so a chooser
    // writing to another's key is caught.
    for (const char* key : {"CARD_BACKKLONDIKE", "CARD_FACE", "BACK_GROUND"})
      EXPECT_EQ(Prefs().GetInt(key), std::string(key) == row.key ? 1 : 0) << row.entry << " " << key;
    EXPECT_TRUE(row.shows()) << row.entry;
  }
}

}  // namespace

namespace {

// Breaks into the show 1.5 s after it starts, waits long enough for a leftover step to act, then
// runs a second show to its end. The first part checks that the interruption left no pending deal,
// the second that it left no half-filled piles.
TEST(WinShow, NewGameDuringTheShowDealsOnceAndTheNextShowIsWhole) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  WinNow(w, 65);
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  EXPECT_TRUE(TableWorld::table().isShowAnimation);
  w.tw.StepSeconds(1.5);  // a third of the first phase
  ASSERT_TRUE(TableWorld::Click("Canvas/PlayGame/NewGame"));
  ASSERT_TRUE(w.Settle());
  // The card order is copied by value; a second deal would shuffle the cards anew and so show up
  // as a difference.
  const std::array<int, 52> dealt = TableWorld::Board().CardValues;
  // Nothing of the stopped show comes back to deal again.
  w.tw.StepSeconds(10);
  EXPECT_EQ(TableWorld::Board().CardValues, dealt);
  EXPECT_TRUE(TableWorld::table().IsIdle());
  // The next show flies all 52 cards: every pile holds its 13.
  WinNow(w, 70);
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  const Rectange& show = TableWorld::table().rectange;
  ASSERT_TRUE(w.tw.StepUntil([&] { return show.ListResult[3].size() == 13; }, 1000));
  // Four piles of 13 make 52. The wait ends when pile 3 is full, so the others must be full by
  // then.
  for (const auto& pile : show.ListResult) EXPECT_EQ(pile.size(), 13u);
  // And it ends in one new deal.
  ASSERT_TRUE(w.tw.StepUntil([] { return TableWorld::table().isDealing(); }, 1000));
  ASSERT_TRUE(w.Settle());
  EXPECT_FALSE(TableWorld::Board().won);
}

}  // namespace

namespace {

TEST(Settings, SoundSwitchIsStoredShownAndHeard) {
  TableWorld w;
  w.Start();
  engine::AudioListener::SetVolume(1);
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Setting"));
  EXPECT_EQ(Text("Canvas/MainSetting/Sound/Label"), "Sound: on");
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/Sound"));
  // The key records that sound is off, so TRUE goes with volume 0 and FALSE with volume 1.
  EXPECT_EQ(Prefs().GetString("IS_OFF_MUSIC"), "TRUE");
  EXPECT_EQ(Text("Canvas/MainSetting/Sound/Label"), "Sound: off");
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/Sound"));
  EXPECT_EQ(Prefs().GetString("IS_OFF_MUSIC"), "FALSE");
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  // The settings' own Back returns to where they were opened from.
  ASSERT_TRUE(TableWorld::Click("Canvas/MainSetting/Back"));
  EXPECT_TRUE(Shown("Canvas/Home"));
}

}  // namespace
