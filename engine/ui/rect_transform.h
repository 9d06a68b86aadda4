#pragma once
// The 2D layout of an interface object: anchors in its parent's rectangle,
// a pivot, and a size and position relative to the anchors.
//
// The object's Transform stays the one source of its place in the world:
// a RectTransform is an ordinary component that *drives* the Transform's
// local position (x and y; z is left alone). Every setter writes through at
// once, and the interface pass rewrites it each frame when a parent's size
// changed. Code that moves the Transform directly (a tween, SetParent with
// the world position kept) is honoured too: the move is folded into
// anchoredPosition the next time the rectangle is read. Under a screen-space
// canvas the world positions of interface objects are screen pixels, origin
// bottom-left.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Selectable;
class UiSystem;

// What the canvas groups above an object (and the object's own) add up to.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  // Normalised point of the rectangle that sits at the anchored position and that rotation and scale turn about.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  // Pivot relative to the anchors' reference point, in parent units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& v);
  // Size minus the size the anchors span (the plain size when both anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  // Lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The rectangle in this object's local space (relative to the pivot).
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors both ends of the axis to one parent edge, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Writes the local position from the current parent rectangle (the pass does this every frame).
  void ForceUpdateRectTransforms();

  // The parent's RectTransform, if the parent has one.
  RectTransform* parentRectTransform() const;

  // Interface components of this object, kept here so the per-frame pass needs no lookups.
  Graphic* graphic() const;
  Canvas* canvas() const;
  CanvasGroup* canvasGroup() const;
  LayoutGroup* layoutGroup() const;
  ContentSizeFitter* contentSizeFitter() const;
  LayoutElement* layoutElement() const;
  // A RectMask2D or Mask on this object clips everything below it to this rectangle.
  bool clipsChildren() const;

  // The canvas groups' state for this object as the last pass resolved it, and
  // whether it still holds (no group or parent changed since).
  const CanvasGroupState& resolvedGroup() const { return resolvedGroup_; }
  bool groupStateFresh() const;
  // Tells the interface pass that this object's layout changed.
  void MarkLayoutDirty() const;
  UiSystem* system() const { return system_; }

  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }

  // Internal: the components above attach and detach themselves.
  void AttachPart(Graphic* g);
  void AttachPart(Canvas* c);
  void AttachPart(CanvasGroup* g);
  void AttachPart(LayoutGroup* l);
  void AttachPart(ContentSizeFitter* f);
  void AttachPart(LayoutElement* e);
  void AttachClipper(Component* mask);
  void AttachSelectable(Selectable* s);
  void DetachPart(const Component* part);

  // Internal, for the interface pass: the rectangle given the parent's, and
  // the local position write-through.
  Rect RectIn(const Rect& parentRect) const;
  void LayOutIn(const Rect& parentRect);
  // Internal: folds a direct Transform move into anchoredPosition.
  void AdoptTransformMove() const;
  // Internal: the RectTransforms of the direct children, in sibling order (inactive ones included).
  const std::vector<RectTransform*>& childRects() const;
  // Internal: the root canvas places its own rectangle over the screen.
  void PlaceAsRootCanvas(const Vector2& size, const Vector2& screenCentre, float scale);

 private:
  friend class UiSystem;
  // A copy registers itself and finds its own object's parts anew.
  void AfterCopy() override;
  Vector2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRect() const;
  void WriteLocal(const Rect& parentRect);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_{0};
  Vector2 sizeDelta_{100, 100};
  // The local x and y this component last wrote, to tell its own writes from others'.
  mutable Vector2 written_{0};
  UiSystem* system_ = nullptr;
  Transform* transform_;  // the object's, which never changes

  // The other interface parts of this object. Each detaches itself when it dies; until it is
  // freed a dead part is skipped by its IsDead flag.
  struct Parts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Component* clipper = nullptr;
    std::vector<Selectable*> selectables;
  } parts_;

  // Kept by the interface pass: the root canvas this object was last laid out
  // under (valid while its epoch matches), the pass that last reached it, and
  // the group state it resolved.
  Canvas* layoutRoot_ = nullptr;
  uint64_t layoutEpoch_ = 0;
  uint64_t visitedPass_ = 0;
  CanvasGroupState resolvedGroup_;
  uint64_t groupEpoch_ = 0;  // 0: never resolved
  uint64_t groupHierarchy_ = 0;
  // Where the last visit met this object, so that its branch alone can be laid
  // out again: the rectangle it was laid in, the group and clip state from
  // above, the list its items went to and their range there (valid while the
  // list's generation matches), and whether a canvas with a list of its own is in it.
  Rect visitParentRect_;
  CanvasGroupState visitGroup_;
  bool visitClipped_ = false;
  Rect visitClipRect_;
  Canvas* visitList_ = nullptr;
  uint64_t visitListGeneration_ = 0;
  size_t itemBegin_ = 0, itemEnd_ = 0;
  bool branchHasOwnList_ = false;

  // Children's RectTransforms, rebuilt when the children or the set of RectTransforms change.
  mutable std::vector<const Transform*> cachedChildren_;
  mutable std::vector<RectTransform*> cachedChildRects_;
  mutable uint64_t cachedRegistry_ = 0;
};

// Tells the interface pass that a layout part of this object changed (a setting, a switch).
void MarkLayoutChanged(const Component& part);

// The RectTransform of an object, added when it has none.
RectTransform& GetOrAddRectTransform(GameObject& object);
// A new interface object under `parent` (a child of its RectTransform), with its RectTransform.
RectTransform& CreateUiObject(std::string name, Transform& parent);
RectTransform& CreateUiObject(std::string name, RectTransform& parent);

// Screen-space helpers. The camera is accepted for screen-space-camera
// canvases; with overlay canvases (ours) screen and world coincide and it is ignored.
namespace RectTransformUtility {
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera = nullptr);
// False when the screen point's ray misses the rectangle's plane, or the rectangle is squashed to a line.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
}  // namespace RectTransformUtility

}  // namespace engine
