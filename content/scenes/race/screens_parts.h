#pragma once
// The larger parts of the race screens, each in its own file.

#include <vector>

#include "content/scenes/race/screens_kit.h"
#include "engine/object/prefab.h"
#include "engine/input/key_code.h"
#include "race/records/world_record_ui.h"
#include "race/screens/finish_ui.h"
#include "race/screens/main_menu_ui.h"

namespace race::screens {

GameUI::FinishUi& BuildFinish(RectTransform& canvas);
// The record cards show each course's picture, drawn from the course templates.
GameUI::WorldRecordUi& BuildWorldRecords(RectTransform& canvas, const std::vector<engine::PrefabPtr>& courses);
// The store, inside the main menu's panel; hidden until opened.
void BuildStore(RectTransform& menuRoot, GameUI::MainMenuUi& menu);

// The key that opens and closes the developer options panel.
inline constexpr engine::KeyCode kOptionsPanelKey = engine::KeyCode::F2;
// The developer options pop-up, hidden until its key opens it.
void BuildOptionsPanel(RectTransform& canvas);

}  // namespace race::screens
