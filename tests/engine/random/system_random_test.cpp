/*
 * Pins the seeded generator to exact sequences, since anything replayed from a seed depends on
 * each draw and on how many draws a call uses. Raw draws are checked first, then bounded calls as
 * scaled samples, and wide ranges as two samples. Pairs of generators with equal seeds show how
 * far a call moves the sequence.
 */
#include "engine/random/random.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

std::vector<int> FirstDraws(int seed, int n) {
  SystemRandom r(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

// Golden sequences: seed 0 starts with the class library's well-known
// 1559595546; the rest were computed with a separate implementation of the
// subtractive algorithm, written from its description. INT_MIN and INT_MAX
// take the overflowing paths of the seeding.
TEST(SystemRandomTest, SequencesPerSeed) {
  struct Case {
    int seed;
    std::vector<int> draws;
  };
  // INT_MIN has no positive counterpart in an int and gives the same draws as INT_MAX. Both differ
  // from seed 0 only in the third value shown, 1649316172 against 1649316166, so five draws are
  // needed to tell them apart.
  const Case cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
      {-7, {822959691, 1871007331, 1419354884, 112231158, 786909589}},
      {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {123456789, {1091672793, 381850644, 1335622286, 865414785, 1968738143}},
      {1000000000, {1965755388, 874852998, 527432995, 308392674, 2086242696}},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstDraws(c.seed, 5), c.draws) << "seed " << c.seed;
}

TEST(SystemRandomTest, RangedDrawsFollowTheSameSamples) {
  // Seed 0 first draws 1559595546; divided by 2147483647 that is about 0.726, and times 10 it
  // truncates to 7.
  SystemRandom tens(0);
  std::vector<int> got;
  for (int i = 0; i < 10; ++i) got.push_back(tens.Next(10));
  EXPECT_EQ(got, (std::vector<int>{7, 8, 7, 5, 2, 5, 9, 4, 9, 2}));

  SystemRandom ranged(7);
  got.clear();
  for (int i = 0; i < 10; ++i) got.push_back(ranged.Next(-5, 5));
  EXPECT_EQ(got, (std::vector<int>{-2, 3, 1, -5, -2, 1, -5, 4, 3, 3}));

  // Each bounded call is exactly one draw, scaled from the same sample NextDouble gives.
  SystemRandom a(99), b(99);
  for (int i = 0; i < 200; ++i) {
    // One sample from b for each bounded call on a. If a call used more or fewer, all later
    // comparisons would drift apart.
    const double s = b.NextDouble();
    switch (i % 3) {
      case 0: EXPECT_EQ(a.Next(1000), static_cast<int>(s * 1000)); break;
      case 1: EXPECT_EQ(a.Next(3, 17), static_cast<int>(s * 14) + 3); break;
      case 2: EXPECT_EQ(a.Next(0, 1 << 30), static_cast<int>(s * (1 << 30))); break;
    }
  }
}

TEST(SystemRandomTest, WideRangesTakeTwoDraws) {
  SystemRandom r(3);
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(r.Next(INT_MIN, INT_MAX));
  EXPECT_EQ(got, (std::vector<int>{-630327711, 1857544708, 1203643910, -537294309, -748827237, 1078246961}));

  // From -2 to INT_MAX is 2147483649 values, more than an int can count. That call must use two
  // samples, so plain draws twice to stay level.
  SystemRandom wide(5), plain(5);
  wide.Next(-2, INT_MAX);
  plain.Next();
  plain.Next();
  EXPECT_EQ(wide.Next(), plain.Next());
}

TEST(SystemRandomTest, BoundsHold) {
  SystemRandom r(2024);
  for (int i = 0; i < 20000; ++i) {
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const int n = r.Next(7);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
    const int m = r.Next(-3, 4);
    ASSERT_GE(m, -3);
    ASSERT_LT(m, 4);
    const int w = r.Next(INT_MIN, INT_MAX);
    ASSERT_LT(w, INT_MAX);
  }
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(5, 5), 5);
}

TEST(SystemRandomTest, BadBoundsAreLoggedNotThrown) {
  ScopedLogCapture log;
  SystemRandom r(0), untouched(0);
  // A negative limit gives 0, and reversed ends give the lower argument, here 5.
  EXPECT_EQ(r.Next(-1), 0);
  EXPECT_EQ(r.Next(5, 2), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(r.Next(), untouched.Next());  // refused calls draw nothing
}

TEST(SystemRandomTest, DefaultSeedComesFromTheTickSource) {
  // The tick source is read at construction, so ticked keeps seed 42 after the source is replaced.
  // An empty source restores the default, and unticked then starts like seed 0.
  SystemRandom::SetTickSource([] { return 42; });
  SystemRandom ticked;
  SystemRandom::SetTickSource({});
  SystemRandom unticked;
  EXPECT_EQ(ticked.Next(), 1434747710);
  EXPECT_EQ(unticked.Next(), 1559595546);
}

}  // namespace
}  // namespace engine
