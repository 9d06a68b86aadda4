#pragma once
// Small interface components: a two-sprite toggle button, a scroll view that
// centres an item, a width-based progress bar and a click-through graphic.

#include "core/template_event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

class UToggleButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> targetImage;
  engine::SpritePtr onSprite;
  engine::SpritePtr offSprite;
  TemplateEvent<bool> onValueChangedEvent;

  bool IsOn() const { return _isOn; }
  // Shows the matching sprite and raises the event, also when the value did not change.
  void SetIsOn(bool value);
  void ToggleValue() { SetIsOn(!_isOn); }
  void UpdateUI();

  void Start() override;
  void OnDestroy() override;

 private:
  bool _isOn = false;
  uint64_t listener_ = 0;
};

class ScrollToSelected : public engine::Component {
 public:
  float scrollSpeed = 10;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Ref<engine::RectTransform> m_ContentRectTransform;
  engine::Ref<engine::RectTransform> m_SelectedRectTransform;

  // Scrolls vertically so the item sits in view (moved under the content first when it is not there).
  void CenterOnItem(engine::RectTransform* selected, float yOffset);

  void Awake() override;
};

class USlicedImageProgress : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> progressTransform;
  float fullWidth = 500;

  float FillAmount() const;
  void SetFillAmount(float value);
};

// Lets pointer events pass through the graphic on its object.
class GraphicIgnoreRaycast : public engine::Component, public engine::ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(const engine::Vector2& screenPoint, const engine::Camera* eventCamera) override;
};
