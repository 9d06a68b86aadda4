/*
 * Moves a content rectangle within a view rectangle by changing its anchoredPosition. Drag and
 * wheel handlers place the content at once, while LateUpdate adds what happens over time: elastic
 * return, inertia and the change event. They all rest on UpdateBounds, which caches both extents
 * in the view's local space, and CalculateOffset, which turns those extents into the correction
 * that closes a gap at an edge. The cache has to be refreshed after a move before an offset is
 * computed from it.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/object/transform.h"
#include "engine/time/time.h"

namespace engine {

ScrollRect::ScrollRect() { GetOrAddRectTransform(gameObject()); }

// The constructor ensures this object has a RectTransform, so the fallback has something to
// return.
RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return *v;
  return *GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() const {
  RectTransform& view = viewRect();
  const Rect vr = view.rect();
  viewBounds_ = {vr.min(), vr.max()};
  RectTransform* c = content_.get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // All four corners are converted and their extremes taken, so a content rotated or scaled
  // against the view still gets an axis-aligned box in view space.
  const auto corners = c->GetWorldCorners();
  Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vector3& w : corners) {
    const Vector3 p = view.transform().InverseTransformPoint(w);
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  // A content smaller than the view is treated as view-sized, growing away from its pivot,
  // so it rests against the side its pivot names.
  const Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // View 100 wide, content 40, pivot 0.25: 60 is missing, so lo drops by 15 and hi rises by 45.
    // Afterwards the content box spans at least the view, which lets CalculateOffset treat small
    // and large contents alike.
    const float missing = viewBounds_.size()[axis] - (hi[axis] - lo[axis]);
    if (missing > 0) {
      lo[axis] -= missing * pivot[axis];
      hi[axis] += missing * (1 - pivot[axis]);
    }
  }
  contentBounds_ = {lo, hi};
}

// Returns the shift that would bring the content back over the view if it were first moved by
// `delta` from the cached bounds. With a view of 0..100 and content at 10..210 the lower edge
// leaves a gap of 10, so the result is -10. Axes that are switched off and unrestricted movement
// give 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0);
  if (movementType_ == MovementType::Unrestricted) return offset;
  const bool enabled[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float lo = contentBounds_.min[axis] + delta[axis];
    const float hi = contentBounds_.max[axis] + delta[axis];
    const float belowMin = viewBounds_.min[axis] - lo;
    const float aboveMax = viewBounds_.max[axis] - hi;
    // The 0.001 tolerance keeps rounding noise from counting as a gap, which would keep the
    // elastic pull in LateUpdate busy.
    if (belowMin < -0.001f)
      offset[axis] = belowMin;
    else if (aboveMax > 0.001f)
      offset[axis] = aboveMax;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  const Vector2 current = c->anchoredPosition();
  // An axis that is switched off keeps its present coordinate, whatever the caller computed for
  // it.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    // Callers later in the same frame measure against the cached bounds, so these must follow the
    // move.
    UpdateBounds();
  }
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!content_) return 0;
  UpdateBounds();
  const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
  // Nothing to scroll (this also keeps an equal-sized content from dividing by zero).
  if (contentSize <= viewSize || Approximately(contentSize, viewSize))
    return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
  // The hidden length is the divisor: content 300, view 100 and content starting 50 before the
  // view give 50 / 200 = 0.25.
  return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c || std::isnan(value)) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 before
  // the view's. The value is not clamped, so one outside 0..1 moves the content past its edge.
  const float wantedMin = viewBounds_.min[axis] - value * hidden;
  const float shift = wantedMin - contentBounds_.min[axis];
  if (std::fabs(shift) <= 0.01f) return;
  Vector2 p = c->anchoredPosition();
  p[axis] += shift;
  c->SetAnchoredPosition(p);
  UpdateBounds();
  // Leftover inertia would carry the content away from the position just set.
  velocity_[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) velocity_ = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // Gives the drag a defined start even if the conversion below fails and writes nothing.
  pointerStartLocal_ = Vector2(0);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, nullptr, pointerStartLocal_);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

// Maps an overshoot to a damped one with the same sign that approaches viewSize but stays below
// it. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
static float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretching);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, nullptr, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the previous event, so rounding and edge
  // corrections do not accumulate.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The bounds describe the content where it is now, hence the difference from its current
  // position.
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    // Past the edge the content follows the pointer ever more reluctantly.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // velocity_ is kept, so LateUpdate can coast on from the speed of the drag.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content_) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  // The wheel turned away from the user shows what lies above: the content moves down.
  delta.y *= -1;
  if (vertical_ && !horizontal_) {
    // With one axis enabled the stronger wheel component drives it: (3, 1) scrolls a vertical view
    // by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  // Only clamped movement is corrected here; an elastic content may overshoot and is pulled back
  // by LateUpdate.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  scrolling_ = true;
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
  // Without this, a move made while disabled would be reported as a change by the next LateUpdate.
  if (content_) previousPosition_ = content_->anchoredPosition();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2(0);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  // Unscaled time keeps the view moving while the game's time scale is 0.
  const float dt = Time::unscaledDeltaTime();
  UpdateBounds();
  const Vector2 offset = CalculateOffset(Vector2(0));
  if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity_ != Vector2(0))) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // A wheel step this frame triples the smoothing time, so the pull back resists continued
        // scrolling less.
        const float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                    std::numeric_limits<float>::infinity(), dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second. Speeds below 1 are cut to 0 so the motion ends.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0) {
    const Vector2 newVelocity = (c->anchoredPosition() - previousPosition_) / dt;
    // Blends towards the latest drag speed, 20% at a dt of 0.02 and entirely from 0.1 up, so one
    // jerky frame does not decide the release speed.
    velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10, 1.0f));
  }
  const Vector2 now = c->anchoredPosition();
  if (now != previousPosition_) {
    // Stored before the event, so a listener that moves the content causes another report next
    // frame.
    previousPosition_ = now;
    onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

}  // namespace engine
