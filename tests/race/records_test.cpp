/*
 * Checks that the best time of each map survives being stored as JSON text in the preferences,
 * that damaged text is kept aside, and how a time compares with the world records. The fixture
 * drives the single MapRecordManager through timed races, then reads the stored text or resets the
 * manager so that the next access loads the store again. It is also reset around each test, so no
 * loaded records pass from one to the next. The world record tests need no manager and work on
 * tables built by hand, parsed or loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/log/log.h"
#include "engine/testing/test_world.h"
#include "race/records/map_record_manager.h"
#include "race/records/world_record_data.h"

namespace race {
namespace {

class Records : public ::testing::Test {
 protected:
  void SetUp() override { MapRecordManager::ResetInstance(); }
  void TearDown() override { MapRecordManager::ResetInstance(); }
  // A finished race on `map` that took `seconds`.
  void Race(int map, float seconds, bool win) {
    MapRecordManager& m = MapRecordManager::Instance();
    m.StartTimer();
    // The time is set directly instead of being added up from frames, so the recorded value is
    // exactly `seconds`.
    m.timer = seconds;
    m.EndTimer(map, win);
  }
  engine::testing::TestWorld world;
};

TEST_F(Records, FirstWinStoresTheTimeAndOnlyFasterWinsReplaceIt) {
  Race(0, 41.37f, true);
  // The whole text is compared, so the number format counts too: 41.37 must be written in its
  // short form, not as the longer expansion of the float.
  EXPECT_EQ(world.prefs().GetString("MyRecords"), R"({"mapData":[{"mapID":0,"time":41.37}]})");
  Race(0, 45.0f, true);   // slower
  Race(0, 30.0f, false);  // lost
  Race(3, 58.2f, true);
  EXPECT_EQ(world.prefs().GetString("MyRecords"), R"({"mapData":[{"mapID":0,"time":41.37},{"mapID":3,"time":58.2}]})");
  // The faster win replaces the entry of map 0 in place, so map 3 stays second and no map appears
  // twice.
  Race(0, 40.5f, true);
  EXPECT_EQ(world.prefs().GetString("MyRecords"), R"({"mapData":[{"mapID":0,"time":40.5},{"mapID":3,"time":58.2}]})");
}

TEST_F(Records, TimesReadBackAsTheSameFloat) {
  // A fixed seed gives the same times in each run, so a failure can be repeated.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> seconds(0.001f, 5000.0f);
  LevelRecordData records;
  for (int i = 0; i < 20000; ++i) records.mapData.push_back({i, seconds(random)});
  // The float right after 41.37 needs more digits than 41.37 does. Writing too few would read back
  // as its neighbour. The next entry tries a very small value.
  records.mapData.push_back({20000, std::nextafter(41.37f, 100.0f)});
  records.mapData.push_back({20001, 1e-7f});
  const LevelRecordData::ReadResult back = LevelRecordData::FromJson(records.ToJson());
  ASSERT_FALSE(back.damaged);
  ASSERT_EQ(back.records.mapData.size(), records.mapData.size());
  for (size_t i = 0; i < records.mapData.size(); ++i) {
    ASSERT_EQ(back.records.mapData[i].mapID, records.mapData[i].mapID) << i;
    ASSERT_EQ(back.records.mapData[i].time, records.mapData[i].time) << i;
  }
}

TEST_F(Records, ATimeEqualToTheBestStaysTheBestAfterAReload) {
  Race(2, 33.3f, true);
  MapRecordManager::ResetInstance();  // a new run reads the store again
  // Compared exactly on purpose: if the reload moved the value even slightly, an equal time could
  // count as faster or slower than the best.
  EXPECT_EQ(MapRecordManager::Instance().MyRecords().GetTimeOfMap(2), 33.3f);
}

TEST_F(Records, UnreadableRecordsAreLoggedKeptAsideAndNotLostAtTheNextWin) {
  struct Case {
    const char* stored;
    size_t readable;  // entries that survive
  };
  // The first two texts are unusable as a whole. The others hold one bad entry each (text for a
  // time, a negative map, 1e39, which is beyond a float's range of about 3.4e38), and the entry of
  // map 4 must survive.
  const Case cases[] = {
      {"{\"mapData\":[{\"mapID\":0,\"time\":41.", 0},
      {"[1,2,3]", 0},
      {"{\"mapData\":[{\"mapID\":0,\"time\":\"fast\"},{\"mapID\":4,\"time\":12.5}]}", 1},
      {"{\"mapData\":[{\"mapID\":-3,\"time\":1},{\"mapID\":4,\"time\":12.5}]}", 1},
      {"{\"mapData\":[{\"mapID\":2,\"time\":1e39},{\"mapID\":4,\"time\":12.5}]}", 1},
  };
  for (const Case& c : cases) {
    // Each case needs an empty store, because text kept aside by the case before would push this
    // one to a numbered key.
    world.prefs().DeleteAll();
    MapRecordManager::ResetInstance();
    world.prefs().SetString("MyRecords", c.stored);
    engine::ScopedLogCapture log;
    EXPECT_EQ(MapRecordManager::Instance().MyRecords().mapData.size(), c.readable) << c.stored;
    EXPECT_TRUE(log.ContainsError("MyRecords")) << c.stored;
    EXPECT_EQ(world.prefs().GetString("MyRecords_Unreadable"), c.stored);
    Race(7, 20.0f, true);
    EXPECT_EQ(world.prefs().GetString("MyRecords_Unreadable"), c.stored) << "the old text survives the next win";
  }
}

TEST_F(Records, ASecondDamagedTextIsKeptBesideTheFirst) {
  world.prefs().SetString("MyRecords_Unreadable", "older");
  world.prefs().SetString("MyRecords", "{broken");
  engine::ScopedLogCapture log;
  // Reading the records is what loads the store. The first key is already taken, so the damaged
  // text goes to the key ending in _2 and the older text is not overwritten.
  MapRecordManager::Instance().MyRecords();
  EXPECT_EQ(world.prefs().GetString("MyRecords_Unreadable"), "older");
  EXPECT_EQ(world.prefs().GetString("MyRecords_Unreadable_2"), "{broken");
}

TEST_F(Records, TimerAdvancesOnlyWhileRunning) {
  MapRecordManager& m = MapRecordManager::Instance();
  std::vector<float> seen;
  m.OnTimeChanged.AddListener([&](float t) { seen.push_back(t); });
  m.MyUpdate(0.5f);
  m.StartTimer();
  m.MyUpdate(0.25f);
  m.MyUpdate(0.25f);
  m.EndTimer(0, false);
  m.MyUpdate(1.0f);
  // Listeners get the running total, not the frame time. The updates before the start and after
  // the end add nothing, and a lost race still leaves its last time readable.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(m.GetLastTimeOfMap(), 0.5f);
}

TEST(WorldRecords, PercentileAndTheShareItBeats) {
  WorldRecordData data;
  data.worldRecordData = {{1, 40.0f, 0}, {2, 0.0f, 0}};
  struct Case {
    int map;
    float time;
    float percentile;
    float share;
  };
  // The share is 100 minus the percentile, held at 100: 80 s against a record of 40 gives 100 -
  // 68.136 = 31.864, while 20 s gives a negative percentile and still 100. Times or records of 0
  // or less count as percentile 0.
  const Case cases[] = {
      {0, 40.0f, 0, 100},          {0, 80.0f, 68.136f, 31.864f}, {0, 0.0f, 0, 100},
      {0, -5.0f, 0, 100},          {0, 20.0f, -213.834f, 100},     {1, 10.0f, 0, 100},  // a record of 0
  };
  for (const Case& c : cases) {
    const float p = data.GetPercentageOfPersonalRecord(c.map, c.time);
    EXPECT_NEAR(p, c.percentile, 0.01f) << c.time;
    EXPECT_NEAR(BetterThanShare(p), c.share, 0.01f) << c.time;
  }
  engine::ScopedLogCapture log;
  EXPECT_EQ(data.GetPercentageOfPersonalRecord(7, 50.0f), 0.0f);
  EXPECT_EQ(data.GetWorldRecordDataOfMap(7), 0.0f);
  EXPECT_TRUE(log.ContainsWarning("MapID: 7 world record not found"));
}

TEST(WorldRecords, TheTableCoversEveryMapAndBrokenTablesAreRefused) {
  const WorldRecordData table = WorldRecordData::Load();
  for (int map = 0; map < 30; ++map) EXPECT_GT(table.GetWorldRecordDataOfMap(map), 0.0f) << map;
  engine::ScopedLogCapture log;
  EXPECT_TRUE(WorldRecordData::FromJson("{", "broken").worldRecordData.empty());
  EXPECT_TRUE(WorldRecordData::FromJson("{\"worldRecordData\":7}", "broken").worldRecordData.empty());
  EXPECT_EQ(WorldRecordData::FromJson(R"({"worldRecordData":[{"mapID":1},{"mapID":2,"worldRecord":30.5}]})", "partial")
                .worldRecordData.size(),
            1u);
  // One error for each of the three calls: the cut-off text, the wrong type, and the entry without
  // a record, which is dropped while map 2 is kept.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
}  // namespace race
