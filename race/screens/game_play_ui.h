#pragma once
// The in-race display: lap counter, elimination notice, gold and the timer of
// a record attempt.

#include <string>

#include "core/event.h"
#include "engine/object/object.h"
#include "engine/ui/text.h"
#include "race/screens/ui_panel_base.h"

namespace race::GameUI {

class FinalLapTextAnim;

class GamePlayUi : public UiPanelBase {
 public:
  engine::Ref<engine::GameObject> lapGo;
  engine::Ref<engine::Text> lapText;
  engine::Ref<engine::GameObject> eliminateGo;
  engine::Ref<engine::Text> eliminateText;
  engine::Ref<engine::GameObject> goldPanel;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::GameObject> timePanel;
  engine::Ref<engine::Text> timeText;
  engine::Ref<FinalLapTextAnim> finalLapTextAnim;
  int lastPlayerID = -1;

  void Show(bool value) override;
  // `current` laps are done; the label shows the lap now run.
  void SetLapCount(int current, int max);
  void SetEliminateInfo(int playerID, const std::string& playerName, const engine::Color& color);
  void HideEliminateNotice();
  void Instance_OnTimeChanged(float time);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGoldChanged(int gold);
  void WatchTimer(bool on);
  void ApplyLapCount(int current, int max, bool withToast);

  core::ListenerId timerListener_ = 0;
};

}  // namespace race::GameUI
