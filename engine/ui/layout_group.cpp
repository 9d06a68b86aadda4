/*
 * Computes how large UI rectangles want to be and places children by that. Measuring goes down the
 * tree: GetLayoutSizes asks an active group to Measure itself, and a row or column that controls
 * its children's sizes asks GetLayoutSizes about each child. Arrange then places the direct
 * children within a given rectangle, so a nested group still needs its own Arrange once its size
 * is set. Width is handled before height throughout, because a height may depend on the width just
 * assigned. ContentSizeFitter uses the same measurements to resize its own rectangle.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

// --- LayoutElement ---

LayoutElement::LayoutElement() {
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachPart(this);
}

// Repeats the constructor's binding for a copy, which has to refer and be attached to the
// RectTransform of its own game object.
void LayoutElement::AfterCopy() {
  Component::AfterCopy();
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachPart(this);
}

LayoutElement::~LayoutElement() {
  // The reference may be empty by the time the element is destroyed, and then there is nothing to
  // detach from.
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

// Works in layers: an active group decides first, a graphic is asked if there is no such group,
// and an active LayoutElement then overrides single values. A negative value in the element means
// "not set" and leaves the lower layer's number alone.
LayoutSizes GetLayoutSizes(const RectTransform& rt, int axis) {
  LayoutSizes s;
  if (const LayoutGroup* group = rt.layoutGroup(); group && group->isActiveAndEnabled()) {
    s = group->Measure(axis);
  } else if (const Graphic* g = rt.graphic(); g && g->isActiveAndEnabled()) {
    s.min = axis == 0 ? g->minWidth() : g->minHeight();
    s.preferred = axis == 0 ? g->preferredWidth() : g->preferredHeight();
  }
  if (const LayoutElement* e = rt.layoutElement(); e && e->isActiveAndEnabled()) {
    const float min = axis == 0 ? e->minWidth() : e->minHeight();
    const float preferred = axis == 0 ? e->preferredWidth() : e->preferredHeight();
    const float flexible = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
    if (min >= 0) s.min = min;
    if (preferred >= 0) s.preferred = preferred;
    if (flexible >= 0) s.flexible = flexible;
  }
  // Keeps preferred from falling below min, which the interpolation in ArrangeAxis relies on. An
  // element with min 50 over a graphic preferring 30 gives 50 for both.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

// --- LayoutGroup ---

LayoutGroup::LayoutGroup() : rectTransform_(&GetOrAddRectTransform(gameObject())) {
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
}

void LayoutGroup::AfterCopy() {
  Component::AfterCopy();
  rectTransform_ = &GetOrAddRectTransform(gameObject());
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
}

LayoutGroup::~LayoutGroup() {
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

// Both measuring and arranging take their children from here, so the two agree on who takes part.
// Inactive children are left out, and ignoreLayout counts only while its element is active and
// enabled.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (RectTransform* rt : rectTransform_->childRects()) {
    if (!rt->gameObject().activeSelf()) continue;
    if (const LayoutElement* e = rt->layoutElement(); e && e->isActiveAndEnabled() && e->ignoreLayout()) continue;
    out.push_back(rt);
  }
  return out;
}

// Distance from the left or top edge to where the content starts. With width 200, padding 10 on
// each side, content 100 and a fraction of 0.5, the surplus is 80 and the start is 10 + 40 = 50.
// Content that is too large gives a negative surplus, so centred content sticks out evenly beyond
// the padding on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float surplus = rect.size()[axis] - required;
  const float fraction = axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * fraction;
}

// Positions on axis 1 are measured downwards from the parent's top edge, unlike the y-up
// coordinates of a rectangle.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  const auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
  child.SetInsetAndSizeFromParentEdge(edge, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

// --- Horizontal and vertical ---

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  LayoutSizes s;
  if (control_[axis]) {
    s = GetLayoutSizes(child, axis);
  } else {
    // Without control the child's current size is both minimum and preferred, so its share of the
    // row can't shrink below it.
    s.min = s.preferred = child.rect().size()[axis];
  }
  // Raises the weight to at least 1, so a child with no wish to grow takes part too, while a
  // larger weight of its own stays.
  if (forceExpand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(int axis) const {
  std::vector<LayoutSizes> sizes;
  for (const RectTransform* child : LayoutChildren()) sizes.push_back(ChildSizes(*child, axis));
  return Total(sizes, axis);
}

// Adds up along the group's direction and takes the largest child across it. Take children with
// min 20 and 30, preferred 40 and 60, spacing 5 and padding 10 in total: along the row that makes
// min 65 and preferred 115, across it 40 and 70. Without children the padding remains.
LayoutSizes HorizontalOrVerticalLayoutGroup::Total(const std::vector<LayoutSizes>& sizes, int axis) const {
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  // True for axis 1 of a vertical group and axis 0 of a horizontal one.
  const bool alongMain = (axis == 1) == vertical_;
  LayoutSizes total{pad, pad, 0};
  for (size_t i = 0; i < sizes.size(); ++i) {
    const LayoutSizes& s = sizes[i];
    if (alongMain) {
      const float gap = i == 0 ? 0 : spacing_;
      total.min += s.min + gap;
      total.preferred += s.preferred + gap;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(const std::vector<RectTransform*>& children,
                                                  const std::vector<LayoutSizes>& sizes, const Rect& rect, int axis) {
  const float size = rect.size()[axis];
  const float fraction = axis == 0 ? HorizontalFraction(childAlignment()) : VerticalFractionFromTop(childAlignment());
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const bool alongMain = (axis == 1) == vertical_;
  if (!alongMain) {
    const float inner = size - pad;
    for (size_t i = 0; i < children.size(); ++i) {
      RectTransform& child = *children[i];
      const LayoutSizes& s = sizes[i];
      // Across the group each child is sized by itself. With 80 left inside the padding, a child
      // preferring 50 gets 50, while any flexible weight lets it take the full 80.
      const float required = Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = StartOffset(axis, required, rect);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is shifted within the space set aside for it. ArrangeAxis
        // does the same along the main axis.
        const float inCell = (required - child.rect().size()[axis]) * fraction;
        SetChildAlongAxis(child, axis, start + inCell);
      }
    }
    return;
  }

  const LayoutSizes total = Total(sizes, axis);
  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float perFlexible = 0;
  // Space beyond the preferred total goes to the flexible children by weight, or, if there are
  // none, moves the whole row by the alignment. With a preferred total of 115 in 175 and weights 1
  // and 2, one unit of weight is worth 20, so children preferring 40 and 60 become 60 and 100.
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    if (total.flexible == 0)
      pos = StartOffset(axis, total.preferred - pad, rect);
    else
      perFlexible = surplus / total.flexible;
  }
  // Says how far the children get from min to preferred when space is short. A size of 90 between
  // totals of 65 and 115 gives 0.5, so children of 20 to 40 and 30 to 60 get 30 and 45. Equal
  // totals are skipped to avoid dividing by zero.
  float minToPreferred = 0;
  if (total.min != total.preferred) minToPreferred = Clamp01((size - total.min) / (total.preferred - total.min));

  for (size_t k = 0; k < children.size(); ++k) {
    // Reversing changes the order of placement; children and sizes still share the index i.
    const size_t i = reverse_ ? children.size() - 1 - k : k;
    RectTransform& child = *children[i];
    const LayoutSizes& s = sizes[i];
    const float childSize = Lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float inCell = (childSize - child.rect().size()[axis]) * fraction;
      SetChildAlongAxis(child, axis, pos + inCell);
    }
    pos += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect) {
  const std::vector<RectTransform*> children = LayoutChildren();
  std::vector<LayoutSizes> sizes(children.size());
  // Width has to be set first: a flexible grid among the children, for instance, counts its rows
  // from its current width.
  for (int axis = 0; axis < 2; ++axis) {
    // Sizes of the second axis are read after the first is set: a child's rect may have changed.
    for (size_t i = 0; i < children.size(); ++i) sizes[i] = ChildSizes(*children[i], axis);
    ArrangeAxis(children, sizes, rect, axis);
  }
}

// --- Grid ---

Vector2Int GridLayoutGroup::CellCounts(int count, const Vector2& size) const {
  const Vector2 step = cellSize_ + spacing_;
  auto fit = [&](int axis) {
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // A step of zero or less can't be divided by, so all cells are taken to fit on one line.
    if (step[axis] <= 0) return std::max(1, count);
    // The last cell needs no spacing after it, so one spacing is added to the room before
    // dividing. Cells of 90 with spacing 10 in 290 of inner width give 300 / 100 = 3, and the
    // small extra keeps rounding from turning such an exact fit into 2.
    return std::max(1, static_cast<int>(std::floor((size[axis] - pad + spacing_[axis] + 0.001f) / step[axis])));
  };
  const int n = std::max(count, 1);
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      // Rounds the division up, so 7 cells in 3 columns need 3 rows. constraintCount_ has to be at
      // least 1, as it is the divisor.
      return {constraintCount_, (n + constraintCount_ - 1) / constraintCount_};
    case Constraint::FixedRowCount:
      return {(n + constraintCount_ - 1) / constraintCount_, constraintCount_};
    case Constraint::Flexible:
      break;
  }
  return {fit(0), fit(1)};
}

LayoutSizes GridLayoutGroup::Measure(int axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  LayoutSizes s;
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minColumns = preferredColumns = (n + constraintCount_ - 1) / constraintCount_;
    } else {
      // Without a constraint the grid prefers to be about as many cells wide as high: 10 cells ask
      // for 4 columns, while the minimum stays at one.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    auto width = [&](int columns) {
      return static_cast<float>(padding().horizontal()) + cellSize_.x * static_cast<float>(columns) +
             spacing_.x * static_cast<float>(std::max(columns - 1, 0));
    };
    s.min = width(minColumns);
    s.preferred = width(std::max(preferredColumns, 1));
    return s;
  }
  int rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = (n + constraintCount_ - 1) / constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    // Reads the grid's current width, so the height is right only once that width has been set.
    const int columns = CellCounts(n, rectTransform().rect().size()).x;
    rows = (n + columns - 1) / columns;
  }
  s.min = s.preferred = static_cast<float>(padding().vertical()) + cellSize_.y * static_cast<float>(rows) +
                        spacing_.y * static_cast<float>(std::max(rows - 1, 0));
  return s;
}

void GridLayoutGroup::Arrange(const Rect& rect) {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2Int cells = CellCounts(n, rect.size());
  const bool horizontalFirst = startAxis_ == Axis::Horizontal;
  const int perLine = std::max(1, horizontalFirst ? cells.x : cells.y);
  const int lines = (n + perLine - 1) / perLine;
  // Counts the columns and rows really occupied, so that alignment works on the visible block. Two
  // cells in a row with room for five are centred as two.
  Vector2Int used = horizontalFirst ? Vector2Int(std::min(cells.x, n), std::min(cells.y, lines))
                                    : Vector2Int(std::min(cells.x, lines), std::min(cells.y, n));
  used = glm::max(used, Vector2Int(1));
  const Vector2 required(cellSize_.x * static_cast<float>(used.x) + spacing_.x * static_cast<float>(used.x - 1),
                         cellSize_.y * static_cast<float>(used.y) + spacing_.y * static_cast<float>(used.y - 1));
  const Vector2 start(StartOffset(0, required.x, rect), StartOffset(1, required.y, rect));
  const int corner = static_cast<int>(startCorner_);
  for (int i = 0; i < n; ++i) {
    int x = horizontalFirst ? i % perLine : i / perLine;
    int y = horizontalFirst ? i / perLine : i % perLine;
    // Odd corner values mirror the columns, and values 2 and 3 mirror the rows. With 3 columns in
    // use, the first cell moves from column 0 to 2.
    if (corner % 2 == 1) x = used.x - 1 - x;
    if (corner / 2 == 1) y = used.y - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

// --- ContentSizeFitter ---

ContentSizeFitter::ContentSizeFitter() : rectTransform_(&GetOrAddRectTransform(gameObject())) {
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
}

void ContentSizeFitter::AfterCopy() {
  Component::AfterCopy();
  rectTransform_ = &GetOrAddRectTransform(gameObject());
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
}

ContentSizeFitter::~ContentSizeFitter() {
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

void ContentSizeFitter::Apply() {
  for (int axis = 0; axis < 2; ++axis) {
    if (fit_[axis] == FitMode::Unconstrained) continue;
    // Measured inside the loop, so the height is taken after the new width has been applied.
    const LayoutSizes s = GetLayoutSizes(*rectTransform_, axis);
    const float size = fit_[axis] == FitMode::MinSize ? s.min : s.preferred;
    // A rectangle that already has the wanted size is left untouched, so applying the fitter again
    // to a settled layout changes nothing.
    if (rectTransform_->rect().size()[axis] != size)
      rectTransform_->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
  }
}

}  // namespace engine
