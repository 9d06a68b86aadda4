// The table played through the pointer: drags, taps, the stock, undo while
// cards still move, the saved board at the start and a won game.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cards/core/save_codec.h"
#include "cards/screens/play_game_controller.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/card.h"
#include "cards/table/draw_card.h"
#include "engine/prefs/preferences.h"
#include "tests/cards/board_fixture.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::C;
using cards_test::Cards;
using cards_test::TableWorld;

engine::Vector2 ScreenOfCard(int v) { return TableWorld::ScreenOf(TableWorld::table().Cards[static_cast<size_t>(v)]->transform().position()); }
engine::Vector2 ScreenOfSlot(int k) {
  const engine::Vector2 s = SlotPosition(k);
  return TableWorld::ScreenOf({s.x, s.y, 0});
}

// A board one move from the end: every card home but the king of diamonds, alone in column 0.
SoluteBoard OneMoveFromWinning() {
  SoluteBoard b;
  for (int d = 0; d < 4; ++d)
    for (int r = 0; r < 13; ++r)
      if (!(d == 3 && r == 12)) b.Collums[static_cast<size_t>(7 + d)].push_back(r * 4 + d);
  b.Collums[0] = {51};
  b.Time = 65;
  return b;
}

// A small game: column 1 holds the five of hearts over a face-down king, column 0 the black six;
// column 2 keeps a face-down card, so no move offers the automatic finish.
SoluteBoard SmallGame() {
  SoluteBoard b =
      cards_test::Complete(cards_test::MakeBoard({{"6S", "KD 5H", "3D QC", "", "", "", "", "AC"}, {0, 1, 1}, "", "9D 2C"}));
  return b;
}

void StartWithSaved(TableWorld& w, const SoluteBoard& b, int level = -1) {
  engine::Preferences::Current().SetString(Table::DATA_GAME, SaveBoardText(b, level));
  w.Start();
}

TEST(TablePlay, DragAndTapMoveCardsByTheRules) {
  TableWorld w;
  StartWithSaved(w, SmallGame());
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));  // the resumed classic game goes on
  ASSERT_TRUE(w.Settle());
  // Dragging the five of hearts onto the six of spades.
  w.Drag(ScreenOfCard(C("5H")), ScreenOfCard(C("6S")) - engine::Vector2(0, 30), 6);
  ASSERT_TRUE(w.Settle());
  SoluteBoard& b = TableWorld::Board();
  EXPECT_EQ(b.Collums[0], Cards("6S 5H"));
  EXPECT_EQ(b.CardFlip[1], 0) << "the king under it turned face up";
  EXPECT_TRUE(TableWorld::table().Cards[static_cast<size_t>(C("KD"))]->isFlip());
  EXPECT_EQ(b.MoveCount, 1);
  // A tap on the top waste card sends it to its first destination, the club foundation.
  w.Tap(ScreenOfCard(C("2C")));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(b.Collums[7], Cards("AC 2C"));
  EXPECT_EQ(b.MoveCount, 2);
  // Dropped where it may not go: back where it was, nothing counted.
  w.Drag(ScreenOfCard(C("KD")), ScreenOfCard(C("5H")), 6);
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(b.Collums[1], Cards("KD"));
  EXPECT_EQ(b.MoveCount, 2);
  const engine::Vector3 kd = TableWorld::table().Cards[static_cast<size_t>(C("KD"))]->transform().position();
  EXPECT_NEAR(kd.x, SlotPosition(1).x, 1e-4f);
  // The moves were saved.
  std::optional<LoadedBoard> saved = ParseBoardText(engine::Preferences::Current().GetString(Table::DATA_GAME));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->board.SameCards(b));
}

TEST(TablePlay, UndoHintAndStockWaitWhileCardsMove) {
  TableWorld w;
  StartWithSaved(w, SmallGame());
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.Tap(ScreenOfCard(C("5H")));  // to the six of spades, then the king turns up
  ASSERT_FALSE(TableWorld::table().IsIdle());
  const SoluteBoard during = TableWorld::Board();
  // Undo and hint pressed while the move still slides: refused, the board stays as the move left it.
  TableWorld::Click("Canvas/PlayGame/Undo");
  TableWorld::Click("Canvas/PlayGame/Hint");
  TableWorld::table().DrawCard();
  EXPECT_EQ(TableWorld::Board(), during);
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(CheckBoardWhole(TableWorld::Board()), "");
  // At rest, the undo takes the move back and turns the king face down again.
  ASSERT_TRUE(TableWorld::Click("Canvas/PlayGame/Undo"));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(TableWorld::Board().Collums[1], Cards("KD 5H"));
  EXPECT_EQ(TableWorld::Board().CardFlip[1], 1);
  EXPECT_FALSE(TableWorld::table().Cards[static_cast<size_t>(C("KD"))]->isFlip());
}

TEST(TablePlay, StockPressDrawsAndCounts) {
  TableWorld w;
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  const int top = TableWorld::Board().ListCardResult.back();
  w.Tap(TableWorld::ScreenOf({PositionOrigin().x, PositionOrigin().y, 0}));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(TableWorld::Board().GetLastCardDrawed(), top);
  EXPECT_EQ(TableWorld::Board().MoveCount, 1);
  EXPECT_TRUE(TableWorld::table().Cards[static_cast<size_t>(top)]->isFlip());
}

