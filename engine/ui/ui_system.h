#pragma once
// The per-world interface service: knows every RectTransform and canvas,
// lays the canvases out and builds their draw lists, advances cross-fades,
// and answers pointer hit tests.
//
// Nothing is laid out "to be sure": whatever changes a layout says so (a
// RectTransform setter, a widget's content, a group, a layout part, an object
// switched on or off, a Transform moved by other code), and the next pass
// lays out again only the branches so marked: the changed object and what is
// below it, climbing to its parent only where the parent arranges or fits
// itself to its children. So one panel's change costs the same on a canvas
// of 250 widgets as on one of 4,000. A branch whose number of drawn widgets
// changes, or that holds a canvas with a list of its own, lays out its whole
// root canvas, as does a change of structure or screen. A change of colour or tint
// alone patches the widget's item in place. A frame in which nothing changed
// costs a handful of comparisons. The canvas groups each object sits under
// are resolved by the pass and kept on its RectTransform for widgets to read.
//
// Draw order, which is also hit order reversed: canvases by sortingOrder,
// ties in hierarchy order; inside a canvas, depth-first hierarchy order
// (a later sibling draws over an earlier one).

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/world.h"
#include "engine/ui/ui_draw.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class RectTransform;
class Selectable;
class Transform;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;  // the canvas whose list holds the widget
  Vector2 screenPosition{0};
};

class UiSystem final : public Subsystem {
 public:
  // The current world's, or null when it has no interface.
  static UiSystem* Current();

  int order() const override { return 900; }
  void Animate(float dt) override;
  void Render() override { Rebuild(); }

  void Register(RectTransform& rt);
  void Unregister(RectTransform& rt);
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  RectTransform* RectOf(const Transform* transform) const;
  // Grows whenever a RectTransform comes or goes, so cached child lists know to refresh.
  uint64_t registryVersion() const { return registryVersion_; }

  // Lays out what changed since the last pass (every active canvas the first
  // time, or after a change of structure or screen) and brings the draw lists up to date.
  void Rebuild();
  // Lays out every active canvas whatever changed.
  void RebuildAll();

  // What changed, as the interface's parts report it.
  // The layout of the canvas this object was last laid out in (every canvas when not known).
  void MarkLayoutDirty(const RectTransform& rt);
  // Every canvas: a canvas came, went or changed its settings, or the hierarchy changed.
  void MarkAllDirty();
  // The widget's colour or visibility alone: its item is patched without a layout.
  void MarkRepaint(Graphic& graphic);
  // A canvas group's interaction or pointer switches changed: resolved states are stale.
  void MarkGroupsChanged() { ++groupEpoch_; }
  // A float that an animation writes through a pointer, bypassing the setters: compared
  // each pass while its owner lives, and `changed` called when it moved.
  void WatchField(Component& owner, const float* field, std::function<void()> changed);
  uint64_t groupEpoch() const { return groupEpoch_; }

  // What the last Rebuild did: root canvases laid out and items patched in place.
  struct PassStats {
    int canvasesLaidOut = 0;
    int branchesLaidOut = 0;  // laid out on their own, their root canvas not
    int itemsPatched = 0;
  };
  const PassStats& lastPass() const { return lastPass_; }
  // Whether a change is waiting for the next pass.
  bool dirty() const { return anyDirty_; }
  // Canvases with their own draw list, in draw order (back to front), after the last Rebuild.
  const std::vector<Canvas*>& canvasesInDrawOrder() const { return drawOrder_; }
  // Grows whenever any canvas's drawing changed in a Rebuild.
  uint64_t version() const { return version_; }

  // Every widget under the screen point that accepts pointer hits, topmost first (after the last Rebuild).
  std::vector<UiRaycastHit> RaycastAll(const Vector2& screenPoint) const;
  // The topmost such widget, or an empty hit.
  UiRaycastHit Raycast(const Vector2& screenPoint) const;

  // Internal: a graphic started a cross-fade.
  void StartFade(Graphic& graphic);
  // Internal: the pass is running (changes it makes itself are told apart from others').
  bool visiting() const { return visiting_; }
  uint64_t pass() const { return pass_; }
  uint64_t canvasEpoch() const { return canvasEpoch_; }

 private:
  struct VisitState;
  // `placed`: the root canvas, already laid over the screen. True when the
  // branch holds a canvas with a list of its own.
  bool Visit(RectTransform& rt, const Rect& parentRect, VisitState state, Canvas* target, Canvas* root, bool placed);
  bool PassesFilters(const UiDrawItem& item, const Vector2& screenPoint) const;
  // The hits under the point, front to back, each to `take` until it returns false.
  template <class Take>
  void ForEachHit(const Vector2& screenPoint, Take&& take) const;
  // Brings the lists up to date when something changed (a destroyed widget among them).
  void EnsureBuilt() const;
  static void BeginList(Canvas& canvas);
  // Notices the changes nobody reports: the screen, the hierarchy, moved Transforms, watched fields.
  void CollectChanges();
  void CollectRoots();
  void LayOutRoot(Canvas& root, const Vector2& screen, float dpi);
  // The marked branches of a root canvas on their own; false when the whole root must be laid out instead.
  bool LayOutBranches(Canvas& root);
  // The branch that lays out a change to `rt`, or null for the whole root.
  RectTransform* BranchFor(RectTransform& rt, const Canvas& root) const;
  bool LayOutBranch(RectTransform& branch, Canvas& root);
  void OrderCanvases();
  void PatchRepaints();
  void NotifySelectables();

  struct Watched {
    Ref<Component> owner;
    const float* field;
    float last;
    std::function<void()> changed;
  };

  std::unordered_map<const Transform*, RectTransform*> rects_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;  // active root canvases in hierarchy order
  std::vector<Canvas*> drawOrder_;
  std::vector<Ref<Graphic>> fading_;
  std::vector<Ref<Graphic>> repaint_;
  std::vector<Ref<Selectable>> toNotify_;
  std::vector<Watched> watched_;
  uint64_t version_ = 0;
  uint64_t registryVersion_ = 1;
  bool built_ = false;
  bool anyDirty_ = true;
  bool allDirty_ = true;
  bool visiting_ = false;
  // While a branch is laid out on its own: where its items start in their list,
  // and whether it met something only a whole layout can place.
  bool branchVisit_ = false;
  bool branchNeedsRoot_ = false;
  size_t itemBase_ = 0;
  std::vector<UiDrawItem> branchItems_;  // kept for its capacity
  uint64_t pass_ = 0;
  uint64_t canvasEpoch_ = 1;  // grows when a canvas goes, so remembered canvas pointers can be checked
  uint64_t groupEpoch_ = 1;
  // What the last pass saw of what nobody reports.
  int screenWidth_ = -1, screenHeight_ = -1;
  float screenDpi_ = -1;
  uint64_t seenRegistry_ = 0, seenHierarchy_ = ~0ull, seenMoves_ = ~0ull;
  PassStats lastPass_;
};

}  // namespace engine
