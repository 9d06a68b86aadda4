/*
 * Turns presses and drags into a value and mirrors that value in the anchors of the fill and
 * handle. A pointer position becomes a fraction of the track in UpdateDrag, then a value in
 * SetNormalizedValue, and ends in Set, where a changed value is stored, shown and only then
 * announced. A new bound or whole-number setting sends the current value through Set again.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/image.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // NaN is replaced before clamping, because no comparison with it holds and the clamp could let
  // it through.
  if (std::isnan(v)) v = minValue_;
  float c = Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  // Halves go to even, as the engine's RoundToInt does.
  if (wholeNumbers_) c = std::nearbyint(c);
  return c;
}

void Slider::Set(float v, bool sendCallback) {
  const float c = ClampValue(v);
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place in the range may have moved: 5 sits
  // at 0.5 in 0..10 but at 0.75 in -10..10.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (Approximately(minValue_, maxValue_)) return 0;
  return InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Lerp(minValue_, maxValue_, v)); }

void Slider::SetFillRect(RectTransform* rt) {
  fillRect_ = rt;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rt) {
  handleRect_ = rt;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range without raising onValueChanged.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Image* image = fill->GetComponent<Image>();
    Vector2 lo(0), hi(1);
    if (image && image->type() == Image::Type::Filled) {
      // A filled image shows the value by its fill amount, so its anchors stay at the full 0 to 1.
      image->SetFillAmount(n);
    } else if (reversed()) {
      // At 0.25 the fill spans 0.75 to 1, growing from the far end.
      lo[a] = 1 - n;
    } else {
      hi[a] = n;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The track is the fill's parent (or the handle's), else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* f = fillRect_.get()) track = f->parentRectTransform();
  if (!track)
    if (RectTransform* h = handleRect_.get()) track = h->parentRectTransform();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, nullptr, local)) return;
  const Rect r = track->rect();
  const int a = axis();
  // A track without length would divide by zero below.
  if (r.size()[a] <= 0) return;
  // On a track from -50 to 150, a local 0 gives 0.25, or 0.75 when reversed.
  const float t = Clamp01((local[a] - r.min()[a]) / r.size()[a]);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnPointerDown(eventData);
    return;
  }
  Selectable::OnPointerDown(eventData);
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
