/*
 * Recolours shared materials from one entry of a theme list and shows one of three background
 * planes. Start picks the new or the old list by RunS2RemoteSettings::NewTheme, then sets the
 * plane. Both theme changes read the entry at themeIndex and advance that shared index, so
 * repeated calls cycle through the list. Materials and planes that are not set are skipped.
 */
#include "race/theme_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/render/material.h"
#include "race/run_s2_remote_settings.h"
#include "race/settings_manager.h"

namespace race {

namespace {

// Callers pass the same colour as top and bottom to give all four properties one value.
void SetGradient(const ThemeManager::MaterialPtr& m, const engine::Color& top, const engine::Color& bottom) {
  if (!m) return;
  m->SetColor("_OverTopColor", top);
  m->SetColor("_GradientTopColor", top);
  m->SetColor("_GradientBottomColor", bottom);
  m->SetColor("_BelowBottomColor", bottom);
}

}  // namespace

engine::Color MaterialColorPair::GetColorOfTexture(const std::shared_ptr<engine::Texture2D>& texture) const {
  // Textures are compared as pointers, so a second loaded copy of the same image does not match.
  for (const auto& pair : colors)
    if (pair.texture == texture) return pair.color;
  return engine::Color(1, 0, 0, 1);
}

void ThemeManager::Awake() {
  instance_ = this;
  randomBG = false;
}

void ThemeManager::OnDestroy() {
  // A later manager may have taken the slot in its Awake, and this one must not clear it.
  if (instance_.get() == this) instance_.reset();
}

void ThemeManager::Start() {
  if (RunS2RemoteSettings::NewTheme)
    ChangeNewTheme();
  else
    ChangeTheme();
  ChangeBackgroundType(RunS2RemoteSettings::BackgroundType);
}

void ThemeManager::ChangeNewTheme() {
  if (newThemes.empty()) {
    engine::Log::Warning("no new themes to change to");
    return;
  }
  // The index only grows and is wrapped here: with three themes, 4 picks entry 1. The empty check
  // above also keeps the modulo from dividing by zero.
  const LevelNewTheme& theme = newThemes[static_cast<size_t>(themeIndex) % newThemes.size()];
  if (newGroundMaterial) newGroundMaterial->SetColor(theme.groundColor);
  if (newSideLineMaterial) newSideLineMaterial->SetColor(theme.sideLineColor);
  if (newCapsuleMaterial) newCapsuleMaterial->SetColor(theme.capsuleColor);
  if (newBgMaterialTileTexture) newBgMaterialTileTexture->SetMainTexture(theme.bgTexture);
  SetGradient(newBgMaterialOneColor, theme.onlyOneColor, theme.onlyOneColor);
  SetGradient(newBgMaterialGradient, theme.gradientTopColor, theme.gradientBottomColor);
  ++themeIndex;
}

void ThemeManager::ChangeTheme() {
  if (themes.empty()) {
    engine::Log::Warning("no themes to change to");
    return;
  }
  const LevelTheme& theme = themes[static_cast<size_t>(themeIndex) % themes.size()];
  if (sideMaterial) sideMaterial->SetMainTexture(theme.sideTexture);
  if (groundMaterial) groundMaterial->SetMainTexture(theme.groundTexture);
  if (bgMaterialTileTexture) bgMaterialTileTexture->SetMainTexture(theme.bgTexture);
  SetGradient(bgMaterialOneColor, theme.onlyOneColor, theme.onlyOneColor);
  SetGradient(bgMaterialGradient, theme.gradientTopColor, theme.gradientBottomColor);
  ++themeIndex;
}

// At most one plane is active afterwards; an index other than 0, 1 or 2 hides all three.
void ThemeManager::ShowPlane(int index) {
  if (bgPlaneTileTexture) bgPlaneTileTexture->SetActive(index == 0);
  if (bgPlaneOneColor) bgPlaneOneColor->SetActive(index == 1);
  if (bgPlaneGradinet) bgPlaneGradinet->SetActive(index == 2);
}

void ThemeManager::ChangeBackgroundType(int type) {
  // With a custom background the planes and randomBG stay as they are.
  if (const SettingsManager* dev = SettingsManager::instance(); dev && dev->useCustomBG) return;
  if (type >= 0 && type <= 2) {
    ShowPlane(type);
    return;
  }
  // Any type outside 0 to 2 asks for a random plane, and randomBG records that this happened.
  randomBG = true;
  ShowPlane(engine::Random::Range(0, 3));
}

}  // namespace race
