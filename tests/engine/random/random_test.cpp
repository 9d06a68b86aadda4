/*
 * Checks the shared static generator: seeding and saved states must replay a sequence, and ranges
 * and shapes must keep their bounds. The state is global, so each test seeds it first, which also
 * makes the sampled checks repeatable.
 */
#include "engine/random/random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<uint32_t> Draws(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
  return out;
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(1234);
  const auto first = Draws(50);
  Random::InitState(1234);
  EXPECT_EQ(Draws(50), first);
  Random::InitState(1235);
  EXPECT_NE(Draws(50), first);
  Random::InitState(0);
  EXPECT_NE(Draws(50), first);
}

TEST(RandomTest, SavedStateReplays) {
  Random::InitState(7);
  Draws(3);
  // Saved three draws in, so the replay cannot pass by merely seeding again.
  const Random::State saved = Random::state();
  const auto next = Draws(10);
  Random::SetState(saved);
  EXPECT_EQ(Draws(10), next);
}

TEST(RandomTest, IntRangeBounds) {
  struct Case {
    int min, max;
    int lo, hi;  // every result in [lo, hi]
  };
  // Covers equal ends, reversed ends, which give min (5, 3 yields 5), and INT_MIN to INT_MAX,
  // whose width overflows an int.
  const Case cases[] = {
      {0, 1, 0, 0},   {5, 5, 5, 5},   {5, 3, 5, 5},          {-3, 3, -3, 2},
      {0, 2, 0, 1},   {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}, {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
      {-10, -9, -10, -10},
  };
  Random::InitState(99);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
      ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
      seen.insert(v);
    }
    // Small ranges are fully covered: the exclusive end is the only value never drawn.
    if (static_cast<long long>(c.hi) - c.lo < 10) {
      // For -3 to 3 the results are -3 to 2, so six distinct values must turn up in 2000 draws.
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1));
    }
  }
}

TEST(RandomTest, FloatRangesAndShapes) {
  Random::InitState(5);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
    // Reversed float ends still span the interval, unlike the int overload, which returns min.
    const float reversed = Random::Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
