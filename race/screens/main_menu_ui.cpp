/*
 * Drives the start screen. Start wires the buttons and the name field, and Show refreshes the gold
 * figure, the bonus titles and the new-map pop-up. Clicks go on to RunS2GameManager or
 * UiManagerNew, looked up at the moment of the click. The store is not a panel of its own but a
 * second view inside this one: OpenStore and CloseStore swap mainPanel with storePanel and switch
 * the camera to match. The loading-finished event settles the record button.
 */
#include "race/screens/main_menu_ui.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "race/analytics/analytics_manager.h"
#include "race/records/world_record_ui.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/screens/progress_bar_script.h"
#include "race/screens/ui_manager_new.h"
#include "race/store/store_manager.h"

namespace race::GameUI {

void MainMenuUi::Start() {
  // Found before CloseStore runs below and then kept, since CloseStore must turn on the same
  // camera that OpenStore turned off.
  if (!mainCamera) mainCamera = engine::Camera::main();
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (engine::InputField* field = nicknameInputField.get()) {
    // Set without notifying, so loading the saved name does not count as an edit.
    if (manager) field->SetTextWithoutNotify(manager->GetPlayerName());
    field->onEndEdit.AddListener([](const std::string& name) {
      if (RunS2GameManager* m = RunS2GameManager::Instance()) m->SavePlayerName(name);
    });
  }
  if (engine::Button* b = playButton.get()) b->onClick.AddListener([] {
      if (RunS2GameManager* m = RunS2GameManager::Instance()) m->StartSearching();
    });
  if (engine::Button* b = recordButton.get()) b->onClick.AddListener([] {
      if (UiManagerNew* ui = UiManagerNew::Instance()) ui->ShowPanel(UiManagerNew::UiPanelType::WorldRecord);
      AnalyticsManager::WorldRecordButtonClicked();
    });
  // The store handlers reach this menu through a Ref tested at each click, so a click after the
  // menu is gone does nothing.
  const engine::Ref<MainMenuUi> self(this);
  if (engine::Button* b = openStoreButton.get()) b->onClick.AddListener([self] {
      if (MainMenuUi* m = self.get()) m->OpenStore();
    });
  if (engine::Button* b = closeStoreButton.get()) b->onClick.AddListener([self] {
      if (MainMenuUi* m = self.get()) m->CloseStore();
    });
  if (StoreManager* store = StoreManager::Instance()) store->InitializeStore();
  // Puts the two panels, the camera and storeOpen_ into one known state, whatever the scene was
  // saved with.
  CloseStore();
  RunS2GameManager::LoadingFinishedEvent.AddListener(this, &MainMenuUi::GameManager_LoadingFinishedEvent);
  subscribed_ = true;
  if (engine::Button* b = noAdsButton.get()) {
    if (Values::NoAds()) {
      b->gameObject().SetActive(false);
    } else {
      b->onClick.AddListener([] {
        if (UiManagerNew* ui = UiManagerNew::Instance())
          if (engine::GameObject* popup = ui->noAdsPopup.get()) popup->SetActive(true);
      });
    }
  }
}

void MainMenuUi::OnDestroy() {
  // Start may not have run, in which case there is no listener to remove.
  if (subscribed_) RunS2GameManager::LoadingFinishedEvent.RemoveListener(this, &MainMenuUi::GameManager_LoadingFinishedEvent);
}

// A gold change while disabled is not heard here; Show reads the count afresh to catch up.
void MainMenuUi::OnEnable() { RunS2GameManager::GoldCountChanged.AddListener(this, &MainMenuUi::OnGoldChanged); }
void MainMenuUi::OnDisable() { RunS2GameManager::GoldCountChanged.RemoveListener(this, &MainMenuUi::OnGoldChanged); }

void MainMenuUi::OnGoldChanged(int gold) {
  if (engine::Text* t = goldText.get()) t->SetText(std::to_string(gold));
}

void MainMenuUi::OpenStore() {
  storeOpen_ = true;
  if (engine::GameObject* p = mainPanel.get()) p->SetActive(false);
  if (engine::GameObject* p = storePanel.get()) p->SetActive(true);
  if (engine::Camera* c = mainCamera.get()) c->SetEnabled(false);
}

void MainMenuUi::CloseStore() {
  storeOpen_ = false;
  if (engine::GameObject* p = mainPanel.get()) p->SetActive(true);
  if (engine::GameObject* p = storePanel.get()) p->SetActive(false);
  if (engine::Camera* c = mainCamera.get()) c->SetEnabled(true);
}

// Prefers the field, so a name typed but not yet saved by onEndEdit counts too.
std::string MainMenuUi::GetUserName() const {
  if (engine::InputField* field = nicknameInputField.get()) return field->text();
  if (RunS2GameManager* m = RunS2GameManager::Instance()) return m->GetPlayerName();
  return {};
}

void MainMenuUi::GameManager_LoadingFinishedEvent() {
  engine::Button* record = recordButton.get();
  engine::Button* noAds = noAdsButton.get();
  if (!RunS2RemoteSettings::RecordOn && record && noAds) {
    auto* from = record->gameObject().GetComponent<engine::RectTransform>();
    auto* to = noAds->gameObject().GetComponent<engine::RectTransform>();
    // With records off, the no-ads button takes the record button's place. An anchored position is
    // relative to the anchors, so the two buttons need like anchors and parents to coincide.
    if (from && to) to->SetAnchoredPosition(from->anchoredPosition());
  }
  if (record) record->gameObject().SetActive(RunS2RemoteSettings::RecordOn);
}

void MainMenuUi::Show(bool value) {
  UiPanelBase::Show(value);
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (engine::Text* t = goldText.get()) t->SetText(std::to_string(manager ? manager->GoldCount() : 0));
  CheckForBonusLevel();
  if (manager && manager->showMapPopup) {
    UiManagerNew* ui = UiManagerNew::Instance();
    WorldRecordUi* records = ui ? ui->worldRecordUi.get() : nullptr;
    // An empty mapList gives -1 here, which the range check below turns into no picture.
    const int map = GetUnlockedMapID();
    // The pop-up shows a map picture only when one exists for that map.
    if (engine::Image* image = newMapPopupImage.get(); image && records)
      image->SetSprite(map >= 0 && map < static_cast<int>(records->mapSprites.size())
                           ? records->mapSprites[static_cast<size_t>(map)]
                           : nullptr);
    if (engine::GameObject* popup = popupPanel.get()) popup->SetActive(true);
    // Cleared once handled, so the next Show does not raise the same pop-up again.
    manager->showMapPopup = false;
  }
}

void MainMenuUi::CheckForBonusLevel() {
  if (engine::GameObject* t = bonusLevelTitle.get()) t->SetActive(false);
  if (engine::GameObject* t = bonusLevelTitleForeign.get()) t->SetActive(false);
  if (ProgressBarScript* bar = progressBarScript.get()) bar->gameObject().SetActive(true);
}

// The list holds 1-based ids, while the completed ones are 0-based. With mapList 1, 2, 3 and map 0
// completed, id 1 is passed over and id 2 gives 1; with 0, 1 and 2 completed the result is 2.
// Without a manager it is 0.
int MainMenuUi::GetUnlockedMapID() const {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return 0;
  const std::vector<int> completed = Values::GetCompletedMapIDs();
  for (int id : manager->mapList)
    if (std::find(completed.begin(), completed.end(), id - 1) == completed.end()) return id - 1;
  return static_cast<int>(manager->mapList.size()) - 1;
}

}  // namespace race::GameUI
