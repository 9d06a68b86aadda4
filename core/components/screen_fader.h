#pragma once
// A full-screen cover that clears at the start of every scene and can cover
// the screen again (fade in) or clear it (fade out) on request, at
// FadeSpeed / 10 alpha per second of game time.

#include "core/event.h"
#include "core/scene_singleton.h"
#include "engine/object/object.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class ScreenFader : public SceneSingleton<ScreenFader> {
 public:
  engine::Ref<engine::Canvas> renderingCanvas;
  float FadeSpeed = 10;
  engine::Ref<engine::Image> target;
  bool isFadeOut = true;
  float currentAlpha = 1;
  // Raised when a fade-in has covered the screen.
  core::Event<> onFadeIn;

  // Covered now, clearing from here.
  void StartFadeOut();
  // Clear now, covering from here.
  void StartFadeIn();
  void SetAlpha(float alpha);
  // Shows or hides the cover image.
  void SetActiveRenderer(bool active);

  void Start() override;
  void Update() override;

 protected:
  bool OrderKeepAcrossScenes() const override { return false; }
};
