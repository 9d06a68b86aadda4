#pragma once
// The race's analytics hooks. They only write log lines: nothing is sent.

#include <array>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace race {

class AnalyticsManager : public engine::Component {
 public:
  static AnalyticsManager* instance() { return instance_.get(); }

  bool analyticInitialized = false;
  // One token per season 1 to 15 of the attribution service (placeholders: no account is wired).
  static const std::array<std::string, 15>& attributionEventKeys();

  static void GameWinEvent(int mapID);
  static void GameLoseEvent(int mapID);
  static void CompletedLevel(int level);
  static void SendAttributionSeasonEvents(int level);
  static void RewardedButtonShown();
  static void RewardedButtonClicked();
  static void RewardedButtonCompleted();
  static void FreeGoldButtonClicked();
  static void FreeGoldButtonCompleted();
  static void BonusRewardedButtonClicked();
  static void BonusRewardedButtonCompleted();
  static void WorldRecordButtonClicked();
  static void PlayMapForWorldRecord();
  void OnHideEngine(bool) {}
  void OnApplicationPause(bool) override {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AnalyticsManager> instance_;
};

}  // namespace race
