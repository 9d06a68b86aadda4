// The built-in world records fit the courses as they run: each course's record
// lies a little ahead of its fastest computer runner, so the fastest runners
// come near it and a plain run stays well behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/log.h"
#include "race/records/world_record_data.h"
#include "tests/race/hardness_races.h"

namespace race::testing {
namespace {

class WorldRecordOfEveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(WorldRecordOfEveryCourse, LiesJustAheadOfTheFastestRunners) {
  const int course = GetParam();
  const float record = RaceWorldRecords().GetWorldRecordDataOfMap(course);
  ASSERT_GT(record, 0);
  engine::Log::SetEnabled(false);
  const HardnessRace race = RunHardnessRace(course, {100, 100, 100}, 77);
  const HardnessRace slow = RunHardnessRace(course, {0, 0, 0}, 78);
  engine::Log::SetEnabled(true);
  ASSERT_TRUE(race.finished && slow.finished);
  const float fastest = *std::min_element(race.frames.begin() + 1, race.frames.end()) / 60.0f;
  const float slowest = *std::max_element(slow.frames.begin() + 1, slow.frames.end()) / 60.0f;
  const float tapper = race.frames[0] / 60.0f;
  // The fastest computer runner within 6 % of the record, never ahead of it.
  EXPECT_LT(record, fastest);
  EXPECT_GT(record, fastest * 0.94f);
  // A quick tapper does not beat it either; the slowest runner reads well behind.
  EXPECT_LT(record, tapper);
  const WorldRecordData& table = RaceWorldRecords();
  EXPECT_GT(BetterThanShare(table.GetPercentageOfPersonalRecord(course, fastest)), 90);
  EXPECT_LT(BetterThanShare(table.GetPercentageOfPersonalRecord(course, slowest)), 90);
  EXPECT_LT(BetterThanShare(table.GetPercentageOfPersonalRecord(course, slowest)),
            BetterThanShare(table.GetPercentageOfPersonalRecord(course, fastest)));
}

INSTANTIATE_TEST_SUITE_P(Courses, WorldRecordOfEveryCourse, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace race::testing
