/*
 * Fills a screen of map cards with personal and world-record times and switches between its list,
 * map and result views. The cards are rebuilt whenever a load finishes, and completing a season
 * can append one more. Times are read afresh from the record manager and the world table at each
 * refresh, so the cards hold no times of their own. The screen's mapID ties the views together: a
 * card's button or the map view sets it, and the retry buttons and the result view then use it.
 */
#include "race/records/world_record_ui.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "race/analytics/analytics_manager.h"
#include "race/records/map_record_manager.h"
#include "race/records/world_record_data.h"
#include "race/run_s2_game_manager.h"
#include "race/run_s2_remote_settings.h"
#include "race/screens/ui_manager_new.h"
#include "race/season_manager.h"
#include "race/texts/multi_language_control.h"
#include "race/texts/number_format.h"

namespace race::GameUI {
namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

// The best and where it stands: "00.00" and "%" + "##.##", or "-" twice without a best.
void RecordLabels(int map, const engine::Ref<engine::Text>& best, const engine::Ref<engine::Text>& percent) {
  // A best of 0 or less counts as none. A best of 30 against a record of 20 gives about 48.78,
  // shown after the percent sign.
  const float personal = MapRecordManager::Instance().MyRecords().GetTimeOfMap(map);
  if (personal > 0) {
    SetText(best, FormatNumber(personal, "00.00"));
    SetText(percent, "%" + FormatNumber(RaceWorldRecords().GetPercentageOfPersonalRecord(map, personal), "##.##"));
  } else {
    SetText(best, "-");
    SetText(percent, "-");
  }
}

void StartRecordRace(int map) {
  engine::Log::Info("map id: " + std::to_string(map));
  if (RunS2GameManager* manager = RunS2GameManager::Instance()) manager->StartGameToWorldRecord(map);
}

}  // namespace

void RecordMapItem::Start() {
  SetText(worldRecordTitle, MultiLanguageControl::GetText("worldRecord"));
  SetText(personalRecordTitle, MultiLanguageControl::GetText("personalRecord"));
  SetText(percentileTitle, MultiLanguageControl::GetText("percentile"));
  // The listener holds a Ref instead of a bare pointer, so a press that comes after the card is
  // gone does nothing.
  if (engine::Button* b = breakButton.get())
    b->onClick.AddListener([self = engine::Ref<RecordMapItem>(this)] {
      RecordMapItem* card = self.get();
      if (!card) return;
      // The screen must know the map before the race starts, as the result view and the play-again
      // button read it from there.
      if (UiManagerNew* ui = UiManagerNew::Instance())
        if (WorldRecordUi* screen = ui->worldRecordUi.get()) screen->mapID = card->mapID;
      StartRecordRace(card->mapID);
      AnalyticsManager::PlayMapForWorldRecord();
    });
}

