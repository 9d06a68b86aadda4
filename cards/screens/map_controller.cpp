/*
 * Shows the levels of one map at a time on two page boxes that take turns. InitData fills the
 * first box with the opening map and parks the second one beside it; a change of map fills the box
 * off screen, slides both and swaps their roles. Buttons, arrow keys and swipes all end in
 * OnChangeMapClick, which blocks further changes until the slide completes. A click on an unlocked
 * level passes its record and number to the scene manager.
 */
#include "cards/screens/map_controller.h"

#include <algorithm>

#include "cards/screens/panel.h"
#include "cards/screens/solute_scene_manager.h"
#include "cards/table/audio_controller.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"

namespace cards {

namespace {

SoluteSceneManager* Manager() { return SoluteSceneManager::instance; }

// Returns a reference, so the empty list is static and outlives the call when there is no manager
// or no such map.
const std::vector<MapData>& RecordsOf(int map) {
  static const std::vector<MapData> none;
  SoluteSceneManager* manager = Manager();
  if (!manager) return none;
  auto it = manager->AllMapData.find(map);
  return it == manager->AllMapData.end() ? none : it->second;
}

engine::RectTransform* PageRect(const engine::Ref<MapBoxController>& box) {
  MapBoxController* b = box.get();
  return b ? b->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void LevelController::InitData(const MapData& record, int level) {
  gameObject().SetActive(true);
  mapData = record;
  Level = level;
  Star = record.Star;
  IsLock = record.IsLock;
  if (engine::Text* text = LevelText.get()) text->SetText(std::to_string(level + 1));
  // With two stars, images 0 and 1 get alpha 1 and the third gets alpha 0.
  for (size_t i = 0; i < StarList.size(); ++i)
    if (engine::Image* star = StarList[i].get()) star->SetColor(engine::Color(1, 1, 1, static_cast<int>(i) < Star ? 1.0f : 0.0f));
  if (engine::Image* veil = Block.get()) {
    veil->SetColor(engine::Color(137 / 255.0f, 137 / 255.0f, 137 / 255.0f, IsLock ? 1.0f : 0.0f));
    // What the veil carries (its lock label) shows with it.
    for (int i = 0; i < veil->gameObject().ChildCount(); ++i) veil->gameObject().ChildAt(i)->SetActive(IsLock);
  }
}

void LevelController::OnThisLevelClick() {
  AudioController::Button();
  // A locked level still gives the button sound but starts nothing.
  if (IsLock) return;
  if (SoluteSceneManager* manager = Manager()) manager->StartLevel(mapData, Level);
}

void MapBoxController::InitData(int map, const std::vector<MapData>& records) {
  if (engine::Text* text = Level.get()) text->SetText("MAP " + std::to_string(map));
  const int perMap = Manager() ? Manager()->LevelPerMap : static_cast<int>(CurrentLevelList.size());
  for (size_t i = 0; i < CurrentLevelList.size(); ++i) {
    LevelController* button = CurrentLevelList[i];
    if (i < records.size()) {
      // Levels count from 0 over all maps and maps from 1: with 20 levels to a map, button 4 of
      // map 3 is 4 + 20 * 2 = 44, which the button shows as 45.
      CurrentLevel = static_cast<int>(i) + perMap * (map - 1);
      button->InitData(records[i], CurrentLevel);
    } else {
      // Buttons beyond the records are switched off; LevelController::InitData switches them on
      // again when the box is reused for a fuller map.
      button->gameObject().SetActive(false);
    }
  }
}

void MapController::Awake() { instance = this; }

void MapController::OnDestroy() {
  // The slides' callbacks hold this object, so they are killed before it goes.
  StopSlides();
  core::ReleaseStaticInstance(instance, *this);
}

int MapController::mapCount() const {
  SoluteSceneManager* manager = Manager();
  // The smaller of the two counts, so no step leads to a map without records.
  return manager ? std::min(manager->MapNumber, static_cast<int>(manager->AllMapData.size())) : 1;
}

void MapController::ShowMap() {
  solute_panel::Show(Map.get());
  InitData();
  ShowMiniMap();
  // Swipes count only half a second after the map opens; hiding it sooner cancels the pending
  // call.
  Invoke("AcceptSwipes", 0.5f, [this] { isTouch = true; });
}

void MapController::HideMap() {
  solute_panel::Hide(Map.get());
  // A hidden map takes no swipes, so the map of the game in play stays as it is.
  CancelInvoke("AcceptSwipes");
  isTouch = false;
  // Forgets a press that was not yet released, so a release after the next opening does not end an
  // old swipe.
  pointerDown_ = false;
}

bool MapController::IsShown() const { return solute_panel::IsShown(Map.get()); }

// Besides returning the map to open, this records the place found in CurrentLevelUnlock.
int MapController::CheckCurrentMap() {
  const int perMap = Manager() ? Manager()->LevelPerMap : 20;
  const OpeningMap opening = cards::CheckCurrentMap(Manager() ? Manager()->AllMapData : AllMaps{}, perMap);
  CurrentLevelUnlock = opening.place;
  return opening.map;
}

void MapController::SlidePage(engine::RectTransform& page, float to, bool last) {
  engine::RectTransform* p = &page;
  engine::Tween& tween = engine::Tween::To([p] { return p->anchoredPosition().x; },
                                           [p](float x) { p->SetAnchoredPosition({x, p->anchoredPosition().y}); }, to, TimeTween)
                             .SetEase(engine::Ease::Linear)
                             .SetTarget(&page);
  // Just one page of a change carries the callback; otherwise the block would lift twice.
  if (last) tween.OnComplete([this] { OnMoveComplete(); });
  slides_.emplace_back(&tween);
}

void MapController::StopSlides() {
  for (auto& tween : slides_)
    if (tween) tween->Kill();
  slides_.clear();
}

void MapController::InitData() {
  StopSlides();
  isBlockClick = false;
  currentLevel = CheckCurrentMap();
  if (MapBoxController* box = MapBox1.get()) box->InitData(currentLevel, RecordsOf(currentLevel));
  // The second box is filled ahead with the next map, if there is one, and waits 800 to the right.
  if (MapBoxController* box = MapBox2.get(); box && currentLevel < mapCount())
    box->InitData(currentLevel + 1, RecordsOf(currentLevel + 1));
  if (engine::RectTransform* page = PageRect(MapBox1)) page->SetAnchoredPosition({0, 0});
  if (engine::RectTransform* page = PageRect(MapBox2)) page->SetAnchoredPosition({800, 0});
  isShowMap1 = true;
  if (SoluteSceneManager* manager = Manager()) manager->CurrentMap = currentLevel;
}

void MapController::ShowMiniMap() {
  for (auto& indicator : MiniMap)
    if (engine::GameObject* o = indicator.get()) o->SetActive(false);
  const int at = currentLevel - 1;
  if (at >= 0 && at < static_cast<int>(MiniMap.size()))
    if (engine::GameObject* o = MiniMap[static_cast<size_t>(at)].get()) o->SetActive(true);
}

// Going right from map 2 fills the hidden box with map 3 at x 800, then slides it to 0 while the
// old page goes to -800. Going left mirrors this.
void MapController::OnChangeMapClick(bool isRight) {
  if (isBlockClick) return;
  const int next = currentLevel + (isRight ? 1 : -1);
  if (next < 1 || next > mapCount()) return;
  isLeft = !isRight;
  // Holds off every further change until OnMoveComplete; a second one in mid-slide would refill
  // the page that is still leaving.
  isBlockClick = true;
  currentLevel = next;
  const engine::Ref<MapBoxController>& onScreen = isShowMap1 ? MapBox1 : MapBox2;
  const engine::Ref<MapBoxController>& incoming = isShowMap1 ? MapBox2 : MapBox1;
  engine::RectTransform* out = PageRect(onScreen);
  engine::RectTransform* in = PageRect(incoming);
  if (MapBoxController* box = incoming.get()) box->InitData(currentLevel, RecordsOf(currentLevel));
  if (in) in->SetAnchoredPosition({isRight ? 800.0f : -800.0f, 0});
  StopSlides();
  // The outgoing page ends the change only if there is no incoming one to do it.
  if (out) SlidePage(*out, isRight ? -800.0f : 800.0f, !in);
  if (in) SlidePage(*in, 0, true);
  AudioController::Sort();
  if (SoluteSceneManager* manager = Manager()) manager->CurrentMap = currentLevel;
  isShowMap1 = !isShowMap1;
  ShowMiniMap();
}

void MapController::OnMoveComplete() {
  isBlockClick = false;
  isTouch = true;
}

void MapController::NextLevel() {
  if (SoluteSceneManager* manager = Manager()) manager->NextLevel();
}

void MapController::OnBackClick() {
  AudioController::Button();
  if (SoluteSceneManager* manager = Manager()) manager->OnButtonBackNativeClick();
}

void MapController::Update() {
  if (!IsShown()) return;
  // The arrow keys follow the direction of a swipe: right brings back the previous map and left
  // the next one. They work even while swipes are not yet accepted.
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow) && currentLevel > 1) OnChangeMapClick(false);
  if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow) && currentLevel < mapCount()) OnChangeMapClick(true);
  if (!isTouch) return;
  // The first touch, or the mouse on a desktop.
  bool began = false, ended = false;
  engine::Vector2 at{};
  if (engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    at = t.position;
    began = t.phase == engine::TouchPhase::Began;
    ended = t.phase == engine::TouchPhase::Ended;
  } else {
    const engine::Vector3 m = engine::Input::mousePosition();
    at = {m.x, m.y};
    began = engine::Input::GetMouseButtonDown(0);
    ended = engine::Input::GetMouseButtonUp(0);
  }
  if (began) {
    positon = at;
    pointerDown_ = true;
  }
  // A release counts only after a press seen here, since positon would otherwise hold an older
  // point.
  if (ended && pointerDown_) {
    pointerDown_ = false;
    const float dx = at.x - positon.x;
    // With OffSet 3, a press at x 100 and a release at 103 goes back a map. A release at 97 does
    // nothing, because the left side needs more than 3, and 96 goes on to the next map.
    if (dx >= static_cast<float>(OffSet) && currentLevel >= 2) {
      isTouch = false;
      OnChangeMapClick(false);
    } else if (dx < -static_cast<float>(OffSet) && currentLevel < mapCount()) {
      isTouch = false;
      OnChangeMapClick(true);
    }
  }
}

}  // namespace cards
