#pragma once
// The arcade map panel: one map at a time as a page of level buttons, a
// slide to the neighbouring map on a swipe, an arrow key or an arrow button,
// map indicators, and the start of the chosen level.

#include <vector>

#include "cards/core/progress.h"
#include "engine/anim/tween.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace cards {

class LevelController final : public engine::Component {
 public:
  bool IsLock = true;
  int Level = 0;  // counted from 0 over all maps
  int Star = 0;
  engine::Ref<engine::Text> LevelText;
  std::vector<engine::Ref<engine::Image>> StarList;
  engine::Ref<engine::Image> Block;
  MapData mapData;

  void InitData(const MapData& record, int level);
  void OnThisLevelClick();
};

class MapBoxController final : public engine::Component {
 public:
  std::vector<LevelController*> CurrentLevelList;
  engine::Ref<engine::Text> Level;
  int CurrentLevel = 0;

  void InitData(int map, const std::vector<MapData>& records);
};

class MapController final : public engine::Component {
 public:
  static inline engine::Ref<MapController> instance;
  engine::Ref<engine::CanvasGroup> Map;
  engine::Ref<MapBoxController> MapBox1, MapBox2;
  std::vector<engine::Ref<engine::GameObject>> MiniMap;
  float TimeTween = 0.2f;
  int OffSet = 3;
  int currentLevel = 1;  // the map on screen
  engine::Vector2 positon{};
  bool isTouch = false;
  bool isBlockClick = false;
  bool isShowMap1 = true;
  bool isLeft = false;
  int CurrentLevelUnlock = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void ShowMap();
  void HideMap();
  bool IsShown() const;
  void InitData();
  int CheckCurrentMap();
  void ShowMiniMap();
  void OnChangeMapClick(bool isRight);
  void OnMoveComplete();
  void NextLevel();
  void OnBackClick();

 private:
  // Slides a page along x in TimeTween seconds on the engine's tweens; the last one to arrive ends the change.
  void SlidePage(engine::RectTransform& page, float to, bool last);
  void StopSlides();
  std::vector<engine::Ref<engine::Tween>> slides_;
  bool pointerDown_ = false;
  int mapCount() const;
};

}  // namespace cards
