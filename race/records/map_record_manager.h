#pragma once
// The race timer and the personal bests, kept for the whole run.
//
// A stored "MyRecords" that cannot be read in full is logged and copied
// aside (under "MyRecords_Unreadable", then "_2", "_3" ...) before anything
// is written over it, so old bests can still be recovered by hand.

#include <optional>
#include <string>

#include "core/event.h"
#include "race/records/level_record_data.h"

namespace race {

class MapRecordManager {
 public:
  static constexpr const char* kStoredKey = "MyRecords";
  static constexpr const char* kAsideKey = "MyRecords_Unreadable";

  static MapRecordManager& Instance();
  // Forgets the cached records and the timer (a new run, or a test).
  static void ResetInstance();

  // Loaded from the store on first use.
  const LevelRecordData& MyRecords();
  // Caches and stores the records.
  void SetMyRecords(LevelRecordData records);

  void StartTimer();
  // Stops the timer; a win that beats the map's best (or is its first) is stored.
  void EndTimer(int currentMapID, bool isWin);
  float GetLastTimeOfMap() const { return timer; }
  // Advances the running timer by this frame's time.
  void MyUpdate();
  void MyUpdate(float deltaTime);

  bool timerActive = false;
  float timer = 0;
  core::Event<float> OnTimeChanged;

 private:
  std::optional<LevelRecordData> _myRecords;
};

}  // namespace race
