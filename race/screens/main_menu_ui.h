#pragma once
// The race's main menu: the player's name, play, the store, the world
// records, the no-ads offer, gold, the season bar and the new-map pop-up.

#include "engine/object/object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "race/screens/ui_panel_base.h"

namespace race::GameUI {

class ProgressBarScript;

class MainMenuUi : public UiPanelBase {
 public:
  engine::Ref<ProgressBarScript> progressBarScript;
  engine::Ref<engine::InputField> nicknameInputField;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> popupPanel;
  engine::Ref<engine::Image> newMapPopupImage;
  engine::Ref<engine::Button> openStoreButton;
  engine::Ref<engine::Button> closeStoreButton;
  engine::Ref<engine::Button> recordButton;
  engine::Ref<engine::Button> noAdsButton;
  engine::Ref<engine::GameObject> storePanel;
  engine::Ref<engine::GameObject> bonusLevelTitle;
  engine::Ref<engine::GameObject> bonusLevelTitleForeign;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Camera> mainCamera;

  void Show(bool value) override;
  void CheckForBonusLevel();
  // The 0-based index of the first map of the list not yet completed; the
  // list's last map when every one is.
  int GetUnlockedMapID() const;
  void OpenStore();
  void CloseStore();
  std::string GetUserName() const;
  void GameManager_LoadingFinishedEvent();
  bool storeOpen() const { return storeOpen_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnGoldChanged(int gold);
  bool subscribed_ = false;
  bool storeOpen_ = false;
};

}  // namespace race::GameUI
