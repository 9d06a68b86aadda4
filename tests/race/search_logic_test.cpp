/*
 * Checks the logic behind the opponent search without running a real search: the name table and
 * its text parser, the draw that keeps names apart, and the growth of the search bar. The draw
 * tests pass scripted lambdas in place of chance, so each collision and retry is known beforehand.
 * The bar tests move time by hand through Advance.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/testing/test_world.h"
#include "race/matchmaking/name_table.h"
#include "race/matchmaking/search_bar.h"

namespace race::GameUI {
namespace {

TEST(NameTableTest, TheTableHoldsItsRepeats) {
  engine::testing::TestWorld world;
  const auto& names = NameTable::Names();
  // 288 entries hold 252 distinct names, so 36 are repeats. Two different indices can therefore
  // still give the same name.
  EXPECT_EQ(names.size(), 288u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 252u);
  for (const std::string& n : names) {
    EXPECT_GE(n.size(), 3u) << n;
    EXPECT_LE(n.size(), 20u) << n;
  }
}

TEST(NameTableTest, LinesAreCleaned) {
  // The carriage return is stripped from Ada, while the comment, the empty line and the line
  // holding a control character are dropped whole.
  EXPECT_EQ(NameTable::FromText("# comment\nAda\r\n\nbad\x01name\nMilo"), (std::vector<std::string>{"Ada", "Milo"}));
  EXPECT_TRUE(NameTable::FromText("").empty());
}

TEST(DrawNameTest, NamesStayApartWithinASearch) {
  const std::vector<std::string> names{"a", "b", "c", "d", "e"};
  std::vector<int> used;
  int next = 0;
  // A draw that repeats each index twice: the repeat is retried.
  auto draw = [&](int n) { return (next++ / 2) % n; };
  std::set<std::string> got;
  // The draws run 0,0,1,1,2,2,3: the first name takes one draw and each later one takes two, since
  // its first index is already used.
  for (int i = 0; i < 4; ++i) got.insert(DrawName(names, used, draw));
  EXPECT_EQ(got.size(), 4u);
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3}));
}

TEST(DrawNameTest, TenCollisionsGiveTheLastDrawnNameAndRecordNothing) {
  const std::vector<std::string> names{"a", "b", "c"};
  std::vector<int> used{0, 1, 2};
  int calls = 0;
  auto draw = [&](int) { return calls++ % 3; };
  EXPECT_EQ(DrawName(names, used, draw), "a");  // draws 0,1,2,0,1,2,0,1,2,0
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(used.size(), 3u);
  EXPECT_EQ(DrawName({}, used, draw), "");
}

TEST(SearchBar, OverlappingGrowthsStillEndFull) {
  // Slot 1 grows for 0.5 s; slot 2 starts 0.1 s later and grows for 0.3 s
  // towards the full bar. The earlier, slower growth must not win at the end.
  SearchBarGrowth bar;
  const float full = 300;
  bar.Reset(full / 3);
  bar.Retarget(full * 2 / 3, 0.5f);
  for (int i = 0; i < 6; ++i) bar.Advance(1.0f / 60);
  bar.Retarget(full, 0.3f);
  for (int i = 0; i < 60; ++i) bar.Advance(1.0f / 60);
  EXPECT_FLOAT_EQ(bar.width(), full);
  EXPECT_FALSE(bar.running());
}

TEST(SearchBar, ZeroTimeJumpsAtOnce) {
  SearchBarGrowth bar;
  bar.Reset(0);
  bar.Retarget(100, 0);
  EXPECT_EQ(bar.width(), 100);
  // Growth is linear and may also shrink the bar: from 100 towards 50 over 1 s, half the time
  // gives 75.
  bar.Retarget(50, 1);
  EXPECT_EQ(bar.Advance(0.5f), 75);
}

}  // namespace
}  // namespace race::GameUI
