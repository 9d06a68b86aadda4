#pragma once
// The built-in world record of every map (1-based map ids, as the table
// "race/world_records.json" lists them) and where a time stands against it.

#include <string_view>
#include <vector>

namespace race {

struct MapWorldRecordData {
  int mapID = 0;  // 1-based
  float worldRecord = 0;
  float ourTime = 0;
};

struct WorldRecordData {
  static constexpr const char* kResourcePath = "race/world_records";

  std::vector<MapWorldRecordData> worldRecordData;

  // The world record of the 0-based map index, 0 (and a warning) when the table lacks it.
  float GetWorldRecordDataOfMap(int mapID) const;
  // 100 - 100 / (t / w)^1.65: 0 at the world record, towards 100 for slower
  // times, negative for faster ones; 0 for t <= 0 or a map without a record.
  float GetPercentageOfPersonalRecord(int mapID, float time) const;

  // The table from its resource; a broken one is logged and gives an empty table.
  static WorldRecordData Load(std::string_view resourcePath = kResourcePath);
  static WorldRecordData FromJson(std::string_view text, std::string_view source);
};

// The race's table, read once from its resource.
const WorldRecordData& RaceWorldRecords();

// The share of racers (0..100) a time beats, as the finish screen words it in every language.
float BetterThanShare(float percentile);

}  // namespace race
