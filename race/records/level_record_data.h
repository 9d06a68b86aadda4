#pragma once
// Personal best times by map, and their stored text under "MyRecords":
//   {"mapData":[{"mapID":0,"time":41.37},{"mapID":3,"time":58.2}]}
// Entries stand in the order maps first got a time, one per map. Times are
// written in the shortest form that reads back as the same float, so a best
// compares equal to the time that set it after any number of reloads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/run_s2_remote_settings.h"

namespace race {

struct LevelRecordData {
  std::vector<RunHouseMapData> mapData;

  // The best of `mapID`, 0 when it has none.
  float GetTimeOfMap(int mapID) const;
  // Keeps `time` when the map has no entry yet or it beats the entry's.
  void SaveTimeOfMap(int mapID, float time);

  std::string ToJson() const;

  struct ReadResult;
  static ReadResult FromJson(std::string_view text);
};

// What reading a stored text gave: the records that could be read, and
// whether anything in the text could not (so it must not be overwritten unseen).
struct LevelRecordData::ReadResult {
  LevelRecordData records;
  bool damaged = false;
  std::string problem;
};

// The float a JSON number stands for: exact for the numbers ToJson writes.
float FloatFromJsonNumber(double number);

}  // namespace race