// The index only numbers the title, while the id picks the times: index 2 with id 7 reads "Map 3"
// and shows the times of map id 7. The id has to be stored before UpdateValues runs at the end,
// since that reads it.
void RecordMapItem::SetItem(int index, int id, engine::SpritePtr mapSprite, bool unlocked, engine::SpritePtr background) {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetSprite(std::move(background));
  isUnlocked = unlocked;
  mapID = id;
  if (engine::GameObject* lock = lockImage.get()) lock->SetActive(!unlocked);
  if (engine::Image* image = mapImage.get()) {
    image->SetSprite(unlocked ? std::move(mapSprite) : nullptr);
    image->SetColor(unlocked ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
  }
  SetText(mapTitle, "Map " + std::to_string(index + 1));
  UpdateValues();
}

void RecordMapItem::UpdateValues() {
  SetText(worldRecordSecond, FormatNumber(RaceWorldRecords().GetWorldRecordDataOfMap(mapID), "00.00"));
  RecordLabels(mapID, personalRecordSecond, percentage);
}

void RecordMapItem::SetUnlocked(engine::SpritePtr background, engine::SpritePtr mapSprite) {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetSprite(std::move(background));
  if (engine::GameObject* lock = lockImage.get()) lock->SetActive(false);
  if (engine::Image* image = mapImage.get()) {
    image->SetSprite(std::move(mapSprite));
    image->SetColor(engine::Color(1, 1, 1, 1));
  }
  isUnlocked = true;
}

engine::SpritePtr WorldRecordUi::MapSprite(int id) const {
  // The sign is tested before the cast to size_t, where a negative id would become a huge index.
  return id >= 0 && id < static_cast<int>(mapSprites.size()) ? mapSprites[static_cast<size_t>(id)] : nullptr;
}

void WorldRecordUi::Start() {
  RunS2GameManager::LoadingFinishedEvent.AddListener(this, &WorldRecordUi::GameManager_LoadingFinishedEvent);
  SeasonManager::Instance().OnSeasonCompleted.AddListener(this, &WorldRecordUi::Instance_OnSeasonCompleted);
  subscribed_ = true;
  const engine::Ref<WorldRecordUi> self(this);
  // Going back also resets to the list, so the screen does not reopen on an old map or result.
  auto toMenu = [self] {
    if (UiManagerNew* ui = UiManagerNew::Instance()) ui->ShowPanel(UiManagerNew::UiPanelType::MainMenu);
    if (WorldRecordUi* screen = self.get()) screen->ShowView(0);
  };
  if (engine::Button* b = backButton.get()) b->onClick.AddListener(toMenu);
  if (engine::Button* b = endBackButton.get()) b->onClick.AddListener(toMenu);
  if (engine::Button* b = searchBackButton.get()) b->onClick.AddListener([self] {
      if (WorldRecordUi* screen = self.get()) screen->ShowView(0);
    });
  // Reads mapID at the press, not here, so one listener serves whichever map was chosen last.
  auto again = [self] {
    if (WorldRecordUi* screen = self.get()) StartRecordRace(screen->mapID);
  };
  if (engine::Button* b = breakRecordButton.get()) b->onClick.AddListener(again);
  if (engine::Button* b = playAgainButton.get()) b->onClick.AddListener(again);
  ShowView(0);
}

void WorldRecordUi::OnDestroy() {
  if (!subscribed_) return;
  RunS2GameManager::LoadingFinishedEvent.RemoveListener(this, &WorldRecordUi::GameManager_LoadingFinishedEvent);
  SeasonManager::Instance().OnSeasonCompleted.RemoveListener(this, &WorldRecordUi::Instance_OnSeasonCompleted);
}

// Exactly one view is chosen for 0, 1 or 2; another number hides all three.
void WorldRecordUi::ShowView(int view) {
  if (engine::GameObject* v = scrollPanel.get()) v->SetActive(view == 0);
  if (engine::GameObject* v = searchPanel.get()) v->SetActive(view == 1);
  if (engine::GameObject* v = endPanel.get()) v->SetActive(view == 2);
}

void WorldRecordUi::AddCard(int index, int id) {
  engine::RectTransform* grid = gridParent.get();
  if (!grid || !recordItemTemplate) return;
  RecordMapItem* card = recordItemTemplate(*grid);
  if (!card) return;
  if (auto* rect = card->gameObject().GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({0, 0});
    rect->transform().SetLocalScale(engine::Vector3(1));
  }
  card->SetItem(index, id, MapSprite(id), true, activeMapSprite);
  recordItemList.emplace_back(card);
}

void WorldRecordUi::GameManager_LoadingFinishedEvent() {
  for (auto& card : recordItemList)
    if (RecordMapItem* c = card.get()) engine::Destroy(&c->gameObject());
  recordItemList.clear();
  std::vector<int> maps = Values::GetCompletedMapIDs();
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (manager) {
    // The current map gets a card too, unless it is already completed or the completed list is as
    // long as the map list. With 3 of 10 maps done and a fourth one current, four cards result.
    const int current = manager->GetCurrentMapID();
    if (maps.size() < manager->mapList.size() && std::find(maps.begin(), maps.end(), current) == maps.end())
      maps.push_back(current);
  }
  for (size_t i = 0; i < maps.size(); ++i) AddCard(static_cast<int>(i), maps[i]);
  StartCoroutine(LayoutGrid());
}

void WorldRecordUi::Instance_OnSeasonCompleted(int) {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  const int current = manager->GetCurrentMapID();
  for (auto& card : recordItemList)
    if (card && card->mapID == current) return;
  // Numbered after the cards already there, as the next scene load would number it.
  AddCard(static_cast<int>(recordItemList.size()), current);
  StartCoroutine(LayoutGrid());
}

engine::Routine WorldRecordUi::LayoutGrid() {
  if (engine::RectTransform* pass = passSeasonItem.get()) pass->transform().SetAsLastSibling();
  co_await engine::WaitForEndOfFrame();
  // The count is read after the wait, so cards added later in the same frame are included. Four
  // cards make 4 * 150 + 120 = 720 with the default sizes; the width is kept.
  if (engine::RectTransform* grid = gridParent.get())
    grid->SetSizeDelta({grid->sizeDelta().x, cardHeight * static_cast<float>(recordItemList.size()) + gridExtraHeight});
}

void WorldRecordUi::Show(bool value) {
  UiPanelBase::Show(value);
  UpdateValues();
}

void WorldRecordUi::UpdateValues() {
  for (auto& card : recordItemList)
    if (RecordMapItem* c = card.get()) c->UpdateValues();
}

void WorldRecordUi::SetSearchPanel(int id) {
  mapID = id;
  RecordLabels(mapID, searchPersonalRecord, searchPercentile);
  SetText(searchWorldRecord, FormatNumber(RaceWorldRecords().GetWorldRecordDataOfMap(mapID), "00.00"));
  if (engine::Image* image = searchMapImage.get()) image->SetSprite(MapSprite(mapID));
  ShowView(1);
}

void WorldRecordUi::SetEndPanel() {
  // Expects EndTimer to have run for this race: it stores a winning time that beats the old best,
  // so the value read here already includes it.
  const float best = MapRecordManager::Instance().MyRecords().GetTimeOfMap(mapID);
  const float timer = MapRecordManager::Instance().GetLastTimeOfMap();
  const float world = RaceWorldRecords().GetWorldRecordDataOfMap(mapID);
  SetText(finishTime, FormatNumber(timer, "00.00"));
  SetText(endWorldRecord, FormatNumber(world, "00.00"));
  SetText(endPersonalRecord, FormatNumber(best, "00.00"));
  SetText(endPercentile, "%" + FormatNumber(RaceWorldRecords().GetPercentageOfPersonalRecord(mapID, best), "##.##"));
  // After a win in 23.5 that beat 25, best and timer are both 23.5 and the notice shows; after 26
  // against 25 it does not. Equalling the old best counts as well.
  const bool newBest = !(timer > best);
  if (engine::GameObject* notice = newBestObject.get()) notice->SetActive(newBest);
  // A map without a world record has world 0, which no timer value from 0 up undercuts, so it gets
  // the personal-record text.
  if (newBest) SetText(newBestText, MultiLanguageControl::GetText(timer < world ? "newWorldRecord" : "newPersonelRecord"));
  ShowView(2);
}

}  // namespace race::GameUI
