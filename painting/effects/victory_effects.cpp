/*
 * Runs the screen effects for a level's end and for a fever. VictoryParticles and VignetteCanvas
 * subscribe to the level end event in Start, so a world manager has to exist by then for them to
 * react. A win switches particles on at once, while the material colour and the vignette change
 * over fadeTime. Tween callbacks hold an engine::Ref and check it before use, because they run
 * after the method that made them has returned.
 */
#include "painting/effects/victory_effects.h"

#include "painting/flow/game_sound.h"
#include "engine/anim/tween.h"
#include "engine/object/prefab.h"
#include "painting/flow/data_manager.h"
#include "painting/flow/world_manager.h"
#include "painting/haptics/haptic_feedback.h"
#include "painting/themes/theme_materials.h"

namespace painting {

namespace {
std::shared_ptr<ThemeData> CurrentTheme() {
  return DataManager::HasInstance() ? DataManager::GetInstance()->CurrentTheme() : nullptr;
}
}  // namespace

void VictoryParticles::Start() {
  if (WorldManager::HasInstance())
    WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &VictoryParticles::OnLevelEnd);
  worldColorManager = ThemeMaterials::HasInstance() ? ThemeMaterials::GetInstance() : nullptr;
}

void VictoryParticles::OnLevelEnd(bool victory) {
  if (!victory) return;
  played_ = true;
  if (victorySound) PlayGameSound(victorySound);
  HapticFeedbackHelper::DoHeavy();
  const std::shared_ptr<ThemeData> theme = CurrentTheme();
  // With no theme the default particles still run, so a win shows something even when the theme
  // lookup gives nothing.
  if (!theme || theme->UseDefaultVictoryParticles)
    for (const auto& p : defaultVictoryParticles)
      if (p) p->SetActive(true);
  if (theme) {
    // Each copy is switched on explicitly, so a template kept inactive still shows.
    for (const engine::PrefabPtr& effect : theme->victoryEffectTemplates)
      if (effect) engine::Instantiate(effect).SetActive(true);
    if (theme->VictoryColorAnimation) FadeShader();
  }
}

void VictoryParticles::FadeShader() {
  if (!worldColorManager || !worldColorManager->BlockTileMaterialLight) return;
  _actualColor = worldColorManager->BlockTileMaterialLight->GetColor("_Color");
  // Without a colour scheme, the endColor set on the component stays the target.
  if (worldColorManager->colorScheme) endColor = worldColorManager->colorScheme->backgroundColor;
  _isAnimatingColor = true;
  engine::Tween::ColorValue(_actualColor, endColor, fadeTime, [self = engine::Ref<VictoryParticles>(this)](engine::Color c) {
    if (VictoryParticles* v = self.get()) v->UpdateColor(c);
  })
      .SetEase(easeType)
      .SetTarget(this)
      .OnComplete([self = engine::Ref<VictoryParticles>(this)] {
        if (VictoryParticles* v = self.get()) {
          // Sets the exact target, so what remains on the material does not depend on the last
          // tween step.
          v->UpdateColor(v->endColor);
          v->_isAnimatingColor = false;
        }
      });
}

void VictoryParticles::UpdateColor(const engine::Color& c) {
  _actualColor = c;
  if (worldColorManager && worldColorManager->BlockTileMaterialLight)
    worldColorManager->BlockTileMaterialLight->SetColor("_Color", c);
}

void VignetteCanvas::Start() {
  if (WorldManager::HasInstance())
    WorldManager::GetInstance()->OnLevelEndEvent.AddListener(this, &VignetteCanvas::StartFade);
}

void VignetteCanvas::StartFade(bool res) {
  const std::shared_ptr<ThemeData> theme = CurrentTheme();
  if (!res || !theme || !theme->VictoryColorAnimation || !alpha) return;
  engine::Ref<engine::CanvasGroup> group = alpha;
  // InCirc starts slowly: from alpha 0 to 0.5, half of fadeTime covers 1 - sqrt(1 - 0.25) = 0.13
  // of the way, about 0.07.
  engine::Tween::Float(alpha->alpha(), EndAlpha, fadeTime, [group](float a) {
    if (group) group->SetAlpha(a);
  })
      .SetEase(easeType)
      .SetTarget(this)
      .OnComplete([self = engine::Ref<VignetteCanvas>(this)] {
        if (VignetteCanvas* v = self.get()) {
          v->fadeEnded_ = true;
          v->onFadeEnded.Invoke();
        }
      });
}

// Jumps to StartAlpha without easing, then fades to 0.
void FlashCanvas::OnFeverFire() {
  if (!alpha) return;
  alpha->SetAlpha(StartAlpha);
  engine::Ref<engine::CanvasGroup> group = alpha;
  engine::Tween::Float(StartAlpha, 0, fadeTime, [group](float a) {
    if (group) group->SetAlpha(a);
  })
      .SetEase(easeType)
      .SetTarget(this);
}

}  // namespace painting
