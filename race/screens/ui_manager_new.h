#pragma once
// The race's screen switcher: exactly one full-screen panel shows at a time,
// switched when the race manager raises its events.

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "race/race_types.h"
#include "race/screens/ui_panel_base.h"

namespace race {
class RunInHouseLevel;
}

namespace race::GameUI {

class MainMenuUi;
class FinishUi;
class SearchUi;
class GamePlayUi;
class WorldRecordUi;

class UiManagerNew : public engine::Component {
 public:
  enum class UiPanelType { MainMenu = 0, Finish = 1, Search = 2, GamePlay = 3, WorldRecord = 4, Empty = 5 };

  static UiManagerNew* Instance() { return instance_.get(); }
  // The hub's return path forgets the switcher and its panels.
  static void ClearStatics();

  // Scene data.
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<MainMenuUi> mainMenuUi;
  engine::Ref<FinishUi> finishUi;
  engine::Ref<SearchUi> searchUi;
  engine::Ref<GamePlayUi> gamePlayUi;
  engine::Ref<engine::GameObject> rateusPanel;
  engine::Ref<WorldRecordUi> worldRecordUi;
  engine::Ref<engine::GameObject> searchPlatform;
  engine::Ref<engine::GameObject> noAdsPopup;

  // Tells every panel, in list order, whether it is the one shown.
  void ShowPanel(UiPanelType panelType);
  UiPanelType currentPanel() const { return current_; }
  const std::vector<engine::Ref<UiPanelBase>>& panels() const { return _uiPanels; }

  void SetLapCount(int currentLap, int maxLap);
  void SetEliminatePlayer(int playerID, const std::string& playerName, const engine::Color& color);
  void NoAdsBuy();
  void ShowRateUsPanel();
  void GoToStorePage();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGameStarted(RunInHouseLevel* level);
  void OnSearchStarted();
  void OnGameFinished(GameMode mode, int rank);
  void InstallScreenCalls();
  void BuildPanelList();

  static inline engine::Ref<UiManagerNew> instance_;
  std::vector<engine::Ref<UiPanelBase>> _uiPanels;
  UiPanelType current_ = UiPanelType::Empty;
  bool subscribed_ = false;
};

}  // namespace race::GameUI

namespace race {
// What the screens keep across scene loads, dropped on the way back to the hub.
void ClearScreenStatics();
}  // namespace race
