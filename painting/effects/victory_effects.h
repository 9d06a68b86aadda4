#pragma once
// What a won level shows: a sound and a heavy pulse, the default particles
// and the theme's effects, the border fading into the background and the
// vignette fading in (both only for themes with the victory colour animation).

#include <memory>
#include <vector>

#include "core/event.h"
#include "engine/anim/easing.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/canvas.h"

namespace painting {

class ThemeMaterials;

class VictoryParticles : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> victorySound;
  engine::Color endColor{0, 0, 0, 1};
  engine::Ease easeType = engine::Ease::InCirc;
  float fadeTime = 1;
  std::vector<engine::Ref<engine::GameObject>> defaultVictoryParticles;

  void OnLevelEnd(bool victory);
  void FadeShader();
  void UpdateColor(const engine::Color& c);
  bool played() const { return played_; }

  void Start() override;

 private:
  engine::Color _actualColor{1, 1, 1, 1};
  bool _isAnimatingColor = false;
  bool played_ = false;
  engine::Ref<ThemeMaterials> worldColorManager;
};

class VignetteCanvas : public engine::Component {
 public:
  float EndAlpha = 0.5f;
  engine::Ease easeType = engine::Ease::InCirc;
  float fadeTime = 1;
  engine::Ref<engine::CanvasGroup> alpha;
  // Once the vignette stands at its end alpha: interface colours meant for the darkened screen may switch now.
  core::Event<> onFadeEnded;

  void StartFade(bool res);
  bool fadeEnded() const { return fadeEnded_; }
  void Start() override;

 private:
  bool fadeEnded_ = false;
};

class FlashCanvas : public engine::Component {
 public:
  float StartAlpha = 0.5f;
  engine::Ease easeType = engine::Ease::InCirc;
  float fadeTime = 1;
  engine::Ref<engine::CanvasGroup> alpha;

  void OnFeverFire();
};

}  // namespace painting
