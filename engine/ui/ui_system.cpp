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

namespace engine {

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
}

RectTransform* UiSystem::RectOf(const Transform* transform) const {
  // Interface objects nearly always have their RectTransform right after the Transform; look there first.
  const auto& parts = transform->gameObject().components();
  if (parts.size() > 1) {
    Component* second = parts[1].get();
    if (typeid(*second) == typeid(RectTransform) && !second->IsDead()) return static_cast<RectTransform*>(second);
  }
  auto it = rects_.find(transform);
  return it == rects_.end() ? nullptr : it->second;
}

void UiSystem::Unregister(RectTransform& rt) {
  auto it = rects_.find(&rt.transform());
  if (it != rects_.end() && it->second == &rt) rects_.erase(it);
  ++registryVersion_;
}

void UiSystem::Register(Canvas& canvas) { canvases_.push_back(&canvas); }

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(drawOrder_, &canvas);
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
  fading_.clear();
  for (const Ref<Graphic>& g : running)
    if (Graphic* graphic = g.get(); graphic && graphic->AdvanceFade(dt, unscaled)) StartFade(*graphic);
}

// The path of sibling indices from the scene root: hierarchy order as a sortable key.
static std::vector<int> HierarchyPath(const Transform& t) {
  std::vector<int> path;
  for (const Transform* p = &t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

static Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void UiSystem::BeginList(Canvas& canvas) {
  std::swap(canvas.items_, canvas.previousItems_);
  canvas.items_.clear();
}

void UiSystem::Rebuild() {
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const float dpi = Screen::dpi();

  struct Root {
    Canvas* canvas;
    std::vector<int> path;
  };
  std::vector<Root> roots;
  for (Canvas* c : canvases_)
    if (!c->IsDead() && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back({c, HierarchyPath(c->transform())});
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.path < b.path; });

  const std::vector<Canvas*> before = drawOrder_;
  drawOrder_.clear();
  traversal_ = 0;
  for (const Root& root : roots) {
    Canvas& canvas = *root.canvas;
    if (canvas.renderMode() != RenderMode::WorldSpace) canvas.PlaceOnScreen(screen, dpi);
    canvas.traversalIndex_ = traversal_++;
    drawOrder_.push_back(&canvas);
    BeginList(canvas);
    Visit(canvas.rectTransform(), Rect{}, VisitState{}, &canvas, true);
  }
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->traversalIndex_ < b->traversalIndex_;
  });

  bool changed = drawOrder_ != before;
  for (Canvas* c : drawOrder_)
    if (c->items_ != c->previousItems_) {
      ++c->version_;
      changed = true;
    }
  if (changed) ++version_;
  builtFrame_ = Time::frameCount();
  built_ = true;
}

void UiSystem::EnsureBuilt() const {
  if (!built_ || builtFrame_ != Time::frameCount()) const_cast<UiSystem*>(this)->Rebuild();
}

static void FillItem(UiDrawItem& item, const Graphic& g, const Rect& r, const Matrix4x4& m) {
  item.graphic = &g;
  item.kind = g.drawKind();
  item.localRect = r;
  const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  const Vector2 origin(m[3][0], m[3][1]), xAxis(m[0][0], m[0][1]), yAxis(m[1][0], m[1][1]);
  Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (int i = 0; i < 4; ++i) {
    item.corners[i] = origin + xAxis * local[i].x + yAxis * local[i].y;
    lo = glm::min(lo, item.corners[i]);
    hi = glm::max(hi, item.corners[i]);
  }
  item.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  item.axisAligned = std::fabs(xAxis.y) < 1e-6f && std::fabs(yAxis.x) < 1e-6f;
  item.scale = {glm::length(xAxis), glm::length(yAxis)};
  item.contentVersion = g.contentVersion();
  item.raycastTarget = g.raycastTarget();
}

