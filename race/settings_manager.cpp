/*
 * Applies the option panel's controls: some only set a flag for other race code to read, others
 * act at once on the race manager, camera, light or theme. Start needs the race manager to exist
 * already, since it takes the number of marketing maps from it. The map buttons then step through
 * that count and rewrite the label, while the theme switch and the theme button work together
 * through RunS2RemoteSettings::NewTheme.
 */
#include "race/settings_manager.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/text.h"
#include "race/ai_levels.h"
#include "race/camera_follower.h"
#include "race/run_s2_game_manager.h"
#include "race/theme_manager.h"

namespace race {

namespace {
// Trims the six decimals of to_string: 12.500000 becomes 12.5, and 3.000000 first becomes "3." and
// then 3.
std::string Number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

void SettingsManager::Awake() {
  instance_ = this;
  marketingMapID = 0;
}

void SettingsManager::OnDestroy() {
  // If a second panel has already registered itself in Awake, the end of the first must not
  // unregister it.
  if (instance_.get() == this) instance_.reset();
}

void SettingsManager::Start() {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  // Counted before the lists are combined, so the paging range is that of the marketing levels as
  // they stood.
  marketingLevelCount = manager ? static_cast<int>(manager->marketingLevels.size()) : 0;
  WriteMarketingMap();
  if (manager) manager->CombineMarketingLevelsAndNormalLevels();
}

void SettingsManager::OnEnable() {
  if (aiLevelText) aiLevelText->SetText("AI Level: " + std::to_string(AILevels::Instance().CurrentAILevel()));
}

void SettingsManager::ChangeCustomMarketingMapStatus(bool isOn) {
  useMarketingMaps = isOn;
  // Marketing maps switch the custom background off; turning them off again does not bring it
  // back.
  if (isOn) useCustomBG = false;
}

void SettingsManager::ChangeCameraDistance(float value) {
  if (distanceText) distanceText->SetText("Camera distance: " + Number(value));
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* follower = cam->GetComponent<CameraFollower>()) follower->ChangeZDistance(value);
}

void SettingsManager::ChangeShadowStatus(bool isOn) {
  showShadow = isOn;
  if (RunS2GameManager* manager = RunS2GameManager::Instance(); manager && manager->lightSource)
    manager->lightSource->SetShadows(isOn ? engine::LightShadows::Soft : engine::LightShadows::None);
}

void SettingsManager::ChangeGameMode(bool isOn) {
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  manager->gameMode = isOn ? GameMode::battleRoyale : GameMode::fixedLap;
  // The default follows too, so code that goes back to it keeps the chosen mode.
  manager->defaultGameMode = manager->gameMode;
}

void SettingsManager::ChangeOldTheme(bool isOn) { RunS2RemoteSettings::NewTheme = !isOn; }

void SettingsManager::ChangeTheme() {
  ThemeManager* theme = ThemeManager::instance();
  if (!theme) return;
  if (RunS2RemoteSettings::NewTheme)
    theme->ChangeNewTheme();
  else
    theme->ChangeTheme();
}

// Each press shows one of three planes and hides the others: bgIndex 0, 1, 2, 3 give planes 0, 1,
// 2, 0. The index advances even without a theme manager.
void SettingsManager::ChangeBG() {
  if (ThemeManager* theme = ThemeManager::instance()) {
    const int plane = bgIndex % 3;
    if (theme->bgPlaneTileTexture) theme->bgPlaneTileTexture->SetActive(plane == 0);
    if (theme->bgPlaneOneColor) theme->bgPlaneOneColor->SetActive(plane == 1);
    if (theme->bgPlaneGradinet) theme->bgPlaneGradinet->SetActive(plane == 2);
  }
  ++bgIndex;
}

void SettingsManager::OnePlayerToggle(bool isOn) {
  isOnePlayer = isOn;
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager) return;
  // Switching off derives the count from the mode in force now, so a later mode change does not
  // adjust it.
  if (isOn)
    manager->activePlayerCount = 1;
  else
    manager->activePlayerCount =
        manager->gameMode == GameMode::fixedLap ? 5 : RunS2RemoteSettings::BattleRoyalePlayerCount;
}

void SettingsManager::GoToNextMarketingMap() {
  // Wraps at the end: with 4 maps, 3 goes to 0. Without a count the number just grows, which also
  // avoids a modulo by zero.
  marketingMapID = marketingLevelCount > 0 ? (marketingMapID + 1) % marketingLevelCount : marketingMapID + 1;
  WriteMarketingMap();
}

void SettingsManager::GoToPrevMarketingMap() {
  // Stops at the first map instead of wrapping to the last.
  marketingMapID = std::max(marketingMapID - 1, 0);
  WriteMarketingMap();
}

void SettingsManager::WriteMarketingMap() {
  if (marketingMapText) marketingMapText->SetText("Map " + std::to_string(marketingMapID + 1));
}

}  // namespace race
