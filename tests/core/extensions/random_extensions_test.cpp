/*
 * Checks shuffling, random picks and swapping, with fixed seeds so that each run repeats. Three
 * sources of randomness are in play: the global engine::Random, the generator held by
 * RandomUtility, and one passed in by the caller. A test must seed the source that its function
 * draws from. The two Shuffle functions differ on purpose in these expectations: the Extensions
 * one never leaves an element in place, while the RandomUtility one can return the list unchanged.
 */
#include "core/extensions/random_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random_utility.h"
#include "engine/log/log.h"

namespace {

using Perm = std::vector<int>;

TEST(ExtensionsShuffleTest, EveryElementLeavesItsPlace) {
  // Two elements always swap; three only ever form one of the two 3-cycles.
  std::set<Perm> seenOfThree;
  for (int seed = 0; seed < 200; ++seed) {
    engine::Random::InitState(seed);
    Perm two{0, 1};
    Extensions::Shuffle(two);
    EXPECT_EQ(two, (Perm{1, 0}));
    Perm three{0, 1, 2};
    Extensions::Shuffle(three);
    for (int i = 0; i < 3; ++i) EXPECT_NE(three[static_cast<size_t>(i)], i) << "seed " << seed;
    seenOfThree.insert(three);
  }
  // Over 200 seeds both cycles have to turn up, so a shuffle stuck on one rotation would fail.
  EXPECT_EQ(seenOfThree, (std::set<Perm>{{1, 2, 0}, {2, 0, 1}}));
  Perm one{7};
  Extensions::Shuffle(one);
  EXPECT_EQ(one, Perm{7});
}

TEST(RandomUtilityTest, ShuffleIsUniformFisherYates) {
  UniUtilities::RandomUtility::rng() = engine::SystemRandom(1234);
  std::map<Perm, int> counts;
  for (int i = 0; i < 6000; ++i) {
    Perm p{0, 1, 2};
    UniUtilities::RandomUtility::Shuffle(p);
    ++counts[p];
  }
  ASSERT_EQ(counts.size(), 6u);  // the identity too: k may equal n
  // 6000 shuffles over 6 orders average 1000 each; the fixed seed keeps the deviation the same in
  // every run.
  for (const auto& [perm, n] : counts) EXPECT_NEAR(n, 1000, 150);
}

TEST(RandomUtilityTest, ShuffleFollowsTheSeededSequence) {
  // k = Next(n) for n = 3, 2 decides the result; replay the draws by hand.
  engine::SystemRandom replay(99);
  Perm expected{10, 20, 30};
  for (int n = 3; n > 1;) {
    // The draw uses n before the decrement, so k can equal the slot being filled and the element
    // then stays.
    const int k = replay.Next(n);
    --n;
    std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
  }
  UniUtilities::RandomUtility::rng() = engine::SystemRandom(99);
  Perm list{10, 20, 30};
  UniUtilities::RandomUtility::Shuffle(list);
  EXPECT_EQ(list, expected);
}

TEST(RandomUtilityTest, NextShuffledGivesEachOncePerCycleAndReshufflesAtTheEnd) {
  UniUtilities::RandomUtility::rng() = engine::SystemRandom(7);
  std::vector<std::string> list{"a", "b", "c"};
  int index = -1;
  for (int cycle = 0; cycle < 5; ++cycle) {
    std::set<std::string> got;
    for (int i = 0; i < 3; ++i) {
      got.insert(UniUtilities::RandomUtility::NextShuffled(list, index));
      // The index reads 1, 2, 0 after the three draws of a cycle; 0 means the list is used up and
      // the next call starts a new cycle.
      EXPECT_EQ(index, i == 2 ? 0 : i + 1);
    }
    EXPECT_EQ(got.size(), 3u);
  }
  std::vector<std::string> empty;
  int at = 0;
  engine::ScopedLogCapture log;
  EXPECT_EQ(UniUtilities::RandomUtility::NextShuffled(empty, at), "");
  EXPECT_TRUE(log.ContainsError("empty"));
}

TEST(GetRandomElementTest, PicksInsideAndRefusesEmpty) {
  engine::Random::InitState(3);
  const std::vector<int> list{4, 5, 6};
  const std::array<int, 2> array{8, 9};
  const std::map<std::string, int> dict{{"x", 1}, {"y", 2}};
  engine::SystemRandom rng(5);
  for (int i = 0; i < 50; ++i) {
    const int fromList = Extensions::GetRandomElement(list);
    EXPECT_TRUE(fromList >= 4 && fromList <= 6);
    const int fromArray = Extensions::GetRandomElement(array, rng);
    EXPECT_TRUE(fromArray == 8 || fromArray == 9);
    const auto pair = Extensions::GetRandomElement(dict);
    // A map yields a whole entry, so key and value must still belong together.
    EXPECT_EQ(dict.at(pair.first), pair.second);
  }
  engine::ScopedLogCapture log;
  EXPECT_EQ(Extensions::GetRandomElement(std::vector<int>{}), 0);
  EXPECT_EQ(Extensions::GetRandomElement(std::vector<std::string>{}, rng), "");
  // Both empty picks return a default value and log one error each.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(NextBoolTest, IsNextHundredAtLeastFifty) {
  // Equal seeds keep the generators in step only if NextBool consumes a single Next(100) per call.
  engine::SystemRandom a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Extensions::NextBool(a), b.Next(100) >= 50);
}

TEST(SwapTest, OutOfRangeChangesNothing) {
  std::vector<int> v{1, 2};
  engine::ScopedLogCapture log;
  // Index 2 is one past the end of two elements.
  Extensions::Swap(v, 0, 2);
  EXPECT_EQ(v, (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.ContainsError());
  Extensions::Swap(v, 0, 1);
  EXPECT_EQ(v, (std::vector<int>{2, 1}));
}

}  // namespace