void UiSystem::Visit(RectTransform& rt, const Rect& parentRect, VisitState state, Canvas* target, bool placed) {
  Canvas* ownCanvas = rt.canvas();
  if (!placed) {
    if (ContentSizeFitter* fitter = rt.contentSizeFitter(); fitter && fitter->enabled()) fitter->Apply();
    rt.LayOutIn(parentRect);
  }
  // A switched-off canvas hides its whole branch, as its drawing and its hits.
  if (ownCanvas && !ownCanvas->enabled()) return;
  if (ownCanvas && ownCanvas != target && ownCanvas->overrideSorting()) {
    ownCanvas->traversalIndex_ = traversal_++;
    drawOrder_.push_back(ownCanvas);
    BeginList(*ownCanvas);
    target = ownCanvas;
  }
  const Rect rect = rt.RectIn(parentRect);
  if (LayoutGroup* layout = rt.layoutGroup(); layout && layout->enabled()) layout->Arrange(rect);

  if (const CanvasGroup* group = rt.canvasGroup(); group && group->enabled()) {
    if (group->ignoreParentGroups()) state.group = {};
    state.group.alpha *= group->alpha();
    state.group.interactable = state.group.interactable && group->interactable();
    state.group.blocksRaycasts = state.group.blocksRaycasts && group->blocksRaycasts();
  }

  const bool clips = rt.clipsChildren();
  if (Graphic* g = rt.graphic(); g && g->enabled()) {
    g->depth_ = static_cast<int>(target->items_.size());
    UiDrawItem& item = target->items_.emplace_back();
    FillItem(item, *g, rect, rt.transform().localToWorldMatrix());
    Color c = g->color() * g->canvasRenderer().GetColor();
    c.a *= state.group.alpha;
    item.color = c;
    item.groupAlpha = state.group.alpha;
    item.blocksRaycasts = state.group.blocksRaycasts;
    item.interactable = state.group.interactable;
    item.visible = !g->canvasRenderer().cull();
    if (clips)
      if (const Mask* mask = rt.GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic()) item.visible = false;
    item.clipped = state.clipped;
    item.clipRect = state.clipRect;
  }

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
    if (child->gameObject().activeSelf()) Visit(*child, rect, state, target, false);
}

bool UiItemContains(const UiDrawItem& item, const Vector2& p) {
  if (item.clipped && !item.clipRect.Contains(p)) return false;
  if (item.axisAligned) return item.bounds.Contains(p);
  // A turned rectangle: inside when on the same side of all four edges.
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = item.corners[i], b = item.corners[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0) continue;
    if (sign == 0) sign = cross;
    else if ((cross > 0) != (sign > 0)) return false;
  }
  return sign != 0;
}

// World-space canvases are drawn through a camera; screen points do not land on them.
static bool TakesScreenHits(const Canvas& canvas) {
  const Canvas* root = const_cast<Canvas&>(canvas).rootCanvas();
  return root->renderMode() != RenderMode::WorldSpace;
}

bool UiSystem::PassesFilters(const UiDrawItem& item, const Vector2& screenPoint) const {
  for (const GameObject* go = &item.graphic->gameObject(); go; go = go->Parent()) {
    for (const auto& c : go->components()) {
      if (c->IsDead() || dynamic_cast<const CanvasGroup*>(c.get())) continue;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (filter && c->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, nullptr)) return false;
    }
  }
  return true;
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(const Vector2& screenPoint) const {
  EnsureBuilt();
  std::vector<UiRaycastHit> hits;
  for (auto ci = drawOrder_.rbegin(); ci != drawOrder_.rend(); ++ci) {
    if (!TakesScreenHits(**ci)) continue;
    const std::vector<UiDrawItem>& items = (*ci)->items_;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->raycastTarget || !it->blocksRaycasts || it->graphic->IsDead()) continue;
      if (!UiItemContains(*it, screenPoint) || !PassesFilters(*it, screenPoint)) continue;
      Graphic* g = const_cast<Graphic*>(it->graphic);
      hits.push_back({g, &g->gameObject(), *ci, screenPoint});
    }
  }
  return hits;
}

UiRaycastHit UiSystem::Raycast(const Vector2& screenPoint) const {
  EnsureBuilt();
  for (auto ci = drawOrder_.rbegin(); ci != drawOrder_.rend(); ++ci) {
    if (!TakesScreenHits(**ci)) continue;
    const std::vector<UiDrawItem>& items = (*ci)->items_;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->raycastTarget || !it->blocksRaycasts || it->graphic->IsDead()) continue;
      if (!UiItemContains(*it, screenPoint) || !PassesFilters(*it, screenPoint)) continue;
      Graphic* g = const_cast<Graphic*>(it->graphic);
      return {g, &g->gameObject(), *ci, screenPoint};
    }
  }
  return {};
}

}  // namespace engine
