/*
 * Moves a cover image's alpha towards 0 or 1 a little each frame. The two start methods set the
 * opening alpha and the direction, and Update does the rest. A finished fade stops the work:
 * fading out deactivates the object, fading in raises onFadeIn and disables the component.
 */
#include "core/components/screen_fader.h"

#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

void ScreenFader::Start() { StartFadeOut(); }

void ScreenFader::StartFadeOut() {
  // A finished fade-in switched the fader off; a new fade runs it again.
  SetEnabled(true);
  gameObject().SetActive(true);
  SetAlpha(1);
  isFadeOut = true;
}

void ScreenFader::StartFadeIn() {
  SetEnabled(true);
  isFadeOut = false;
  gameObject().SetActive(true);
  SetAlpha(0);
}

void ScreenFader::SetAlpha(float alpha) {
  if (target) {
    engine::Color c = target->color();
    c.a = alpha;
    target->SetColor(c);
  }
  currentAlpha = alpha;
}

void ScreenFader::SetActiveRenderer(bool active) {
  if (target) target->SetEnabled(active);
}

void ScreenFader::Update() {
  if (!target) return;
  // At the default speed of 10 this is 1 alpha per second, so a full fade lasts one second.
  const float step = engine::Time::deltaTime() * FadeSpeed / 10;
  SetAlpha(engine::MoveTowards(currentAlpha, isFadeOut ? 0.0f : 1.0f, step));
  if (isFadeOut) {
    if (currentAlpha == 0) gameObject().SetActive(false);
  } else if (currentAlpha >= 1) {
    onFadeIn.Invoke();
    SetEnabled(false);
  }
}
