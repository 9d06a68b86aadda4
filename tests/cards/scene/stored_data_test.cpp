// What the player stored survives bad data: unreadable texts are kept aside,
// stored integers at their extremes neither overflow nor show nonsense, and
// counters stop at what the saved board can hold. Also the game clock.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cards/core/progress.h"
#include "cards/core/save_codec.h"
#include "cards/screens/play_game_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/card.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "tests/cards/board_fixture.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::C;
using cards_test::Put;
using cards_test::ScreenOfCard;
using cards_test::Shown;
using cards_test::TableWorld;
using cards_test::Text;

engine::Preferences& Prefs() { return engine::Preferences::Current(); }

// Every card home but the king of diamonds, alone in column 0.
SoluteBoard OneMoveFromWinning(int seconds) {
  SoluteBoard b;
  // 51 cards go to columns 7 to 10 by value, rank * 4 + suit; the one left out, 12 * 4 + 3 = 51,
  // is then a single tap from winning.
  for (int d = 0; d < 4; ++d)
    for (int r = 0; r < 13; ++r)
      if (!(d == 3 && r == 12)) b.Collums[static_cast<size_t>(7 + d)].push_back(r * 4 + d);
  b.Collums[0] = {51};
  b.Time = seconds;
  return b;
}

TEST(StoredData, AnUnreadableSavedGameIsKeptAsideAndANewOneDealt) {
  TableWorld w;
  engine::ScopedLogCapture log;
  // The first name for kept text is already taken, so the damaged save has to go to the name
  // ending in _2 and overwrite nothing.
  Prefs().SetString("DATA_GAME_KLONDIKE_Unreadable", "an older one");
  const std::string broken = "-1*not a board";
  Prefs().SetString(Table::DATA_GAME, broken);
  w.Start();
  EXPECT_TRUE(log.ContainsError("saved game is damaged"));
  EXPECT_EQ(Prefs().GetString("DATA_GAME_KLONDIKE_Unreadable"), "an older one") << "what was kept stays";
  EXPECT_EQ(Prefs().GetString("DATA_GAME_KLONDIKE_Unreadable_2"), broken);
  // The live key is emptied, so the damaged text is not read again at the next start.
  EXPECT_EQ(Prefs().GetString(Table::DATA_GAME), "");
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(CheckBoardWhole(TableWorld::Board()), "");
}

TEST(StoredData, UnreadableArcadeProgressIsKeptAsideBeforeItStartsOver) {
  TableWorld w;
  std::string text = NewProgressText(15, 20);
  text.replace(text.find("+0-0-0"), 6, "+1-3-x");
  Prefs().SetString(SoluteSceneManager::USER_DATA, text);
  w.Start();
  // The copy must equal the damaged text exactly, and it has to be made before the default
  // progress overwrites the key.
  EXPECT_EQ(Prefs().GetString("USER_DATAKLONDIKE_Unreadable"), text);
  EXPECT_EQ(Prefs().GetString(SoluteSceneManager::USER_DATA), NewProgressText(15, 20));
}

TEST(StoredData, ASavedArcadeLevelBeyondTheMapsIsRefused) {
  // 15 maps of 20 levels give 300, numbered here from 0 to 299, so 300 is the first number past
  // the end; MAX_COUNT tries the upper limit of a count.
  for (int level : {300, SoliteGameData::MAX_COUNT}) {
    TableWorld w;
    engine::ScopedLogCapture log;
    // The board itself is completed and whole, so the level number alone is the ground for
    // refusal.
    const std::string text = SaveBoardText(cards_test::Complete(cards_test::MakeBoard({{"6S", "KD 5H"}, {0, 1}})), level);
    Prefs().SetString(Table::DATA_GAME, text);
    w.Start();
    EXPECT_TRUE(log.ContainsError("beyond the 300 levels")) << level;
    EXPECT_EQ(Prefs().GetString("DATA_GAME_KLONDIKE_Unreadable"), text);
    // -1 stands for no arcade level; the classic save further down is written with it too.
    EXPECT_EQ(SoluteSceneManager::instance->CurrentLevel, -1);
  }
}

