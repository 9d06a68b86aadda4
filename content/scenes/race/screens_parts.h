#pragma once
// The larger parts of the race screens, each in its own file.

#include "content/scenes/race/screens_kit.h"
#include "race/records/world_record_ui.h"
#include "race/screens/finish_ui.h"
#include "race/screens/main_menu_ui.h"

namespace race::screens {

GameUI::FinishUi& BuildFinish(RectTransform& canvas);
GameUI::WorldRecordUi& BuildWorldRecords(RectTransform& canvas);
// The store, inside the main menu's panel; hidden until opened.
void BuildStore(RectTransform& menuRoot, GameUI::MainMenuUi& menu);

}  // namespace race::screens
