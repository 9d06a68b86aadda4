#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging or
// the mouse wheel, kept from leaving the viewport (clamped), pulled back when
// released outside it (elastic) or left free, with optional inertia.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  using ScrollRectEvent = UiEvent<Vector2>;

  ScrollRect();

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* rt) { content_ = rt; }
  // The visible window; this object's own rectangle when unset.
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* rt) { viewport_ = rt; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  // Elastic: seconds the content takes to come back.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float s) { elasticity_ = s; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Velocity kept per second after a release (0.135: most of it gone within a second).
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  // Pixels moved per wheel step.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

  // 0..1 per axis: 0 shows the content's left or bottom end, 1 its right or top end.
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(0); }
  bool isDragging() const { return dragging_; }

  // Raised with the normalised position whenever the content moved this frame.
  ScrollRectEvent onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds2 {
    Vector2 min{0}, max{0};
    Vector2 size() const { return max - min; }
  };
  RectTransform& viewRect() const;
  // The content's and the viewport's extents, in the viewport's local space.
  void UpdateBounds() const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;

  Vector2 velocity_{0};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_{0};
  Vector2 contentStartPosition_{0};
  Vector2 previousPosition_{0};
  mutable Bounds2 contentBounds_, viewBounds_;
};

}  // namespace engine
