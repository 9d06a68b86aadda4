#pragma once
// Automatic layout: groups that place their children in a row, a column or
// a grid, per-child wishes, and a fitter that sizes an object to its content.
// The interface pass runs them top-down once a frame: a fitter sizes its
// object, then the object's group places its children, then each child's
// own branch follows.

#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// A child's layout wishes along one axis; flexible 0 takes no spare room.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// Overrides of a child's wishes; negative values leave the child's own.
class LayoutElement final : public Component {
 public:
  // Switching a layout part on or off changes the layout.
  void OnEnable() override { MarkLayoutChanged(*this); }
  void OnDisable() override { MarkLayoutChanged(*this); }
  LayoutElement();
  ~LayoutElement() override;

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; MarkLayoutChanged(*this); }
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; MarkLayoutChanged(*this); }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; MarkLayoutChanged(*this); }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; MarkLayoutChanged(*this); }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; MarkLayoutChanged(*this); }
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; MarkLayoutChanged(*this); }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; MarkLayoutChanged(*this); }

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  Ref<RectTransform> rectRef_;
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1, flexibleWidth_ = -1,
        flexibleHeight_ = -1;
};

// What an object asks of a layout along axis 0 (x) or 1 (y): from its own
// group or graphic, then its LayoutElement's overrides.
LayoutSizes GetLayoutSizes(const RectTransform& rt, int axis);

class LayoutGroup : public Component {
 public:
  // Switching a layout part on or off changes the layout.
  void OnEnable() override { MarkLayoutChanged(*this); }
  void OnDisable() override { MarkLayoutChanged(*this); }
  LayoutGroup();
  ~LayoutGroup() override;

  RectTransform& rectTransform() const { return *rectTransform_; }
  RectOffset padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { padding_ = p; MarkLayoutChanged(*this); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; MarkLayoutChanged(*this); }

  // Places the children inside `rect` (this object's own rectangle).
  virtual void Arrange(const Rect& rect) = 0;
  // This group's own wishes along an axis, from its children.
  virtual LayoutSizes Measure(int axis) const = 0;
  // Lays the children out now rather than at the next pass.
  void SetLayoutHorizontal() { Arrange(rectTransform_->rect()); }
  void SetLayoutVertical() { Arrange(rectTransform_->rect()); }

 protected:
  // Active children that take part (not ignoring layout), in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // The offset from the start edge (left, or top) for content this long on `axis`.
  float StartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const;
  // Sets a child's place from the left or top edge along one axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  RectTransform* rectTransform_;
  Ref<RectTransform> rectRef_;
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; MarkLayoutChanged(*this); }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool on) { forceExpand_[0] = on; MarkLayoutChanged(*this); }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool on) { forceExpand_[1] = on; MarkLayoutChanged(*this); }
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool on) { control_[0] = on; MarkLayoutChanged(*this); }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool on) { control_[1] = on; MarkLayoutChanged(*this); }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on) { reverse_ = on; MarkLayoutChanged(*this); }

  void Arrange(const Rect& rect) override;
  LayoutSizes Measure(int axis) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  LayoutSizes Total(const std::vector<LayoutSizes>& sizes, int axis) const;
  void ArrangeAxis(const std::vector<RectTransform*>& children, const std::vector<LayoutSizes>& sizes, const Rect& rect,
                   int axis);

  bool vertical_;
  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { startCorner_ = c; MarkLayoutChanged(*this); }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a) { startAxis_ = a; MarkLayoutChanged(*this); }
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(const Vector2& s) { cellSize_ = s; MarkLayoutChanged(*this); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(const Vector2& s) { spacing_ = s; MarkLayoutChanged(*this); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; MarkLayoutChanged(*this); }
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; MarkLayoutChanged(*this); }

  void Arrange(const Rect& rect) override;
  LayoutSizes Measure(int axis) const override;

 private:
  // Columns and rows for `count` children in a rectangle of this size.
  Vector2Int CellCounts(int count, const Vector2& size) const;

  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

// Sizes its object to its content's minimum or preferred size, per axis.
class ContentSizeFitter final : public Component {
 public:
  // Switching a layout part on or off changes the layout.
  void OnEnable() override { MarkLayoutChanged(*this); }
  void OnDisable() override { MarkLayoutChanged(*this); }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  ContentSizeFitter();
  ~ContentSizeFitter() override;

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; MarkLayoutChanged(*this); }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m) { fit_[1] = m; MarkLayoutChanged(*this); }

  // Internal: the interface pass calls it before laying the object out.
  void Apply();

 private:
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  RectTransform* rectTransform_;
  Ref<RectTransform> rectRef_;
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
