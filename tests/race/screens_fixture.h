#pragma once
// The race scene with its screens, from the first frame of the loading overlay.

#include <algorithm>
#include <limits>
#include <string>

#include "content/scenes/race/screens.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/services/fake_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "race/screens/progress_bar_script.h"
#include "race/store/store_manager.h"
#include "race/matchmaking/search_ui.h"
#include "race/records/map_record_manager.h"
#include "race/records/world_record_ui.h"
#include "race/screens/finish_ui.h"
#include "race/screens/game_play_ui.h"
#include "race/screens/main_menu_ui.h"
#include "race/screens/ui_manager_new.h"
#include "race/store/store_catalog.h"
#include "race/texts/multi_language_control.h"
#include "tests/race/race_fixture.h"

namespace race::testing {

// A box in screen pixels, from the bottom-left corner.
struct ScreenBox {
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Add(float x, float y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(float width, float height) const { return x0 >= 0 && y0 >= 0 && x1 <= width && y1 <= height; }
  bool Empty() const { return x1 < x0; }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
  return out << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

// Where a runner's drawn figure lies on the screen, through the scene's camera.
inline ScreenBox FigureOnScreen(const engine::GameObject& figure) {
  const engine::Camera* camera = engine::Camera::main();
  ScreenBox b;
  if (!camera) return b;
  for (const engine::Renderer* r : figure.GetComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
    const engine::Bounds bounds = r->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vector3 e = bounds.extents;
      const engine::Vector3 p =
          bounds.center + engine::Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z);
      const engine::Vector3 s = camera->WorldToScreenPoint(p);
      b.Add(s.x, s.y);
    }
  }
  return b;
}

class ScreensFixture {
 public:
  ScreensFixture() = default;

  GameUI::UiManagerNew& ui() { return *GameUI::UiManagerNew::Instance(); }
  // Steps past the loading overlay (three seconds and its fade), which this fixture leaves showing.
  void FinishLoading() { race.tw.StepSeconds(3.6); }
  static bool Active(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  // Seen when active and no canvas group above it is faded out.
  static bool Seen(const engine::Component& c) {
    if (!c.gameObject().activeInHierarchy()) return false;
    for (const engine::Transform* t = &c.transform(); t; t = t->parent())
      if (const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>())
        if (group->alpha() <= 0) return false;
    return true;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
  static float Alpha(GameUI::UiPanelBase* panel) { return panel->canvasGroup().alpha(); }
  // A left click on the button, as a pointer would make it (refused while not interactable).
  static void Click(engine::Button& button) {
    engine::PointerEventData click;
    button.OnPointerClick(click);
  }

  RaceFixture race{1, RaceFixture::Loading::Showing};
  // Recording ads and analytics: no video is ready unless a test says so.
  engine::FakeServices fakes{race.tw.world()};
};

}  // namespace race::testing
