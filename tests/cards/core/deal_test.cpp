#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "cards/core/deal.h"
#include "tests/cards/random_source.h"

using namespace cards;

namespace {

using cards_test::Lowest;
using cards_test::Seeded;

TEST(Deal, ShapeOfTheModelDeal) {
  for (unsigned seed : {1u, 7u, 99u}) {
    SoluteBoard b;
    Restart(b, Seeded(seed));
    for (int c = 0; c < 7; ++c) {
      EXPECT_EQ(b.GetLenghtCollum(c), c + 1);
      EXPECT_EQ(b.CardFlip[static_cast<size_t>(c)], c);
      for (int i = 0; i <= c; ++i)
        EXPECT_EQ(b.Collums[static_cast<size_t>(c)][static_cast<size_t>(i)], b.CardValues[static_cast<size_t>(SumNumber(c) + i)]);
    }
    for (int d = 7; d <= 10; ++d) EXPECT_EQ(b.GetLenghtCollum(d), 0);
    ASSERT_EQ(b.ListCardResult.size(), 24u);
    EXPECT_TRUE(std::equal(b.ListCardResult.begin(), b.ListCardResult.end(), b.CardValues.begin() + 28));
    EXPECT_TRUE(b.ListCardDrawed.empty());
    EXPECT_EQ(CheckBoardWhole(b), "");
    // Columns 5 and 6: face-down cards descending from the bottom, the lowest next to turn.
    for (int k : {5, 6}) {
      const auto& col = b.Collums[static_cast<size_t>(k)];
      EXPECT_TRUE(std::is_sorted(col.begin(), col.begin() + k, std::greater<int>())) << "column " << k;
    }
  }
}

TEST(Deal, ShuffleKeepsEveryCardOnce) {
  for (unsigned seed : {3u, 4u, 5u, 6u}) {
    std::array<int, 52> values;
    CardControl(values, SoliteGameData::eCardControl::Init, Seeded(seed));
    CardControl(values, SoliteGameData::eCardControl::Shuffer, Seeded(seed));
    std::array<int, 52> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  }
}

// No card is bound to a place: from the order a win show leaves (51 .. 0), every
// position holds each card about once in 52 deals, never in more than a few per cent.
TEST(Deal, ShufflePositionsSpreadEvenly) {
  constexpr int kShuffles = 20000;
  std::vector<std::array<int, 52>> seen(52, std::array<int, 52>{});
  RandomRange random = Seeded(2024);
  for (int n = 0; n < kShuffles; ++n) {
    std::array<int, 52> values;
    std::iota(values.rbegin(), values.rend(), 0);
    CardControl(values, SoliteGameData::eCardControl::Shuffer, random);
    for (size_t p = 0; p < 52; ++p) ++seen[p][static_cast<size_t>(values[p])];
  }
  int most = 0;
  for (const auto& position : seen)
    for (int count : position) most = std::max(most, count);
  EXPECT_LT(most, kShuffles * 3 / 100) << "a card keeps to one position";
  // The ace the old shuffle always put second in the stock.
  EXPECT_LT(seen[50][0], kShuffles * 3 / 100);
}

TEST(Deal, ShuffleStartsFromTheCurrentOrder) {
  std::array<int, 52> a, b;
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.rbegin(), b.rend(), 0);  // 51 .. 0
  CardControl(a, SoliteGameData::eCardControl::Shuffer, Seeded(11));
  CardControl(b, SoliteGameData::eCardControl::Shuffer, Seeded(11));
  EXPECT_NE(a, b);
  // The same draws from the same source move the same places: b is a with every value v as 51 - v.
  for (size_t i = 0; i < 52; ++i) EXPECT_EQ(b[i], 51 - a[i]);
}

TEST(Deal, LowBottomCardsChangePlaceInColumnsTwoToFour) {
  struct Case {
    int column, bottomValue;
    int swappedWith;  // deal position, or -1 when nothing moves
  };
  const Case cases[] = {
      {3, 0, 8}, {3, 7, 8}, {3, 8, -1}, {4, 5, 12}, {4, 51, -1}, {2, 3, 5}, {2, 20, -1},
  };
  for (const Case& c : cases) {
    std::array<int, 52> values;
    std::iota(values.begin(), values.end(), 0);
    const int s = SumNumber(c.column);
    // Put the low card at the bottom of the column, keeping the array a permutation.
    std::swap(values[static_cast<size_t>(s)], values[static_cast<size_t>(c.bottomValue)]);
    const std::array<int, 52> before = values;
    CheckCollum(values, c.column, Lowest());
    if (c.swappedWith < 0) {
      EXPECT_EQ(values, before) << "column " << c.column;
    } else {
      EXPECT_EQ(values[static_cast<size_t>(c.swappedWith)], c.bottomValue) << "column " << c.column;
      EXPECT_EQ(values[static_cast<size_t>(s)], before[static_cast<size_t>(c.swappedWith)]);
    }
  }
}

TEST(Deal, SumNumberIsTheTriangleNumber) {
  const int expected[] = {0, 1, 3, 6, 10, 15, 21, 28};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(SumNumber(n), expected[n]);
}

TEST(Deal, RestartClearsTheGameButKeepsTheDrawMode) {
  SoluteBoard b;
  b.MODEDRAW = SoliteGameData::eModeDraw::ThreeCard;
  b.MoveCount = 9;
  b.Time = 40;
  b.won = true;
  b.m_Undo.emplace_back(1, 2, 3, 4, false);
  Restart(b, Seeded(2));
  EXPECT_EQ(b.MoveCount, 0);
  EXPECT_EQ(b.Time, 0);
  EXPECT_FALSE(b.won);
  EXPECT_TRUE(b.m_Undo.empty());
  EXPECT_EQ(b.MODEDRAW, SoliteGameData::eModeDraw::ThreeCard);
}

}  // namespace
