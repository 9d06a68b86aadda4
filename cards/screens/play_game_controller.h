#pragma once
// The play screen over the card table: move counter, clock, level title, the
// New game, Hint, Undo (or Auto), Settings and Back buttons, the lose and
// auto-finish pop-ups, and the win bookkeeping of both modes.

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace cards {

class PopupController;

class PlayGameController final : public engine::Component {
 public:
  static inline engine::Ref<PlayGameController> instance;

  engine::Ref<PopupController> m_PopupController;
  engine::Ref<engine::CanvasGroup> PlayGame;
  engine::Ref<engine::Button> m_NewGame, m_Hint, m_Undo, m_Setting;
  engine::Ref<engine::Text> MoveText, TimeText, LevelText, UndoText;
  engine::Ref<engine::CanvasGroup> LosePopUp, AutoWinPopUp;
  engine::Ref<engine::Camera> MainCamera;
  bool isPlayGame = false;
  bool isAuto = false;
  // The test keys (Space wins, C loses) answer only in development builds.
  static inline bool testKeys = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  int MoveCount() const;
  void SetMoveCount(int count);
  int Time() const;
  void SetTime(int seconds);
  void ShowMove(int count);
  void ShowTime(int seconds);
  void StartTimeCount();
  void StopTimeCount() { CancelInvoke("AddTime"); }
  // On again after a pause of the game in play, its first second still to come.
  void ResumeTimeCount();
  void AddTime();

  void ActiveUI(bool isPlay);
  void ActiveHintButton(bool on);
  void ShowAutoWinButton(bool on);
  void EnableNewGame();
  void LoadLevelText();
  void ShowPlayGame();
  void HidePlayGame();
  bool IsShown() const;

  void NewGame();
  void ShowWin();
  void SaveGame();
  void RunWin();
  // Next on the result pop-up: the arcade records its result and moves on; the classic shows the win.
  void OnResultNext();
  void ShowLose();
  void RunLose();
  void ShowAutoWin();
  void RunAutoWin();
  void HideAutoPopUp();
  void HideLosePopUp();

  // Button handlers.
  void Hint();
  void Undo();
  void OnSettingClick();
  void OnButtonBackClick();

 private:
  // The deal after a new game waits 0.6 s; the clock is cancelled on its own.
  bool dealPending_ = false;
  // The game in play is being timed: from its first card touch to its end.
  bool clockRunning_ = false;
};

}  // namespace cards
