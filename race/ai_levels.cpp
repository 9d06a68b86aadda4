/*
 * Stores the computer level and its step sizes in data storage and moves the level after a race.
 * No copy is kept here, so each getter reads the storage again. RaceFinished works from the
 * clamped level and writes the result back through the clamping setter.
 */
#include "race/ai_levels.h"

#include <algorithm>
#include <string>

#include "core/data_storage.h"
#include "core/numeric.h"
#include "engine/log/log.h"
#include "race/run_s2_remote_settings.h"

namespace race {

AILevels& AILevels::Instance() {
  static AILevels levels;
  return levels;
}

// The cap applies to the returned value only: a stored 100 with AIMaxValue 80 reads as 80 and
// stays 100 in storage.
int AILevels::CurrentAILevel() const {
  const int stored = DataStorage().GetValue("CurrentAILevel", 10);
  // An upper bound below the lower one would invert the clamp; the lower bound wins.
  const int top = std::max(10, RunS2RemoteSettings::AIMaxValue);
  return std::clamp(stored, 10, top);
}

void AILevels::SetCurrentAILevel(int value) { DataStorage().SetValue("CurrentAILevel", std::clamp(value, 10, 100)); }
int AILevels::IncreaseAmount() const { return DataStorage().GetValue("IncreaseAmount", 5); }
void AILevels::SetIncreaseAmount(int value) { DataStorage().SetValue("IncreaseAmount", value); }
int AILevels::DecreaseAmount() const { return DataStorage().GetValue("DecreaseAmount", 5); }
void AILevels::SetDecreaseAmount(int value) { DataStorage().SetValue("DecreaseAmount", value); }
bool AILevels::AIStartValueTaken() const { return DataStorage().GetValue("AIStartValueTaken", false); }
void AILevels::SetAIStartValueTaken(bool value) { DataStorage().SetValue("AIStartValueTaken", value); }

void AILevels::RaceFinished(int rank) {
  const int level = CurrentAILevel();
  // The steps are stored: any int may come back, so the sums are taken wide.
  int next = core::ClampToInt(static_cast<int64_t>(level) - DecreaseAmount());
  // With level 50 and steps of 5, rank 1 gives 55 and another rank 45. From 10, a loss computes 5
  // and the setter stores 10.
  if (rank == 1) {
    next = core::SaturatingAdd(level, IncreaseAmount());
    if (next > RunS2RemoteSettings::AIMaxValue) next = RunS2RemoteSettings::AIMaxValue;
  }
  SetCurrentAILevel(next);
  engine::Log::Info("current ai level: " + std::to_string(DataStorage().GetValue("CurrentAILevel", 10)));
}

}  // namespace race