// A draw of three: the cards slide out one after another, each in 0.1 s with an
// in-cubic start (slow, then fast), to their places in the fan.
TEST(TablePlay, ThreeCardDrawSlidesTheCardsOneAfterAnother) {
  TableWorld w;
  engine::Preferences::Current().SetInt("GAME_MODE", 3);
  w.Start();
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  const SoluteBoard& b = TableWorld::Board();
  ASSERT_EQ(b.MODEDRAW, SoliteGameData::eModeDraw::ThreeCard);
  const std::vector<int> stock = b.ListCardResult;
  const int drawn[3] = {stock[stock.size() - 1], stock[stock.size() - 2], stock[stock.size() - 3]};
  const float from = PositionOrigin().x;
  float to[3];
  for (int k = 0; k < 3; ++k) to[k] = WasteFanPlacement(k, 3).x;
  // Frame by frame, how far each card has come along its way (0 at the stock, 1 in the fan).
  std::vector<std::array<float, 3>> progress;
  w.tw.input().Queue(0, engine::MouseButtonEvent{0, true, TableWorld::ScreenOf({from, PositionOrigin().y, 0})});
  for (int frame = 0; frame < 40; ++frame) {
    w.tw.Step();
    std::array<float, 3> p{};
    for (int k = 0; k < 3; ++k)
      p[static_cast<size_t>(k)] = (TableWorld::table().Cards[static_cast<size_t>(drawn[k])]->transform().position().x - from) / (to[k] - from);
    progress.push_back(p);
  }
  auto firstFrame = [&](int k, auto test) {
    for (size_t f = 0; f < progress.size(); ++f)
      if (test(progress[f][static_cast<size_t>(k)])) return static_cast<int>(f);
    return -1;
  };
  int started[3], arrived[3];
  for (int k = 0; k < 3; ++k) {
    started[k] = firstFrame(k, [](float p) { return p > 0.001f; });
    arrived[k] = firstFrame(k, [](float p) { return p > 0.999f; });
    ASSERT_GE(started[k], 0) << "card " << k;
    ASSERT_GE(arrived[k], 0) << "card " << k;
    // 0.1 s is 6.4 frames of 1/64 s.
    EXPECT_NEAR(arrived[k] - started[k], 6, 1) << "card " << k;
    // In-cubic: half the time gives an eighth of the way.
    EXPECT_LT(progress[static_cast<size_t>(started[k] + 2)][static_cast<size_t>(k)], 0.3f) << "card " << k;
  }
  for (int k = 1; k < 3; ++k) {
    EXPECT_GE(started[k], arrived[k - 1] - 1) << "card " << k << " waits for the one before";
    EXPECT_NEAR(started[k] - started[k - 1], 6, 1);
  }
  EXPECT_EQ(b.MoveCount, 1) << "one move for the group";
}

TEST(TablePlay, BrokenSavedBoardsGiveAFreshDealAndALoggedError) {
  const SoluteBoard good = SmallGame();
  const std::string text = SaveBoardText(good, -1);
  const std::string cases[] = {
      text.substr(0, text.find('*', text.find('*') + 1)),  // too few fields
      [&] {  // a card twice: the stock's first card replaced by the six of spades
        SoluteBoard b = good;
        b.ListCardResult[0] = C("6S");
        return SaveBoardText(b, -1);
      }(),
      [&] {  // a face-down count beyond its column
        SoluteBoard b = good;
        b.CardFlip[1] = 5;
        return SaveBoardText(b, -1);
      }(),
  };
  for (const std::string& broken : cases) {
    TableWorld w;
    engine::ScopedLogCapture log;
    engine::Preferences::Current().SetString(Table::DATA_GAME, broken);
    w.Start();
    EXPECT_TRUE(log.ContainsError("saved game is damaged")) << broken;
    EXPECT_EQ(engine::Preferences::Current().GetString(Table::DATA_GAME), "");
    ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(CheckBoardWhole(TableWorld::Board()), "");
    EXPECT_EQ(TableWorld::Board().ListCardResult.size(), 24u) << "a fresh deal";
  }
}

TEST(TablePlay, ClassicWinLocksTheCardsAndEntersTheTimeOnce) {
  TableWorld w;
  StartWithSaved(w, OneMoveFromWinning());
  ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
  ASSERT_TRUE(w.Settle());
  w.Tap(ScreenOfCard(51));
  ASSERT_TRUE(w.Settle());
  ASSERT_TRUE(TableWorld::Board().won);
  EXPECT_EQ(engine::Preferences::Current().GetInt("TOP_SCOREKLONDIKE1"), 65);
  EXPECT_EQ(engine::Preferences::Current().GetString(Table::DATA_GAME), "") << "a won board is not kept";
  // Behind the result the king cannot come off again: no second win, no second time.
  for (Card* card : TableWorld::table().Cards) EXPECT_FALSE(card->boxEnabled());
  w.Drag(ScreenOfCard(51), ScreenOfSlot(0), 6);
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(TableWorld::Board().FoundationCount(), 52);
  EXPECT_EQ(engine::Preferences::Current().GetInt("TOP_SCOREKLONDIKE2"), 10000);
  engine::GameObject* result = engine::GameObject::Find("Canvas/ResultPopUp");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  // Next: the win show, then a new deal.
  ASSERT_TRUE(TableWorld::Click("Canvas/ResultPopUp/Box/Next"));
  ASSERT_TRUE(w.tw.StepUntil([] { return TableWorld::table().isDealing(); }, 2000));
  ASSERT_TRUE(w.Settle());
  EXPECT_FALSE(TableWorld::Board().won);
  EXPECT_EQ(TableWorld::Board().ListCardResult.size(), 24u);
}

}  // namespace
