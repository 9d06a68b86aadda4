/*
 * Works out where an interface object stands from its anchors, pivot, size delta and anchored
 * position, and writes the result to its Transform as a local position. The last x and y written
 * are remembered, so a move made directly on the Transform shows up as a difference and is folded
 * into the anchored position. Setters place the object at once, then mark the layout dirty. The
 * object also keeps pointers to the graphic, canvas, layout and masking parts attached to it, and
 * the functions at the end map screen points into its rectangle.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {


RectTransform::RectTransform() : transform_(&transform()) {
  // Has to be set before ParentRect() below, which looks the parent up through it.
  system_ = &World::Current().GetSubsystem<UiSystem>();
  system_->Register(*this);
  // An object that already stands somewhere keeps its place: its position becomes the anchored position.
  const Vector3 local = transform_->localPosition();
  written_ = {local.x, local.y};
  anchoredPosition_ = written_ - AnchorReference(ParentRect());
}

void RectTransform::AfterCopy() {
  Component::AfterCopy();
  transform_ = &transform();
  parts_ = Parts{};  // the copy's parts attach themselves as they are copied
  // Never laid out yet: the pass finds it through its registration.
  layoutRoot_ = nullptr;
  // These stamps and the child caches below describe the source object's place in the tree, not
  // the copy's.
  layoutEpoch_ = visitedPass_ = groupEpoch_ = groupHierarchy_ = 0;
  resolvedGroup_ = {};
  visitList_ = nullptr;
  cachedChildren_.clear();
  cachedChildRects_.clear();
  cachedRegistry_ = 0;
  system_ = &World::Current().GetSubsystem<UiSystem>();
  system_->Register(*this);
}

RectTransform::~RectTransform() {
  if (system_) system_->Unregister(*this);
}

// With written_ x at 10, a Transform since moved to 25 and an anchored x of 4, the anchored x
// becomes 19 and written_ 25, so a second call changes nothing.
void RectTransform::AdoptTransformMove() const {
  const Vector3 local = transform_->localPosition();
  if (local.x != written_.x || local.y != written_.y) {
    anchoredPosition_ += Vector2(local.x, local.y) - written_;
    written_ = {local.x, local.y};
  }
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptTransformMove();
  return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  AdoptTransformMove();
  return {anchoredPosition_.x, anchoredPosition_.y, transform_->localPosition().z};
}

RectTransform* RectTransform::parentRectTransform() const {
  Transform* parent = transform_->parent();
  return parent ? system_->RectOf(parent) : nullptr;
}

// Only the direct parent counts. Without a RectTransform there, the empty rectangle takes the
// anchors out of the sums, and the size is sizeDelta_ alone.
Rect RectTransform::ParentRect() const {
  const RectTransform* parent = parentRectTransform();
  return parent ? parent->rect() : Rect{};
}

// The point the anchored position is measured from, lying between the anchors in proportion to the
// pivot. Anchors 0 and 1 with pivot 0.5 in a parent running from -100 to 100 give 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min() + parentRect.size() * anchor;
}

// Measured from this object's own pivot. In a parent 200 wide, anchors 0.25 and 0.75 with a size
// delta of 20 give a width of 120, and pivot 0.5 puts the left edge at -60.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

void RectTransform::WriteLocal(const Rect& parentRect) {
  const Vector2 p = AnchorReference(parentRect) + anchoredPosition_;
  const Vector3 local = transform_->localPosition();
  if (p.x != local.x || p.y != local.y) transform_->SetLocalPosition({p.x, p.y, local.z});
  // Recorded so that the next AdoptTransformMove() does not take this write for an outside move.
  written_ = p;
}

void RectTransform::LayOutIn(const Rect& parentRect) {
  AdoptTransformMove();
  WriteLocal(parentRect);
}

void RectTransform::ForceUpdateRectTransforms() {
  LayOutIn(ParentRect());
  MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() const {
  if (system_) system_->MarkLayoutDirty(*this);
}

bool RectTransform::groupStateFresh() const {
  // Both stamps must match: a new group epoch or any change in the hierarchy count makes the
  // stored group state stale.
  return system_ && groupEpoch_ == system_->groupEpoch() && groupHierarchy_ == Transform::hierarchyCount();
}

void MarkLayoutChanged(const Component& part) {
  if (const RectTransform* rt = part.GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void RectTransform::PlaceAsRootCanvas(const Vector2& size, const Vector2& screenCentre, float scale) {
  anchorMin_ = anchorMax_ = Vector2(0);
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = size;
  Transform& t = transform();
  const Vector3 scale3(scale, scale, scale);
  if (t.localScale() != scale3) t.SetLocalScale(scale3);
  const Vector3 here = t.position();
  if (here.x != screenCentre.x || here.y != screenCentre.y) t.SetPosition({screenCentre.x, screenCentre.y, here.z});
  // Read back after the moves above, so that they are not adopted later as an outside move.
  const Vector3 local = t.localPosition();
  written_ = {local.x, local.y};
  anchoredPosition_ = written_;
}

// Each setter keeps the object where the new layout says at once, as game code reads positions right after.
void RectTransform::SetAnchorMin(const Vector2& v) {
  AdoptTransformMove();
  anchorMin_ = v;
  ForceUpdateRectTransforms();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  AdoptTransformMove();
  anchorMax_ = v;
  ForceUpdateRectTransforms();
}
void RectTransform::SetPivot(const Vector2& v) {
  AdoptTransformMove();
  pivot_ = v;
  ForceUpdateRectTransforms();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // Settles any outside move before the new value goes in; otherwise LayOutIn() would find the
  // move afterwards and add it on top of v.
  AdoptTransformMove();
  anchoredPosition_ = v;
  ForceUpdateRectTransforms();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  SetAnchoredPosition({v.x, v.y});
  const Vector3 local = transform_->localPosition();
  if (local.z != v.z) transform_->SetLocalPosition({local.x, local.y, v.z});
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  AdoptTransformMove();
  sizeDelta_ = v;
  ForceUpdateRectTransforms();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  AdoptTransformMove();
  // Moves the lower left corner and keeps the upper right one. With size delta 100, pivot 0.5 and
  // anchored position 0, going from -50 to -30 gives offset 20, size delta 80 and anchored
  // position 10; the upper offset stays 10 + 40 = 50.
  const Vector2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vector2(1) - pivot_);
  ForceUpdateRectTransforms();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  AdoptTransformMove();
  const Vector2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_));
  sizeDelta_ += offset;
  // The pivot moves by only its share of the growth, which leaves the lower left corner in place.
  anchoredPosition_ += offset * pivot_;
  ForceUpdateRectTransforms();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4x4& m = transform_->localToWorldMatrix();
  for (Vector3& c : corners) c = Vector3(m * Vector4(c, 1));
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect parent = ParentRect();
  Vector2 delta = sizeDelta_;
  // RectIn() solved for the size delta: a width of 150 in a parent of 200 with anchors 0 and 1
  // needs -50.
  delta[i] = size - parent.size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  // Must come before the early return below, or a child moved through its Transform would compare
  // as unchanged and stay displaced.
  AdoptTransformMove();
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromMax = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromMax ? 1.0f : 0.0f;
  // Turns the inset into a pivot position relative to the edge. For the right edge, inset 10, size
  // 100 and pivot 0.5 give -10 - 50 = -60, so the pivot lies 60 left of that edge.
  const float position = fromMax ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  // Layout groups call this for every child every frame; most frames nothing moves.
  if (anchorMin_[axis] == anchor && anchorMax_[axis] == anchor && sizeDelta_[axis] == size &&
      anchoredPosition_[axis] == position)
    return;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchoredPosition_[axis] = position;
  ForceUpdateRectTransforms();
}

template <class T>
static T* Live(T* part) {
  // A dead part can still sit in its slot until it detaches; the getters report it as missing.
  return part && !part->IsDead() ? part : nullptr;
}

Graphic* RectTransform::graphic() const { return Live(parts_.graphic); }
Canvas* RectTransform::canvas() const { return Live(parts_.canvas); }
CanvasGroup* RectTransform::canvasGroup() const { return Live(parts_.group); }
LayoutGroup* RectTransform::layoutGroup() const { return Live(parts_.layout); }
ContentSizeFitter* RectTransform::contentSizeFitter() const { return Live(parts_.fitter); }
LayoutElement* RectTransform::layoutElement() const { return Live(parts_.element); }
bool RectTransform::clipsChildren() const {
  Component* c = Live(parts_.clipper);
  return c && c->isActiveAndEnabled();
}

void RectTransform::AttachPart(Graphic* g) {
  parts_.graphic = g;
  MarkLayoutDirty();
}
void RectTransform::AttachPart(Canvas* c) {
  parts_.canvas = c;
  MarkLayoutDirty();
}
void RectTransform::AttachPart(CanvasGroup* g) {
  parts_.group = g;
  MarkLayoutDirty();
}
void RectTransform::AttachPart(LayoutGroup* l) {
  parts_.layout = l;
  MarkLayoutDirty();
}
void RectTransform::AttachPart(ContentSizeFitter* f) {
  parts_.fitter = f;
  MarkLayoutDirty();
}
void RectTransform::AttachPart(LayoutElement* e) {
  parts_.element = e;
  MarkLayoutDirty();
}
void RectTransform::AttachClipper(Component* mask) {
  parts_.clipper = mask;
  MarkLayoutDirty();
}
// Unlike the single slots above, an object may hold several of these, and adding one does not
// dirty the layout.
void RectTransform::AttachSelectable(Selectable* s) { parts_.selectables.push_back(s); }

void RectTransform::DetachPart(const Component* part) {
  auto clear = [part](auto*& slot) {
    // Clears a slot only if it still holds this very part, so destroying a part that was replaced
    // leaves its successor attached.
    if (slot && static_cast<const Component*>(slot) == part) slot = nullptr;
  };
  clear(parts_.graphic);
  clear(parts_.canvas);
  clear(parts_.group);
  clear(parts_.layout);
  clear(parts_.fitter);
  clear(parts_.element);
  clear(parts_.clipper);
  std::erase_if(parts_.selectables, [part](const Selectable* s) { return static_cast<const Component*>(s) == part; });
  MarkLayoutDirty();
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  const std::vector<Transform*>& children = transform_->children();
  // The child list alone cannot show that an unchanged child gained or lost its RectTransform, so
  // the registry version is compared too.
  const bool same = cachedRegistry_ == system_->registryVersion() && children.size() == cachedChildren_.size() &&
                    std::equal(children.begin(), children.end(), cachedChildren_.begin());
  if (!same) {
    cachedChildren_.assign(children.begin(), children.end());
    cachedChildRects_.clear();
    for (const Transform* c : children)
      if (RectTransform* rt = system_->RectOf(c)) cachedChildRects_.push_back(rt);
    cachedRegistry_ = system_->registryVersion();
  }
  // Refers to the cache itself, in sibling order; a later call that rebuilds the cache changes
  // what the caller is holding.
  return cachedChildRects_;
}

RectTransform& GetOrAddRectTransform(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform& CreateUiObject(std::string name, Transform& parent) {
  GameObject& go = GameObject::Create(std::move(name), parent);
  go.SetLayer(5);  // the interface layer
  RectTransform& rt = go.AddComponent<RectTransform>();
  // A new element starts on its anchors, whatever the parent's pivot.
  rt.SetAnchoredPosition(Vector2(0));
  return rt;
}

RectTransform& CreateUiObject(std::string name, RectTransform& parent) { return CreateUiObject(std::move(name), parent.transform()); }

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera*,
                                        Vector3& worldPoint) {
  // Overlay: the screen point's ray runs along +z through (x, y).
  const Transform& t = rect.transform();
  const Plane plane(t.rotation() * Vec3::back, t.position());
  const Ray ray(Vector3(screenPoint.x, screenPoint.y, t.position().z - 1.0f), Vec3::forward);
  float enter = 0;
  // The cosine of the angle between normal and ray; near 0 the rectangle is edge-on and the
  // division below would blow up.
  const float facing = glm::dot(plane.normal, ray.direction);
  if (std::fabs(facing) < 1e-6f) {
    worldPoint = Vector3(0);
    return false;
  }
  // For an unrotated rectangle at z 5 the ray starts at z 4, and this gives -(-4 + 5) / -1 = 1,
  // which lands on z 5. A tilted rectangle may give a negative distance, which is accepted as
  // well.
  enter = -(glm::dot(plane.normal, ray.origin) + plane.distance) / facing;
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
    localPoint = Vector2(0);
    return false;
  }
  // Solved in the rectangle's own plane, from its x and y axes alone: a rectangle
  // flattened along z (scale z 0) has no 3D inverse but is still a rectangle.
  const Matrix4x4& m = rect.transform().localToWorldMatrix();
  const Vector3 ax(m[0]), ay(m[1]), d = world - Vector3(m[3]);
  // Finds u and v with d = u * ax + v * ay by taking dot products with both axes, which also
  // handles skewed axes. The negated test below rejects NaN too.
  const float xx = glm::dot(ax, ax), xy = glm::dot(ax, ay), yy = glm::dot(ay, ay);
  const float det = xx * yy - xy * xy;
  // det / (xx * yy) is the squared sine of the angle between the axes.
  if (!(xx > 0 && yy > 0 && det > 1e-6f * xx * yy)) {
    localPoint = Vector2(0);
    return false;  // squashed to a line or a point: no point of it lies under the pointer
  }
  const float dx = glm::dot(ax, d), dy = glm::dot(ay, d);
  // With perpendicular axes of length 2 and d = (10, 6, 0), xx and yy are 4, det is 16, dx is 20
  // and dy is 12, giving (5, 3).
  localPoint = {(yy * dx - xy * dy) / det, (xx * dy - xy * dx) / det};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera) {
  Vector2 local;
  // A rectangle that is edge-on or squashed flat contains no point.
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect.rect().Contains(local);
}

// Under an overlay, world x and y are already screen coordinates, so the camera is ignored.
Vector2 WorldToScreenPoint(const Camera*, const Vector3& worldPoint) { return {worldPoint.x, worldPoint.y}; }

}  // namespace RectTransformUtility

}  // namespace engine
