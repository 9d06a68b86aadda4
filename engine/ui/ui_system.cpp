/*
 * Turns interface objects into per-canvas lists of draw items and answers pointer hits from those
 * lists. Marks gather between passes in dirty flags, dirty branches and a repaint queue; Rebuild
 * adds the changes it detects itself, then lays out whole root canvases or single branches through
 * Visit, which appends the items. Canvases are then put in draw order, colour-only changes are
 * patched into the finished lists, and widgets whose group state flipped are told last. Epoch,
 * generation and pass counters stored on the objects tell whether their remembered canvas pointers
 * and item ranges still hold, so they must be compared before such a pointer or range is used.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

// What a parent hands down during a visit. It is passed by value, so a group or clip applied in
// one branch does not leak into its siblings.
struct UiSystem::VisitState {
  CanvasGroupState group;
  bool clipped = false;
  Rect clipRect;
};

UiSystem* UiSystem::Current() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<UiSystem>() : nullptr;
}

void UiSystem::Register(RectTransform& rt) {
  rects_[&rt.transform()] = &rt;
  ++registryVersion_;
  anyDirty_ = true;
}

RectTransform* UiSystem::RectOf(const Transform* transform) const {
  // Interface objects nearly always have their RectTransform right after the Transform; look there first.
  const auto& parts = transform->gameObject().components();
  if (parts.size() > 1) {
    Component* second = parts[1].get();
    // The exact type test is what permits the static cast; a derived or dead component falls
    // through to the map.
    if (typeid(*second) == typeid(RectTransform) && !second->IsDead()) return static_cast<RectTransform*>(second);
  }
  auto it = rects_.find(transform);
  return it == rects_.end() ? nullptr : it->second;
}

void UiSystem::Unregister(RectTransform& rt) {
  auto it = rects_.find(&rt.transform());
  // The entry goes only if it is still this object's, since a later Register for the same
  // Transform overwrites it.
  if (it != rects_.end() && it->second == &rt) rects_.erase(it);
  ++registryVersion_;
  anyDirty_ = true;
}

void UiSystem::Register(Canvas& canvas) {
  canvases_.push_back(&canvas);
  MarkAllDirty();
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(drawOrder_, &canvas);
  std::erase(roots_, &canvas);
  // RectTransforms and graphics keep raw canvas pointers from their last visit. Raising the epoch
  // makes them all out of date at once, without walking the objects to clear them.
  ++canvasEpoch_;
  MarkAllDirty();
}

void UiSystem::MarkAllDirty() {
  allDirty_ = anyDirty_ = true;
  ++groupEpoch_;
}

void UiSystem::MarkLayoutDirty(const RectTransform& rt) {
  // Changes the pass makes to what it has not reached yet are its own business.
  if (visiting_ && rt.visitedPass_ != pass_) return;
  anyDirty_ = true;
  // With no known root, or one remembered from before a canvas went away, the pointer may not be
  // followed, so every canvas is laid out.
  if (!rt.layoutRoot_ || rt.layoutEpoch_ != canvasEpoch_) {
    allDirty_ = true;
    return;
  }
  Canvas& root = *rt.layoutRoot_;
  if (root.layoutDirty_) return;
  // Past a few dozen branches one pass over the whole canvas is the cheaper way.
  constexpr size_t kMostBranches = 32;
  // The size is tested before the search for duplicates: once 32 branches are held, the next mark,
  // even a repeated one, turns the list into a single whole-canvas mark.
  if (root.dirtyBranches_.size() >= kMostBranches) {
    root.layoutDirty_ = true;
    root.dirtyBranches_.clear();
    return;
  }
  for (const Ref<RectTransform>& marked : root.dirtyBranches_)
    if (marked.get() == &rt) return;
  root.dirtyBranches_.emplace_back(const_cast<RectTransform*>(&rt));
}

void UiSystem::MarkRepaint(Graphic& graphic) {
  // The flag keeps a graphic in the queue once however many times it is marked; PatchRepaints
  // lowers it again.
  if (graphic.repaintQueued_) return;
  graphic.repaintQueued_ = true;
  repaint_.emplace_back(&graphic);
  anyDirty_ = true;
}

void UiSystem::WatchField(Component& owner, const float* field, std::function<void()> changed) {
  for (const Watched& w : watched_)
    if (w.field == field && w.owner.get() == &owner) return;
  // The present value is stored as the starting point, so the callback first runs when the field
  // differs from it. The field has to stay readable for as long as the owner lives.
  watched_.push_back({Ref<Component>(&owner), field, *field, std::move(changed)});
}

void UiSystem::StartFade(Graphic& graphic) {
  for (const Ref<Graphic>& g : fading_)
    if (g.get() == &graphic) return;
  fading_.emplace_back(&graphic);
}

void UiSystem::Animate(float dt) {
  const float unscaled = Time::unscaledDeltaTime();
  // Fades may start others (a transition's callback); walk a copy.
  std::vector<Ref<Graphic>> running = fading_;
  // Emptied before the walk, so that fades still running and fades begun by callbacks gather in
  // the same fresh list, where StartFade drops duplicates.
  fading_.clear();
  for (const Ref<Graphic>& g : running)
    if (Graphic* graphic = g.get(); graphic && graphic->AdvanceFade(dt, unscaled)) StartFade(*graphic);
}

// The path of sibling indices from the scene root: hierarchy order as a sortable key.
static std::vector<int> HierarchyPath(const Transform& t) {
  std::vector<int> path;
  for (const Transform* p = &t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
  // Collected from the leaf upwards, then turned round so that comparing two paths element by
  // element gives hierarchy order: {0, 2} comes before its child {0, 2, 1}, and both come before
  // {0, 3}.
  std::reverse(path.begin(), path.end());
  return path;
}

static Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a zero size instead of a negative one: spans 0 to 10 and 20
  // to 30 give x0 = 20, x1 = 10 and a width of 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void UiSystem::BeginList(Canvas& canvas) {
  // The old items are kept for Rebuild to compare with the new ones, and the swap lets both
  // vectors reuse their storage.
  std::swap(canvas.items_, canvas.previousItems_);
  canvas.items_.clear();
  // The item ranges objects remember in this list no longer hold.
  ++canvas.listGeneration_;
}

void UiSystem::CollectChanges() {
  if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_ || Screen::dpi() != screenDpi_) {
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    screenDpi_ = Screen::dpi();
    MarkAllDirty();
  }
  if (registryVersion_ != seenRegistry_ || Transform::hierarchyCount() != seenHierarchy_) MarkAllDirty();
  // The move counter is compared first, so a frame without any movement does not walk all the
  // rectangles.
  if (Transform::moveCount() != seenMoves_) {
    // Something moved somewhere; interface objects moved by other code (a tween) carry the flag.
    for (auto& [transform, rt] : rects_) {
      Transform& t = const_cast<Transform&>(*transform);
      if (!t.hasChanged) continue;
      t.hasChanged = false;
      // One never laid out is under no canvas or switched off: it shows up through a structural change first.
      if (rt->layoutRoot_) MarkLayoutDirty(*rt);
    }
  }
  // Walked by index because entries are erased on the way and a callback may add more; after an
  // erase the same index already holds the next entry.
  for (size_t i = 0; i < watched_.size();) {
    Watched& w = watched_[i];
    if (!w.owner) {
      watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (*w.field != w.last) {
      // Stored before the callback runs, so one change is reported once.
      w.last = *w.field;
      w.changed();
    }
    ++i;
  }
}

void UiSystem::CollectRoots() {
  struct Root {
    Canvas* canvas;
    std::vector<int> path;
  };
  // Each path is built once, ahead of the sort, instead of on every comparison.
  std::vector<Root> roots;
  for (Canvas* c : canvases_)
    if (!c->IsDead() && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back({c, HierarchyPath(c->transform())});
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.path < b.path; });
  roots_.clear();
  for (const Root& r : roots) roots_.push_back(r.canvas);
}

void UiSystem::LayOutRoot(Canvas& canvas, const Vector2& screen, float dpi) {
  if (canvas.renderMode() != RenderMode::WorldSpace) canvas.PlaceOnScreen(screen, dpi);
  // The marks are cleared before the visit, not after it: a change made during the visit to an
  // object already reached must stay marked for the next pass.
  canvas.layoutDirty_ = false;
  canvas.dirtyBranches_.clear();
  canvas.nested_.clear();
  BeginList(canvas);
  Visit(canvas.rectTransform(), Rect{}, VisitState{}, &canvas, &canvas, true);
  ++lastPass_.canvasesLaidOut;
}

RectTransform* UiSystem::BranchFor(RectTransform& rt, const Canvas& root) const {
  RectTransform* branch = &rt;
  // A parent that arranges or fits itself to its children hears of their changes.
  for (;;) {
    const Transform* up = branch->transform().parent();
    RectTransform* parent = up ? RectOf(up) : nullptr;
    if (!parent) return nullptr;
    const LayoutGroup* layout = parent->layoutGroup();
    const ContentSizeFitter* fitter = parent->contentSizeFitter();
    // The climb goes on through nested arrangers. For a label in a row with a layout group, inside
    // a panel with a fitter, the branch moves from label to row to panel, and stops there if the
    // panel's own parent does neither.
    if ((layout && layout->enabled()) || (fitter && fitter->enabled())) {
      branch = parent;
      continue;
    }
    break;
  }
  // The root's own rectangle is placed over the screen by the whole layout only.
  if (branch == &const_cast<Canvas&>(root).rectTransform()) return nullptr;
  // What the last visit kept of it must still describe it: laid out under this
  // root, into a list that has not been begun afresh since.
  if (branch->layoutRoot_ != &root || branch->layoutEpoch_ != canvasEpoch_ || !branch->visitList_ ||
      branch->visitListGeneration_ != branch->visitList_->listGeneration_ || branch->branchHasOwnList_ ||
      branch->canvas() || !branch->gameObject().activeInHierarchy())
    return nullptr;
  // And it must still be under that root (it may have been moved since without a structural change).
  for (const Transform* t = branch->transform().parent(); t; t = t->parent())
    if (t == &const_cast<Canvas&>(root).transform()) return branch;
  return nullptr;
}

bool UiSystem::LayOutBranches(Canvas& root) {
  std::vector<RectTransform*> branches;
  for (const Ref<RectTransform>& marked : root.dirtyBranches_) {
    RectTransform* rt = marked.get();
    if (!rt) continue;
    RectTransform* branch = BranchFor(*rt, root);
    // The marks are left in place here; the whole layout that follows a false result clears them.
    if (!branch) return false;
    // Several marked children of one arranging parent climb to the same branch, which needs laying
    // out once.
    if (std::find(branches.begin(), branches.end(), branch) == branches.end()) branches.push_back(branch);
  }
  root.dirtyBranches_.clear();
  // A branch inside another is laid out with it.
  std::erase_if(branches, [&](RectTransform* branch) {
    for (const Transform* t = branch->transform().parent(); t; t = t->parent())
      for (RectTransform* other : branches)
        if (&other->transform() == t) return true;
    return false;
  });
  for (RectTransform* branch : branches)
    if (!LayOutBranch(*branch, root)) return false;
  return true;
}

bool UiSystem::LayOutBranch(RectTransform& branch, Canvas& root) {
  Canvas& list = *branch.visitList_;
  // Copied now because Visit overwrites both ends of the range on the branch.
  const size_t begin = branch.itemBegin_, end = branch.itemEnd_;
  if (begin > end || end > list.items_.size()) return false;
  // The branch's items are built apart, then put over their old range.
  std::vector<UiDrawItem> kept;
  // Visit appends to the list it is given, so the real items are moved aside and the spare buffer
  // takes their place until the visit is over.
  kept.swap(list.items_);
  list.items_.swap(branchItems_);
  list.items_.clear();
  VisitState state;
  // These were recorded as the branch was entered, before its own group and clip were applied, so
  // Visit can apply them again without counting them twice.
  state.group = branch.visitGroup_;
  state.clipped = branch.visitClipped_;
  state.clipRect = branch.visitClipRect_;
  branchVisit_ = true;
  branchNeedsRoot_ = false;
  // Makes depths and ranges come out as positions in the full list although the buffer starts
  // empty: with begin at 40, the branch's second item gets depth 41.
  itemBase_ = begin;
  Visit(branch, branch.visitParentRect_, state, &list, &root, false);
  branchVisit_ = false;
  itemBase_ = 0;
  list.items_.swap(branchItems_);
  list.items_.swap(kept);
  // The new items must fit the old range exactly. A range from 40 to 45 takes five items; a sixth
  // would shift everything behind it and falsify the depths and ranges stored there, so the whole
  // root is laid out instead.
  if (branchNeedsRoot_ || branchItems_.size() != end - begin) return false;
  bool changed = false;
  for (size_t i = 0; i < branchItems_.size(); ++i) {
    UiDrawItem& item = list.items_[begin + i];
    if (item == branchItems_[i]) continue;
    item = branchItems_[i];
    changed = true;
  }
  // The versions are raised here because Rebuild's closing comparison covers just the lists begun
  // in this pass.
  if (changed) {
    ++list.version_;
    ++version_;
  }
  ++lastPass_.branchesLaidOut;
  return true;
}

void UiSystem::OrderCanvases() {
  drawOrder_.clear();
  int64_t traversal = 0;
  for (Canvas* root : roots_) {
    root->traversalIndex_ = traversal++;
    drawOrder_.push_back(root);
    for (Canvas* nested : root->nested_) {
      nested->traversalIndex_ = traversal++;
      drawOrder_.push_back(nested);
    }
  }
  // Sorting applies across roots: with root A at order 0, its nested canvas at 5 and root B at 3,
  // the result is A, B, nested. The traversal index settles ties.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->traversalIndex_ < b->traversalIndex_;
  });
}

static Color ItemColor(const Graphic& g, float groupAlpha) {
  Color c = g.color() * g.canvasRenderer().GetColor();
  // Group alpha scales the alpha channel alone: 0.8 under a group of 0.5 gives 0.4.
  c.a *= groupAlpha;
  return c;
}

static bool HiddenByMask(const RectTransform& rt) {
  // Testing this first spares objects that do not clip the component lookup. A hidden mask graphic
  // keeps its item in the list, merely marked not visible, and hit testing does not read that
  // mark.
  if (!rt.clipsChildren()) return false;
  const Mask* mask = rt.GetComponent<Mask>();
  return mask && mask->enabled() && !mask->showMaskGraphic();
}

void UiSystem::PatchRepaints() {
  std::vector<Ref<Graphic>> pending;
  pending.swap(repaint_);
  for (const Ref<Graphic>& ref : pending) {
    Graphic* g = ref.get();
    if (!g) continue;
    // Lowered before the checks below; a graphic skipped by one of them could otherwise never be
    // queued again.
    g->repaintQueued_ = false;
    Canvas* list = g->listCanvas_;
    // Not drawn, or just laid out again (which painted it afresh).
    if (!list || g->listEpoch_ != canvasEpoch_ || g->listPass_ == pass_ || g->depth_ < 0) continue;
    // The remembered depth is used as an index only after both the bounds and the item's owner
    // have been checked.
    if (static_cast<size_t>(g->depth_) >= list->items_.size()) continue;
    UiDrawItem& item = list->items_[static_cast<size_t>(g->depth_)];
    if (item.graphic != g) continue;
    // No visit has run for this graphic, so the group alpha kept in the item by its last layout is
    // used.
    const Color color = ItemColor(*g, item.groupAlpha);
    const bool visible = !g->canvasRenderer().cull() && !HiddenByMask(g->rectTransform());
    if (item.color == color && item.visible == visible && item.contentVersion == g->contentVersion()) continue;
    item.color = color;
    item.visible = visible;
    item.contentVersion = g->contentVersion();
    ++list->version_;
    ++version_;
    ++lastPass_.itemsPatched;
  }
}

void UiSystem::NotifySelectables() {
  // After the pass, so that a widget's transition may change the interface again.
  std::vector<Ref<Selectable>> pending;
  // Taken out first, so that states queued by RefreshState go to the next round and do not disturb
  // this loop.
  pending.swap(toNotify_);
  for (const Ref<Selectable>& s : pending)
    if (Selectable* selectable = s.get()) selectable->RefreshState();
}

void UiSystem::RebuildAll() {
  MarkAllDirty();
  Rebuild();
}

void UiSystem::Rebuild() {
  lastPass_ = {};
  CollectChanges();
  if (!anyDirty_) return;
  // Lowered after the changes are collected and before any layout, so marks made while the pass
  // runs remain for the next one.
  anyDirty_ = false;
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const float dpi = Screen::dpi();
  const bool all = allDirty_ || !built_;
  allDirty_ = false;
  // Both counts are taken before the visits: objects created or reparented by a fitter or layout
  // then count as a structural change in the next pass. The move count, in contrast, is taken at
  // the end.
  seenRegistry_ = registryVersion_;
  seenHierarchy_ = Transform::hierarchyCount();

  const std::vector<Canvas*> before = drawOrder_;
  // Raised before visiting_ is set, since MarkLayoutDirty compares each object's last visited pass
  // with it to tell whether the visit has reached that object.
  ++pass_;
  visiting_ = true;
  if (all) CollectRoots();
  for (Canvas* root : roots_) {
    if (all || root->layoutDirty_) {
      LayOutRoot(*root, screen, dpi);
    } else if (!root->dirtyBranches_.empty() && !LayOutBranches(*root)) {
      LayOutRoot(*root, screen, dpi);
    }
  }
  visiting_ = false;
  OrderCanvases();
  // Runs after the layouts so that graphics they have just painted are recognised by their pass
  // number and skipped.
  PatchRepaints();

  bool changed = drawOrder_ != before;
  // Lists begun in this pass have their former items to compare with, so a layout that yields the
  // same items leaves the version alone.
  for (Canvas* c : drawOrder_)
    if (c->listPass_ == pass_ && c->items_ != c->previousItems_) {
      ++c->version_;
      changed = true;
    }
  if (changed) ++version_;
  // The pass's own writes moved Transforms; those are not news for the next one.
  seenMoves_ = Transform::moveCount();
  built_ = true;
  NotifySelectables();
}

void UiSystem::EnsureBuilt() const {
  // The const hit queries can therefore run a full pass, including the notification of widgets.
  if (!built_ || anyDirty_ || Transform::moveCount() != seenMoves_) const_cast<UiSystem*>(this)->Rebuild();
}

static void FillItem(UiDrawItem& item, const Graphic& g, const Rect& r, const Matrix4x4& m) {
  item.graphic = &g;
  item.kind = g.drawKind();
  item.localRect = r;
  // The corners run round the rectangle, so neighbouring indices form its edges; UiItemContains
  // depends on that order.
  const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  const Vector2 origin(m[3][0], m[3][1]), xAxis(m[0][0], m[0][1]), yAxis(m[1][0], m[1][1]);
  Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 4; ++i) {
    item.corners[i] = origin + xAxis * local[i].x + yAxis * local[i].y;
    lo = glm::min(lo, item.corners[i]);
    hi = glm::max(hi, item.corners[i]);
  }
  item.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // True when neither axis leans, in which case the bounds equal the rectangle and serve as the
  // hit test. A quarter turn has its x axis at (0, 1) and is tested by its edges instead.
  item.axisAligned = std::fabs(xAxis.y) < 1e-6f && std::fabs(yAxis.x) < 1e-6f;
  item.scale = {glm::length(xAxis), glm::length(yAxis)};
  item.contentVersion = g.contentVersion();
  item.raycastTarget = g.raycastTarget();
}

// Works from parent to child in a fixed order: settle this rectangle, arrange the children,
// resolve the group, add the item, narrow the clip, then descend. Each step uses what the one
// before it produced.
bool UiSystem::Visit(RectTransform& rt, const Rect& parentRect, VisitState state, Canvas* target, Canvas* root,
                     bool placed) {
  Canvas* ownCanvas = rt.canvas();
  if (!placed) {
    // The fitter goes first because the size it sets is an input to placing the rectangle.
    if (ContentSizeFitter* fitter = rt.contentSizeFitter(); fitter && fitter->enabled()) fitter->Apply();
    rt.LayOutIn(parentRect);
  }
  rt.layoutRoot_ = root;
  rt.layoutEpoch_ = canvasEpoch_;
  // The incoming state is stored untouched, for LayOutBranch to restart the visit from this object
  // later.
  rt.visitParentRect_ = parentRect;
  rt.visitGroup_ = state.group;
  rt.visitClipped_ = state.clipped;
  rt.visitClipRect_ = state.clipRect;
  rt.visitList_ = target;
  rt.visitListGeneration_ = target->listGeneration_;
  // The range starts out empty, so the early returns below leave a valid one behind.
  rt.itemBegin_ = rt.itemEnd_ = itemBase_ + target->items_.size();
  rt.branchHasOwnList_ = false;
  // A switched-off canvas hides its whole branch, as its drawing and its hits.
  if (ownCanvas && !ownCanvas->enabled()) return false;
  bool ownList = false;
  if (ownCanvas && ownCanvas != target && ownCanvas->overrideSorting()) {
    // Its list is begun afresh, which only a whole layout of the root may do.
    if (branchVisit_) {
      branchNeedsRoot_ = true;
      return true;
    }
    root->nested_.push_back(ownCanvas);
    BeginList(*ownCanvas);
    ownCanvas->listPass_ = pass_;
    target = ownCanvas;
    ownList = true;
  }
  // A branch on its own patches a list the whole pass did not begin.
  if (!branchVisit_) target->listPass_ = pass_;
  const Rect rect = rt.RectIn(parentRect);
  if (LayoutGroup* layout = rt.layoutGroup(); layout && layout->enabled()) layout->Arrange(rect);
  // From here on, a change to this object is news for the next pass.
  rt.visitedPass_ = pass_;
  // Clears the flag raised by the layout's own writes, which CollectChanges would otherwise take
  // for a move by other code.
  rt.transform().hasChanged = false;

  if (const CanvasGroup* group = rt.canvasGroup(); group && group->enabled()) {
    // Dropping the inherited state has to come before this group's own values are applied. Alphas
    // multiply, so 0.5 inside 0.5 gives 0.25, while the two switches can be turned off by a child
    // group but not back on.
    if (group->ignoreParentGroups()) state.group = {};
    state.group.alpha *= group->alpha();
    state.group.interactable = state.group.interactable && group->interactable();
    state.group.blocksRaycasts = state.group.blocksRaycasts && group->blocksRaycasts();
  }
  // Read before the new state overwrites it. Epoch 0 means never resolved, as the system counts
  // from 1, so a first visit notifies nobody.
  const bool wasInteractable = rt.groupEpoch_ != 0 && rt.resolvedGroup_.interactable;
  const bool hadState = rt.groupEpoch_ != 0;
  rt.resolvedGroup_ = state.group;
  rt.groupEpoch_ = groupEpoch_;
  rt.groupHierarchy_ = Transform::hierarchyCount();
  // A widget that came under (or out from under) a non-interactable group another way than a group's own switch.
  if (hadState && wasInteractable != state.group.interactable)
    for (Selectable* s : rt.parts_.selectables) toNotify_.emplace_back(s);

  const bool clips = rt.clipsChildren();
  if (Graphic* g = rt.graphic(); g && g->enabled()) {
    g->depth_ = static_cast<int>(itemBase_ + target->items_.size());
    g->listCanvas_ = target;
    g->listEpoch_ = canvasEpoch_;
    g->listPass_ = pass_;
    UiDrawItem& item = target->items_.emplace_back();
    FillItem(item, *g, rect, rt.transform().localToWorldMatrix());
    item.color = ItemColor(*g, state.group.alpha);
    item.groupAlpha = state.group.alpha;
    item.blocksRaycasts = state.group.blocksRaycasts;
    item.interactable = state.group.interactable;
    item.visible = !g->canvasRenderer().cull() && !HiddenByMask(rt);
    item.clipped = state.clipped;
    item.clipRect = state.clipRect;
  }

  // Applied after this object's own item was added, so the clip affects its children and not its
  // own graphic. The clip is an upright box around the world corners: a 10 by 10 square turned by
  // 45 degrees clips to a box about 14.1 wide.
  if (clips) {
    const auto corners = rt.GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
      lo = glm::min(lo, Vector2(c));
      hi = glm::max(hi, Vector2(c));
    }
    const Rect mine{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    state.clipRect = state.clipped ? Intersect(state.clipRect, mine) : mine;
    state.clipped = true;
  }

  // Visits may reparent or create objects (a fitter, a layout): walk a copy.
  const std::vector<RectTransform*> children = rt.childRects();
  for (RectTransform* child : children)
    if (child->gameObject().activeSelf() && Visit(*child, rect, state, target, root, false)) ownList = true;
  // An object that switched to its own list put nothing into the one it was entered with, so its
  // range there stays empty.
  rt.itemEnd_ = rt.visitList_ == target ? itemBase_ + target->items_.size() : rt.itemBegin_;
  rt.branchHasOwnList_ = ownList;
  return ownList;
}

bool UiItemContains(const UiDrawItem& item, const Vector2& p) {
  if (item.clipped && !item.clipRect.Contains(p)) return false;
  if (item.axisAligned) return item.bounds.Contains(p);
  // A turned rectangle: inside when on the same side of all four edges.
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = item.corners[i], b = item.corners[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge's line takes neither side. If all four products are zero the rectangle
    // has collapsed, and the final test reports a miss.
    if (cross == 0) continue;
    // The first nonzero side sets the sign, so mirrored rectangles work too. For the square from 0
    // to 10, point (5, 5) gives -50 at all four edges; (15, 5) gives -150 at the first and 50 at
    // the third, so it is outside.
    if (sign == 0) sign = cross;
    else if ((cross > 0) != (sign > 0)) return false;
  }
  return sign != 0;
}

// World-space canvases are drawn through a camera; screen points do not land on them.
static bool TakesScreenHits(const Canvas& canvas) {
  // The mode is taken from the root, so nested canvases follow the canvas they sit in.
  const Canvas* root = const_cast<Canvas&>(canvas).rootCanvas();
  return root->renderMode() != RenderMode::WorldSpace;
}

bool UiSystem::PassesFilters(const UiDrawItem& item, const Vector2& screenPoint) const {
  for (const GameObject* go = &item.graphic->gameObject(); go; go = go->Parent()) {
    for (const auto& c : go->components()) {
      // Canvas groups are passed over because their effect is already resolved in the item's
      // blocksRaycasts, including groups that ignore their parents.
      if (c->IsDead() || dynamic_cast<const CanvasGroup*>(c.get())) continue;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (filter && c->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, nullptr)) return false;
    }
  }
  return true;
}

template <class Take>
void UiSystem::ForEachHit(const Vector2& screenPoint, Take&& take) const {
  EnsureBuilt();
  for (auto ci = drawOrder_.rbegin(); ci != drawOrder_.rend(); ++ci) {
    if (!TakesScreenHits(**ci)) continue;
    const std::vector<UiDrawItem>& items = (*ci)->items_;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      // The cheap flags come first and the filters last, as those walk the hierarchy up to the
      // scene root for each candidate.
      if (!it->raycastTarget || !it->blocksRaycasts || it->graphic->IsDead()) continue;
      if (!UiItemContains(*it, screenPoint) || !PassesFilters(*it, screenPoint)) continue;
      Graphic* g = const_cast<Graphic*>(it->graphic);
      if (!take(UiRaycastHit{g, &g->gameObject(), *ci, screenPoint})) return;
    }
  }
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(const Vector2& screenPoint) const {
  std::vector<UiRaycastHit> hits;
  ForEachHit(screenPoint, [&](const UiRaycastHit& hit) {
    hits.push_back(hit);
    return true;
  });
  return hits;
}

UiRaycastHit UiSystem::Raycast(const Vector2& screenPoint) const {
  UiRaycastHit first{};
  ForEachHit(screenPoint, [&](const UiRaycastHit& hit) {
    first = hit;
    // Hits arrive topmost first, so the walk ends at the first one.
    return false;
  });
  return first;
}

}  // namespace engine
