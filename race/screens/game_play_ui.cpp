/*
 * Keeps the in-race display up to date: laps, gold, the elimination notice and the record timer.
 * Show sets these from the game manager's state, both when showing and when hiding, and later
 * changes arrive through SetLapCount, SetEliminateInfo and two events. The gold event is followed
 * while the component is enabled. The timer event is followed in record mode, until a later Show
 * in another mode or destruction ends it.
 */
#include "race/screens/game_play_ui.h"

#include "engine/object/game_object.h"
#include "race/records/map_record_manager.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/screens/final_lap_text_anim.h"
#include "race/screens/screen_rules.h"
#include "race/texts/multi_language_control.h"
#include "race/texts/number_format.h"
#include "shell/my_tip_view.h"

namespace race::GameUI {

void GamePlayUi::OnEnable() { RunS2GameManager::GoldCountChanged.AddListener(this, &GamePlayUi::OnGoldChanged); }
void GamePlayUi::OnDisable() { RunS2GameManager::GoldCountChanged.RemoveListener(this, &GamePlayUi::OnGoldChanged); }
void GamePlayUi::OnDestroy() { WatchTimer(false); }

void GamePlayUi::OnGoldChanged(int gold) {
  if (engine::Text* t = goldText.get()) t->SetText(std::to_string(gold));
}

void GamePlayUi::Show(bool value) {
  UiPanelBase::Show(value);
  RunS2GameManager* manager = RunS2GameManager::Instance();
  // Without a manager the display falls back to a fixed-lap race of 3 laps with no gold.
  const bool fixedLap = !manager || manager->GetCurrentGameMode() == GameMode::fixedLap;
  const bool recordMode = manager && manager->IsInRecordMode();
  if (engine::GameObject* lap = lapGo.get()) lap->SetActive(fixedLap || RunS2RemoteSettings::ShowLapOnBR);
  // Only a shown display toasts the lap: hiding it must not announce a round.
  ApplyLapCount(0, manager ? manager->lapCount : 3, value);
  HideEliminateNotice();
  if (engine::Text* t = goldText.get()) t->SetText(std::to_string(manager ? manager->GoldCount() : 0));
  if (engine::GameObject* gold = goldPanel.get()) gold->SetActive(RunS2RemoteSettings::InGameGold);
  if (engine::GameObject* time = timePanel.get()) time->SetActive(recordMode);
  if (recordMode)
    if (engine::Text* t = timeText.get()) t->SetText("00.00");
  WatchTimer(recordMode);
}

void GamePlayUi::WatchTimer(bool on) {
  core::Event<float>& changed = MapRecordManager::Instance().OnTimeChanged;
  // A handle of 0 stands for not listening, so repeated calls neither add a second listener, which
  // would write the time twice, nor remove one twice.
  if (on && timerListener_ == 0) {
    timerListener_ = changed.AddListener([self = engine::Ref<GamePlayUi>(this)](float t) {
      if (GamePlayUi* ui = self.get()) ui->Instance_OnTimeChanged(t);
    });
  } else if (!on && timerListener_ != 0) {
    changed.RemoveListener(timerListener_);
    timerListener_ = 0;
  }
}

void GamePlayUi::SetLapCount(int current, int max) { ApplyLapCount(current, max, true); }

void GamePlayUi::ApplyLapCount(int current, int max, bool withToast) {
  const LapDisplay lap = ComputeLapDisplay(current, max);
  if (!lap.changes) return;
  if (engine::Text* t = lapText.get()) t->SetText(lap.finalLap ? MultiLanguageControl::GetText("finalLap") : lap.label);
  // The label is already updated at this point; a silent change skips both the toast and the
  // final-lap banner.
  if (!withToast || lap.toast.empty()) return;
  MyTipView::ShowTips(lap.toast, 1.0f);
  if (lap.finalLap)
    if (FinalLapTextAnim* banner = finalLapTextAnim.get()) banner->StartAnimation();
}

void GamePlayUi::SetEliminateInfo(int playerID, const std::string& playerName, const engine::Color& color) {
  lastPlayerID = playerID;
  if (engine::GameObject* notice = eliminateGo.get()) notice->SetActive(true);
  if (engine::Text* t = eliminateText.get()) {
    // The name's colour travels inside the text, so rich text has to be on for it to show. The
    // colour's alpha isn't passed on.
    t->SetSupportRichText(true);
    t->SetText(ColouredName(MultiLanguageControl::GetText("eliminateText"), playerName, color.r, color.g, color.b));
  }
}

void GamePlayUi::HideEliminateNotice() {
  if (engine::GameObject* notice = eliminateGo.get()) notice->SetActive(false);
  // -1 marks that no runner's notice is on show.
  lastPlayerID = -1;
}

void GamePlayUi::Instance_OnTimeChanged(float time) {
  if (engine::Text* t = timeText.get()) t->SetText(race::FormatNumber(time, "00.00"));
}

}  // namespace race::GameUI
