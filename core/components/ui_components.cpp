/*
 * The components here share no state. A click on the toggle runs through ToggleValue and SetIsOn
 * to the sprite and the event. The scroll component finds its rects in Awake and later turns an
 * item's position into a normalised scroll value. The progress bar keeps no fraction of its own
 * but reads it back from the width of its rect.
 */
#include "core/components/ui_components.h"

#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

void UToggleButton::Start() {
  // The callback captures this, so the id is kept for OnDestroy to remove it before the component
  // is gone.
  if (button) listener_ = button->onClick.AddListener([this] { ToggleValue(); }, this);
  UpdateUI();
}

void UToggleButton::OnDestroy() {
  if (button) button->onClick.RemoveListener(listener_);
}

void UToggleButton::SetIsOn(bool value) {
  _isOn = value;
  // State and sprite change before the event, so listeners already see the new value in IsOn().
  UpdateUI();
  onValueChangedEvent.Invoke(value);
}

void UToggleButton::UpdateUI() {
  if (targetImage) targetImage->SetSprite(_isOn ? onSprite : offSprite);
}

void ScrollToSelected::Awake() {
  m_ScrollRect = GetComponent<engine::ScrollRect>();
  m_RectTransform = GetComponent<engine::RectTransform>();
  if (m_ScrollRect) m_ContentRectTransform = m_ScrollRect->content();
}

void ScrollToSelected::CenterOnItem(engine::RectTransform* selected, float yOffset) {
  if (!selected || !m_ScrollRect || !m_RectTransform || !m_ContentRectTransform) return;
  engine::Transform& content = m_ContentRectTransform->transform();
  // Has to come before the positions are read, because itemY is local to the parent.
  if (selected->transform().parent() != &content) selected->transform().SetParent(&content, true);
  m_SelectedRectTransform = selected;

  const float contentHeight = m_ContentRectTransform->rect().height;
  const float viewHeight = m_RectTransform->rect().height;
  const float scrollable = contentHeight - viewHeight;
  // Content no taller than the view has nowhere to scroll: the vertical position stays.
  if (scrollable > 0) {
    const float ownY = m_RectTransform->transform().localPosition().y;
    const float itemY = selected->transform().localPosition().y;
    // With a content height of 1000, a view of 400, ownY - itemY of 500 and no offset, this is 500
    // / 600, about 0.83. The clamp keeps items near either end within the scroll range.
    m_ScrollRect->SetVerticalNormalizedPosition(
        engine::Clamp01((contentHeight - (ownY - itemY) - yOffset) / scrollable));
  }
  m_ScrollRect->SetHorizontalNormalizedPosition(0);
}

float USlicedImageProgress::FillAmount() const {
  if (!progressTransform || fullWidth == 0) return 0;
  return progressTransform->rect().width / fullWidth;
}

void USlicedImageProgress::SetFillAmount(float value) {
  if (!progressTransform) return;
  // The value is not clamped: at the default full width, 0.5 gives 250 and 1.2 gives 600.
  progressTransform->SetSizeDelta({fullWidth * value, progressTransform->sizeDelta().y});
}

bool GraphicIgnoreRaycast::IsRaycastLocationValid(const engine::Vector2&, const engine::Camera*) { return false; }