// Every integer key of the game at its extremes: the scene starts, a classic
// and an arcade win run, and what is shown and stored stays in range.
TEST(StoredData, IntegerKeysAtTheirExtremes) {
  const char* keys[] = {"CARD_BACKKLONDIKE", "CARD_FACE",         "BACK_GROUND",        "GAME_MODE",
                        "TOP_SCOREKLONDIKE1", "TOP_SCOREKLONDIKE2", "TOP_SCOREKLONDIKE3", "LevelMax"};
  // Eight keys with four values give 32 separate worlds, each with one key at a test value, so a
  // failure points to one key and value, named by the trace.
  for (const char* key : keys)
    for (int value : {0, -1, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
      TableWorld w;
      Prefs().SetInt(key, value);
      // The best times are written all three together: the others stand as "none".
      for (int i = 1; i <= 3; ++i)
        if (!Prefs().HasKey("TOP_SCOREKLONDIKE" + std::to_string(i))) Prefs().SetInt("TOP_SCOREKLONDIKE" + std::to_string(i), 10000);
      w.Start();
      for (Card* card : TableWorld::table().Cards) {
        EXPECT_GE(card->IndexCardBack, 0);
        EXPECT_GE(card->IndexCardFace(), 0);
      }
      ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
      ASSERT_TRUE(w.Settle());
      Put(OneMoveFromWinning(65));
      w.Tap(ScreenOfCard(51));
      ASSERT_TRUE(w.Settle());
      ASSERT_TRUE(TableWorld::Board().won);
      for (int i = 1; i <= 3; ++i) {
        const int best = Prefs().GetInt("TOP_SCOREKLONDIKE" + std::to_string(i));
        EXPECT_GE(best, 0);
        EXPECT_LE(best, 10000);
      }
      // An upper bound rather than 65 itself, because a stored best of 0 may rightly stay ahead of
      // the win.
      EXPECT_LE(SoluteSceneManager::instance->GetTopScore()[0], 65) << "the win is among the best";
      // An arcade win moves LevelMax on from wherever it stood, without overflow.
      ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
      SoluteSceneManager::instance->OnButtonBackNativeClick();  // play screen -> home
      ASSERT_TRUE(TableWorld::Click("Canvas/Home/Arcade"));
      ASSERT_TRUE(TableWorld::Click("Canvas/Map/MapBox1/Level"));
      ASSERT_TRUE(w.Settle());
      Put(OneMoveFromWinning(65));
      w.Tap(ScreenOfCard(51));
      ASSERT_TRUE(w.Settle());
      ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
      // From 0 the win gives 1; from INT_MAX plain adding would overflow, and from INT_MIN it
      // would stay negative, so both must end in range.
      EXPECT_GE(Prefs().GetInt("LevelMax"), 1);
    }
}

// Both counters start at their limit. Tapping 5H moves it onto 6S and three seconds pass, so one
// more move or tick would carry either past what the saved board can hold.
TEST(StoredData, CountersStopAtWhatTheSavedBoardHolds) {
  TableWorld w;
  SoluteBoard b = cards_test::Complete(cards_test::MakeBoard({{"6S", "KD 5H", "QC"}, {0, 1}}));
  b.Time = SoliteGameData::MAX_COUNT;
  b.MoveCount = SoliteGameData::MAX_COUNT;
  Prefs().SetString(Table::DATA_GAME, SaveBoardText(b, -1));
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.Tap(ScreenOfCard(C("5H")));
  ASSERT_TRUE(w.Settle());
  w.tw.StepSeconds(3);
  EXPECT_EQ(TableWorld::Board().MoveCount, SoliteGameData::MAX_COUNT);
  EXPECT_EQ(TableWorld::Board().Time, SoliteGameData::MAX_COUNT);
  // The board saved after the move still reads.
  EXPECT_TRUE(ParseBoardText(Prefs().GetString(Table::DATA_GAME)).has_value());
}

TEST(Clock, RunsOnTheEngineClockFromTheFirstTouch) {
  TableWorld w;
  ASSERT_TRUE(w.StartClassic());
  w.tw.StepSeconds(5);
  EXPECT_EQ(Text("Canvas/PlayGame/TimeText"), "Time 00:00") << "no touch yet";
  Put(cards_test::Complete(cards_test::MakeBoard({{"6S", "KD 5H", "QC"}, {0, 1, 1}})));
  w.Tap(ScreenOfCard(C("5H")));
  w.tw.StepSeconds(64.5);
  // 65 s reads as 01:05. The five seconds before the first touch are not in it; had they counted,
  // it would show 01:10.
  EXPECT_EQ(Text("Canvas/PlayGame/TimeText"), "Time 01:05");
}

TEST(Clock, GoesOnAfterTheFinishIsDeclined) {
  TableWorld w;
  ASSERT_TRUE(w.StartClassic());
  ASSERT_TRUE(w.MoveIntoTheFinishOffer());
  const int offered = TableWorld::Board().Time;
  w.tw.StepSeconds(10);
  EXPECT_EQ(TableWorld::Board().Time, offered) << "the offer holds the clock";
  ASSERT_TRUE(TableWorld::Click("Canvas/AutoWinPopUp/Box/No"));
  w.tw.StepSeconds(20.5);
  // Of the 30.5 s since the offer, the ten under the pop-up stay out and the twenty after No
  // count; the extra half second keeps the check off the moment of a tick.
  EXPECT_EQ(TableWorld::Board().Time, offered + 20) << "a game finished by hand is timed whole";
}

}  // namespace
