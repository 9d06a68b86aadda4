#pragma once
// The world-record screen: a card per map the player has reached, a map view
// that starts a record attempt, and the result of that attempt.

#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "race/screens/ui_panel_base.h"

namespace race::GameUI {

class RecordMapItem : public engine::Component {
 public:
  engine::Ref<engine::Text> mapTitle, worldRecordSecond, personalRecordSecond, percentage;
  engine::Ref<engine::Image> mapImage;
  engine::Ref<engine::Button> breakButton;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::Text> worldRecordTitle, personalRecordTitle, percentileTitle;
  bool isUnlocked = false;
  int mapID = 0;

  void SetItem(int index, int id, engine::SpritePtr mapSprite, bool unlocked, engine::SpritePtr background);
  void UpdateValues();
  void SetUnlocked(engine::SpritePtr background, engine::SpritePtr mapSprite);

  void Start() override;
};

class WorldRecordUi : public UiPanelBase {
 public:
  // Builds one card under the grid; the scene gives it.
  std::function<RecordMapItem*(engine::RectTransform& grid)> recordItemTemplate;
  std::vector<engine::SpritePtr> mapSprites;
  engine::Ref<engine::RectTransform> gridParent;
  std::vector<engine::Ref<RecordMapItem>> recordItemList;
  engine::SpritePtr activeMapSprite, deactiveMapSprite;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::GameObject> scrollPanel, searchPanel, endPanel;
  engine::Ref<engine::Image> searchMapImage;
  engine::Ref<engine::Text> searchWorldRecord, searchPersonalRecord, searchPercentile;
  engine::Ref<engine::Button> breakRecordButton, searchBackButton;
  engine::Ref<engine::GameObject> newBestObject;
  engine::Ref<engine::Text> newBestText, finishTime, endWorldRecord, endPersonalRecord, endPercentile;
  engine::Ref<engine::Button> playAgainButton, endBackButton;
  engine::Ref<engine::RectTransform> passSeasonItem;
  int mapID = 0;
  // Interface units of one card in the grid, and the grid's room beyond the cards.
  float cardHeight = 150;
  float gridExtraHeight = 120;

  void Show(bool value) override;
  void UpdateValues();
  void SetEndPanel();
  void SetSearchPanel(int mapID);
  void SetNewMapID(int id) { mapID = id; }
  void GameManager_LoadingFinishedEvent();
  void Instance_OnSeasonCompleted(int season);
  engine::SpritePtr MapSprite(int id) const;

  void Start() override;
  void OnDestroy() override;

 private:
  void AddCard(int index, int id);
  engine::Routine LayoutGrid();
  void ShowView(int view);  // 0 scroll, 1 map, 2 result
  bool subscribed_ = false;
};

}  // namespace race::GameUI
