/*
 * Times a run and keeps the best time for each map in stored data. StartTimer zeroes the clock,
 * MyUpdate advances it and tells listeners, and EndTimer stops it and saves a winning time that
 * beats the record. Records are read from storage on first use, then served from memory, and each
 * change is written straight back.
 */
#include "race/records/map_record_manager.h"

#include <memory>

#include "core/data_storage.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace race {
namespace {

std::unique_ptr<MapRecordManager>& Slot() {
  static std::unique_ptr<MapRecordManager> instance;
  return instance;
}

void KeepAside(DataStorage& prefs, const std::string& text) {
  for (int n = 1; n < 1000; ++n) {
    const std::string key = n == 1 ? MapRecordManager::kAsideKey : MapRecordManager::kAsideKey + ("_" + std::to_string(n));
    if (prefs.HasKey(key)) {
      // The same damaged text is read again after a restart until a save overwrites it, so a copy
      // already kept ends the search.
      if (prefs.GetValue(key, "") == text) return;
      continue;
    }
    prefs.SetValue(key, text);
    engine::Log::Warning("The unreadable records are kept under \"" + key + "\"");
    return;
  }
}

}  // namespace

MapRecordManager& MapRecordManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<MapRecordManager>();
  return *Slot();
}

void MapRecordManager::ResetInstance() { Slot().reset(); }

const LevelRecordData& MapRecordManager::MyRecords() {
  if (_myRecords) return *_myRecords;
  DataStorage prefs;
  const std::string stored = prefs.GetValue(kStoredKey, "");
  if (!stored.empty()) {
    LevelRecordData::ReadResult read = LevelRecordData::FromJson(stored);
    if (read.damaged) {
      engine::Log::Error("The stored records \"" + std::string(kStoredKey) + "\" could not be read in full (" +
                         read.problem + ")");
      // The next save writes only the entries that could be read, so the full text has to be
      // copied aside now.
      KeepAside(prefs, stored);
    }
    _myRecords = std::move(read.records);
  } else {
    _myRecords = LevelRecordData{};
  }
  return *_myRecords;
}

void MapRecordManager::SetMyRecords(LevelRecordData records) {
  _myRecords = std::move(records);
  DataStorage().SetValue(kStoredKey, _myRecords->ToJson());
}

void MapRecordManager::StartTimer() {
  timer = 0;
  timerActive = true;
}

void MapRecordManager::MyUpdate() { MyUpdate(engine::Time::deltaTime()); }

void MapRecordManager::MyUpdate(float deltaTime) {
  if (!timerActive) return;
  timer += deltaTime;
  OnTimeChanged.Invoke(timer);
}

void MapRecordManager::EndTimer(int currentMapID, bool isWin) {
  timerActive = false;
  if (!isWin) return;
  // A working copy, so the cached records and the stored text change together in SetMyRecords.
  LevelRecordData records = MyRecords();
  const float best = records.GetTimeOfMap(currentMapID);
  // A best of 0 means no record yet. Against 41.37, a run of 40.9 is saved and one of 43 is not.
  if (best <= 0 || best > timer) {
    records.SaveTimeOfMap(currentMapID, timer);
    SetMyRecords(std::move(records));
  }
  // The best was read before the save, so a new record logs the time it replaced.
  engine::Log::Info("mapID: " + std::to_string(currentMapID) + " finished time: " + std::to_string(timer) +
                    " --- recordTime: " + std::to_string(best));
  engine::Log::Info("myrecords: " + MyRecords().ToJson());
}

}  // namespace race
