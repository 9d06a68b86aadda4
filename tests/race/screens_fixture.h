#pragma once
// The race scene with its screens, from the first frame of the loading overlay.

#include <string>

#include "content/scenes/race/screens.h"
#include "engine/object/game_object.h"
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
