// On every course the computer runners' hardness orders them: the hardest is
// mostly first among them, a middle one is no slower than the easiest, and no
// runner falls at the same gap again and again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/log/log.h"
#include "tests/race/hardness_races.h"

namespace race::testing {
namespace {

// Hardness of computer runners 1 to 3 in each race.
const std::array<std::array<int, 3>, 6> kTable = {{
    {0, 50, 100},
    {50, 100, 0},
    {100, 0, 50},
    {20, 70, 90},
    {85, 35, 60},
    {45, 95, 10},
}};

class HardnessOnEveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(HardnessOnEveryCourse, OrdersTheComputerRunners) {
  engine::Log::SetEnabled(false);
  int hardestFirst = 0;
  double easiest = 0, middle = 0;
  for (size_t race = 0; race < kTable.size(); ++race) {
    const std::array<int, 3>& hardness = kTable[race];
    SCOPED_TRACE("race " + std::to_string(race));
    const HardnessRace result = RunHardnessRace(GetParam(), hardness, 500 + static_cast<int>(race));
    ASSERT_TRUE(result.finished) << "a runner never finished";
    const auto ranked = [&](int nth) {  // the computer runner of the nth-lowest hardness (1-based runner)
      std::array<int, 3> order = {1, 2, 3};
      std::sort(order.begin(), order.end(), [&](int a, int b) {
        return hardness[static_cast<size_t>(a - 1)] < hardness[static_cast<size_t>(b - 1)];
      });
      return order[static_cast<size_t>(nth)];
    };
    const auto frames = [&](int runner) { return result.frames[static_cast<size_t>(runner)]; };
    const int hardest = ranked(2);
    if (frames(hardest) <= std::min(frames(ranked(0)), frames(ranked(1)))) ++hardestFirst;
    easiest += frames(ranked(0));
    middle += frames(ranked(1));
    for (int r = 1; r < 4; ++r)
      EXPECT_LE(MostFallsAtOneGap(result.falls[static_cast<size_t>(r)]), 1)
          << "hardness " << hardness[static_cast<size_t>(r - 1)] << " fell again and again at one gap";
  }
  engine::Log::SetEnabled(true);
  EXPECT_GE(hardestFirst, static_cast<int>(kTable.size()) - 1) << "the hardest runner first among the computers";
  EXPECT_LE(middle, easiest) << "a middle hardness slower than the easiest";
}

INSTANTIATE_TEST_SUITE_P(Courses, HardnessOnEveryCourse, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace race::testing
