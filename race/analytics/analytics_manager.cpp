/*
 * Turns game events into log lines. The event methods are static and use neither the instance nor
 * analyticInitialized, so they also work before Awake. CompletedLevel hands its level on to the
 * attribution step, which adds a second line for levels 1 to 15.
 */
#include "race/analytics/analytics_manager.h"

#include "engine/log/log.h"

namespace race {
namespace {
void Line(const std::string& text) { engine::Log::Info(text); }
}  // namespace

const std::array<std::string, 15>& AnalyticsManager::attributionEventKeys() {
  // The position carries the meaning: entry 0 belongs to level 1, so reordering the table changes
  // which token a level reports.
  static const std::array<std::string, 15> keys{"rs01aa", "rs02ab", "rs03ac", "rs04ad", "rs05ae",
                                                 "rs06af", "rs07ag", "rs08ah", "rs09ai", "rs10aj",
                                                 "rs11ak", "rs12al", "rs13am", "rs14an", "rs15ao"};
  return keys;
}

void AnalyticsManager::Awake() {
  // The first one to wake keeps the place; a later one does not replace it.
  if (!instance_) instance_ = this;
}
void AnalyticsManager::Start() { analyticInitialized = true; }
void AnalyticsManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

// Map ids count from 0 and the log from 1: id 0 is written as Map 1.
void AnalyticsManager::GameWinEvent(int mapID) { Line("Analytic Game Win Map " + std::to_string(mapID + 1)); }
void AnalyticsManager::GameLoseEvent(int mapID) { Line("Analytic Game Lose Map " + std::to_string(mapID + 1)); }

void AnalyticsManager::CompletedLevel(int level) {
  // There is no lower limit here: level 0 is logged but gets no attribution line.
  if (level > 100) return;
  Line("Analytic CompletedLevel" + std::to_string(level));
  SendAttributionSeasonEvents(level);
}

void AnalyticsManager::SendAttributionSeasonEvents(int level) {
  // Keeps the index inside the table: level 15 reads entry 14, and 0 or 16 would fall outside.
  if (level < 1 || level > 15) return;
  Line("Analytic attribution level " + std::to_string(level) + " event " + attributionEventKeys()[static_cast<size_t>(level - 1)]);
}

void AnalyticsManager::RewardedButtonShown() { Line("Analytic RewardedButtonShown"); }
void AnalyticsManager::RewardedButtonClicked() { Line("Analytic RewardedButtonClicked"); }
void AnalyticsManager::RewardedButtonCompleted() { Line("Analytic RewardedButtonCompleted"); }
void AnalyticsManager::FreeGoldButtonClicked() { Line("Analytic FreeGoldButtonClicked"); }
void AnalyticsManager::FreeGoldButtonCompleted() { Line("Analytic FreeGoldButtonCompleted"); }
void AnalyticsManager::BonusRewardedButtonClicked() { Line("Analytic BonusRewardedButtonClicked"); }
void AnalyticsManager::BonusRewardedButtonCompleted() { Line("Analytic BonusRewardedButtonCompleted"); }
void AnalyticsManager::WorldRecordButtonClicked() { Line("Analytic WorldRecordButtonClicked"); }
void AnalyticsManager::PlayMapForWorldRecord() { Line("Analytic PlayMapForWorldRecord"); }

}  // namespace race
