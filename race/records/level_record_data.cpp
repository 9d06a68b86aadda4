/*
 * Keeps best times by map and turns them to and from JSON without losing a float's exact value.
 * Writing goes through the float's shortest decimal text, and reading looks for the float which
 * that text came from. Reading keeps the entries it can and flags the rest as damage, so one bad
 * entry doesn't cost the others.
 */
#include "race/records/level_record_data.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/resources/json.h"

namespace race {
namespace {

// The double nearest to the shortest decimal text of `value` as a float.
double ShortestAsDouble(float value) {
  // For 41.37 the float holds about 41.3699989, yet this gives the double 41.37, so the stored
  // text stays short.
  char buffer[64];
  // to_chars writes no terminator, which strtod needs.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace

float FloatFromJsonNumber(double number) {
  const float nearest = static_cast<float>(number);
  if (!std::isfinite(nearest)) return nearest;
  // The text was the shortest form of one float; of the nearest float and its
  // neighbours, that float is the one whose shortest form reads as `number`.
  for (float candidate : {nearest, std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)})
    if (ShortestAsDouble(candidate) == number) return candidate;
  return nearest;
}

float LevelRecordData::GetTimeOfMap(int mapID) const {
  for (const RunHouseMapData& entry : mapData)
    if (entry.mapID == mapID) return entry.time;
  return 0;
}

void LevelRecordData::SaveTimeOfMap(int mapID, float time) {
  for (RunHouseMapData& entry : mapData) {
    if (entry.mapID != mapID) continue;
    if (time < entry.time) entry.time = time;
    // Leaving here, better time or not, keeps a second entry for the map from being added.
    return;
  }
  mapData.push_back({mapID, time});
}

std::string LevelRecordData::ToJson() const {
  // Starting from an array makes empty records write as [], which FromJson accepts as a list.
  engine::Json entries = engine::Json::array();
  for (const RunHouseMapData& entry : mapData)
    entries.push_back(engine::Json{{"mapID", entry.mapID}, {"time", ShortestAsDouble(entry.time)}});
  return engine::Json{{"mapData", entries}}.dump();
}

LevelRecordData::ReadResult LevelRecordData::FromJson(std::string_view text) {
  ReadResult result;
  std::optional<engine::Json> json = engine::ParseJson(text, "MyRecords");
  if (!json) {
    result.damaged = true;
    result.problem = "not JSON";
    return result;
  }
  if (!json->is_object() || !json->contains("mapData") || !(*json)["mapData"].is_array()) {
    result.damaged = true;
    result.problem = "no mapData list";
    return result;
  }
  for (const engine::Json& entry : (*json)["mapData"]) {
    // The tests run left to right, so a key is read only once it is known to be there, and the
    // time is converted only once it is known to be a number.
    const bool readable = entry.is_object() && entry.contains("mapID") && entry.contains("time") &&
                          entry["mapID"].is_number_integer() && entry["time"].is_number() &&
                          std::isfinite(entry["time"].get<double>());
    if (!readable) {
      result.damaged = true;
      result.problem = "an unreadable entry: " + entry.dump();
      continue;
    }
    // Read wide so that an ID too big for an int fails the range check instead of being changed by
    // the narrowing below.
    const long long id = entry["mapID"].get<long long>();
    if (id < 0 || id > 1000000) {
      result.damaged = true;
      result.problem = "a map id out of range: " + entry.dump();
      continue;
    }
    const float time = FloatFromJsonNumber(entry["time"].get<double>());
    // 1e39 is a finite double but too large for a float, so the earlier check lets it through.
    if (!std::isfinite(time)) {
      result.damaged = true;
      result.problem = "a time beyond any float: " + entry.dump();
      continue;
    }
    result.records.mapData.push_back({static_cast<int>(id), time});
  }
  return result;
}

}  // namespace race
