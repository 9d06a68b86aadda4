/*
 * Declares two scene components that each register themselves in Awake and are reached through a
 * static instance() that gives null when none is registered. Callers therefore have to check the
 * pointer before reading an option or the stopwatch. The simple switches are set inline, while
 * those that touch other objects are defined in the source file.
 */
#pragma once
// The developer and marketing options: switches, bound to scene controls, that
// change how the next race is built; other race code reads them when the panel
// is in the scene. Release scenes leave it out. Also the development stopwatch.
#include "engine/object/component.h"

namespace engine {
class Text;
}

namespace race {

class SettingsManager final : public engine::Component {
 public:
  static SettingsManager* instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }

  bool useCustomMap = false;
  engine::Ref<engine::Text> distanceText;
  bool useCustomTheme = false;
  bool useProps = false;
  // Cleared when marketing maps are switched on, but turning this on leaves useMarketingMaps as it
  // is.
  bool useCustomBG = false;
  bool showEliminatePlayer = false;
  bool showShadow = false;
  bool showIndicator = false;
  bool useMarketingMaps = false;
  engine::Ref<engine::Text> aiLevelText, marketingMapText;
  // Counts from 0, while the label shows one more: 0 reads "Map 1".
  int marketingMapID = 0;
  int marketingLevelCount = 0;
  // The plane the next ChangeBG will show, before modulo 3, not the one on screen.
  int bgIndex = 0;
  bool isOnePlayer = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void ChangeCustomMapStatus(bool isOn) { useCustomMap = isOn; }
  void ChangeCustomMarketingMapStatus(bool isOn);
  void ChangeCameraDistance(float value);
  void ChangeCustomThemeStatus(bool isOn) { useCustomTheme = isOn; }
  void ChangeCustomBGStatus(bool isOn) { useCustomBG = isOn; }
  void ChangeUsePropsStatus(bool isOn) { useProps = isOn; }
  void ChangeEliminatePlayerStatus(bool isOn) { showEliminatePlayer = isOn; }
  void ChangeShadowStatus(bool isOn);
  void ChangeGameMode(bool isOn);
  void ChangeOldTheme(bool isOn);
  void ChangeIndicatorStatus(bool isOn) { showIndicator = isOn; }
  void ChangeTheme();
  void ChangeBG();
  void OnePlayerToggle(bool isOn);
  void GoToNextMarketingMap();
  void GoToPrevMarketingMap();

 private:
  void WriteMarketingMap();
  static inline engine::Ref<SettingsManager> instance_;
};

// StartTimer zeroes the time and EndTimer only drops the flag, so the last reading stays until the
// next start. No method here advances timer.
class TimerTovik final : public engine::Component {
 public:
  static TimerTovik* instance() { return instance_.get(); }
  static void ClearInstance() { instance_.reset(); }
  bool timerActive = false;
  float timer = 0;
  engine::Ref<engine::Text> timerTxt;
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_.reset();
  }
  void StartTimer() {
    timer = 0;
    timerActive = true;
  }
  void EndTimer() { timerActive = false; }

 private:
  static inline engine::Ref<TimerTovik> instance_;
};

}  // namespace race
