/*
 * Turns a JSON list of world records into a table and measures race times against it. The shared
 * table is loaded and parsed on the first call for it, and later calls reuse that result even if
 * it came out empty. Lookups scan the list and answer 0 when a map is missing.
 */
#include "race/records/world_record_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/resources/json.h"
#include "engine/resources/resources.h"
#include "race/records/level_record_data.h"

namespace race {
namespace {

// Callers count maps from 0 and the table from 1, so index 3 finds the entry with mapID 4. With
// duplicate ids the first one wins.
const MapWorldRecordData* Find(const WorldRecordData& data, int mapIndex) {
  for (const MapWorldRecordData& entry : data.worldRecordData)
    if (entry.mapID == mapIndex + 1) return &entry;
  engine::Log::Warning("MapID: " + std::to_string(mapIndex) + " world record not found");
  return nullptr;
}

}  // namespace

float WorldRecordData::GetWorldRecordDataOfMap(int mapID) const {
  const MapWorldRecordData* entry = Find(*this, mapID);
  return entry ? entry->worldRecord : 0;
}

float WorldRecordData::GetPercentageOfPersonalRecord(int mapID, float time) const {
  const MapWorldRecordData* entry = Find(*this, mapID);
  if (!entry) return 0;
  // Both values must be positive: a zero record or a zero time would lead to a division by zero in
  // the formula below.
  if (time <= 0 || entry->worldRecord <= 0) return 0;
  // At twice the record, 2^1.65 is about 3.14, which gives about 68.1; at half the record the
  // result is about -213.8.
  return 100.0f - 100.0f / std::pow(time / entry->worldRecord, 1.65f);
}

const WorldRecordData& RaceWorldRecords() {
  static const WorldRecordData table = WorldRecordData::Load();
  return table;
}

// The clamp caps times faster than the record: -213.8 becomes 100, while 68.1 gives 31.9.
float BetterThanShare(float percentile) { return std::clamp(100.0f - percentile, 0.0f, 100.0f); }

WorldRecordData WorldRecordData::Load(std::string_view resourcePath) {
  const std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
  if (!text) return {};
  return FromJson(*text, resourcePath);
}

WorldRecordData WorldRecordData::FromJson(std::string_view text, std::string_view source) {
  WorldRecordData data;
  std::optional<engine::Json> json = engine::ParseJson(text, source);
  if (!json) return data;
  if (!json->is_object() || !json->contains("worldRecordData") || !(*json)["worldRecordData"].is_array()) {
    engine::Log::Error("World records: " + std::string(source) + " has no worldRecordData list");
    return data;
  }
  for (const engine::Json& entry : (*json)["worldRecordData"]) {
    const bool readable = entry.is_object() && entry.contains("mapID") && entry["mapID"].is_number_integer() &&
                          entry.contains("worldRecord") && entry["worldRecord"].is_number() &&
                          std::isfinite(entry["worldRecord"].get<double>());
    if (!readable) {
      engine::Log::Error("World records: skipping an unreadable entry in " + std::string(source) + ": " + entry.dump());
      continue;
    }
    MapWorldRecordData record;
    // Clamped before the cast to int, as plain narrowing could turn a huge id into that of a real
    // map.
    record.mapID = static_cast<int>(std::clamp<long long>(entry["mapID"].get<long long>(), -1, 1000000));
    record.worldRecord = FloatFromJsonNumber(entry["worldRecord"].get<double>());
    if (entry.contains("ourTime") && entry["ourTime"].is_number())
      record.ourTime = FloatFromJsonNumber(entry["ourTime"].get<double>());
    data.worldRecordData.push_back(record);
  }
  return data;
}

}  // namespace race
