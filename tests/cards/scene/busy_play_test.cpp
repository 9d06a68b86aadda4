// Presses that do not wait for the table to come to rest: random taps,
// drags, draws, undos, hints and new deals fired every few frames. Whatever
// the order, once at rest the board is whole and every card shows what the
// board says.

#include <random>

#include <gtest/gtest.h>

#include "cards/table/card.h"
#include "tests/cards/table_world.h"

using namespace cards;

namespace {

using cards_test::TableWorld;

void ExpectCardsMatchTheBoard(const char* when) {
  const SoluteBoard& b = TableWorld::Board();
  ASSERT_EQ(CheckBoardWhole(b), "") << when;
  for (int v = 0; v < 52; ++v) {
    const Card* card = TableWorld::table().Cards[static_cast<size_t>(v)];
    const CardPlace place = b.Find(v);
    EXPECT_EQ(card->isFlip(), b.IsFaceUp(v)) << when << ": card " << v;
    EXPECT_EQ(card->Collum(), place.collum) << when << ": card " << v;
    EXPECT_EQ(card->Index(), place.index) << when << ": card " << v;
  }
}

TEST(BusyPlay, PressesThatDoNotWaitNeverBreakTheBoard) {
  for (unsigned seed : {3u, 11u}) {
    TableWorld w;
    w.Start();
    ASSERT_TRUE(TableWorld::Click("Canvas/Home/Classis"));
    ASSERT_TRUE(w.Settle());
    std::mt19937 pick(seed);
    for (int step = 0; step < 120; ++step) {
      const SoluteBoard& b = TableWorld::Board();
      const int roll = static_cast<int>(pick() % 20);
      if (roll < 8) {
        // A face-up card somewhere, tapped or dragged to a random column.
        std::vector<int> up;
        for (int v = 0; v < 52; ++v)
          if (b.IsFaceUp(v)) up.push_back(v);
        if (!up.empty()) {
          const int v = up[pick() % up.size()];
          const engine::Vector2 from = TableWorld::ScreenOf(TableWorld::table().Cards[static_cast<size_t>(v)]->transform().position());
          if (roll < 4) {
            w.Tap(from);
          } else {
            const engine::Vector2 slot = SlotPosition(static_cast<int>(pick() % 11));
            w.Drag(from, TableWorld::ScreenOf({slot.x, slot.y - 0.5f, 0}), 1 + static_cast<int>(pick() % 3));
          }
        }
      } else if (roll < 13) {
        w.Tap(TableWorld::ScreenOf({PositionOrigin().x, PositionOrigin().y, 0}));
      } else if (roll < 17) {
        TableWorld::Click("Canvas/PlayGame/Undo");
      } else if (roll < 19) {
        TableWorld::Click("Canvas/PlayGame/Hint");
      } else {
        TableWorld::Click("Canvas/PlayGame/NewGame");
      }
      w.tw.Step(static_cast<int>(pick() % 4));
      ASSERT_EQ(CheckBoardWhole(TableWorld::Board()), "") << "seed " << seed << " step " << step;
    }
    // Pop-ups that the presses opened (a finish offer, a loss, a win) are closed by a new deal.
    ASSERT_TRUE(w.Settle(4000));
    ExpectCardsMatchTheBoard("at rest");
  }
}

}  // namespace
