/*
 * Places root canvases on the screen, works out their scale, and resolves the canvas groups that
 * apply to an object. Each canvas registers with the UiSystem and attaches itself to its object's
 * RectTransform; a setter stores its value and marks layout dirty, leaving the work to a later
 * pass. A scaler's factor enters through PlaceOnScreen, which asks it again on each call.
 * Triangles are built lazily from the draw list and cached by version and epoch.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_system.h"

namespace engine {

static Vector2 CurrentScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Canvas::Canvas() : rectTransform_(&GetOrAddRectTransform(gameObject())) {
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
  World::Current().GetSubsystem<UiSystem>().Register(*this);
  if (isRootCanvas()) PlaceOnScreen(CurrentScreenSize(), Screen::dpi());
}

void Canvas::AfterCopy() {
  Component::AfterCopy();
  // The copied members still refer to the original's object, so the rectangle is looked up anew
  // and the lists and cached geometry are dropped.
  rectTransform_ = &GetOrAddRectTransform(gameObject());
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
  items_.clear();
  previousItems_.clear();
  traversalIndex_ = 0;
  nested_.clear();
  layoutDirty_ = true;
  dirtyBranches_.clear();
  listPass_ = 0;
  ++listGeneration_;
  geometry_ = {};
  World::Current().GetSubsystem<UiSystem>().Register(*this);
}

Canvas::~Canvas() {
  if (auto* system = World::CurrentOrNull() ? World::CurrentOrNull()->FindSubsystem<UiSystem>() : nullptr)
    system->Unregister(*this);
  // Goes through the Ref and not the raw pointer, since the RectTransform may have been destroyed
  // before the canvas.
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

bool Canvas::isRootCanvas() const {
  const UiSystem* system = World::Current().FindSubsystem<UiSystem>();
  if (!system) return true;
  // Only active, enabled canvases above count, so disabling a parent canvas makes the one nested
  // in it a root, and enabling it again reverses that.
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    const RectTransform* rt = system->RectOf(p);
    if (rt && rt->canvas() && rt->canvas()->isActiveAndEnabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  const UiSystem* system = World::Current().FindSubsystem<UiSystem>();
  if (!system) return root;
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    const RectTransform* rt = system->RectOf(p);
    // The walk goes on to the top and overwrites root at each match, so the outermost active
    // canvas wins.
    if (rt && rt->canvas() && rt->canvas()->isActiveAndEnabled()) root = rt->canvas();
  }
  return root;
}

float Canvas::scaleFactor() const {
  if (isRootCanvas()) return scaleFactor_;
  return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated comparison so that NaN is refused along with zero and negative factors.
  if (!(factor > 0)) return;
  scaleFactor_ = factor;
  // On a root with an active scaler, this call replaces the factor just stored with the scaler's
  // own.
  if (isRootCanvas()) PlaceOnScreen(CurrentScreenSize(), Screen::dpi());
  Changed();
}

// Grows when a setting that sizes pictures but sits in no draw item changes
// (pixels per unit): every canvas's triangles are then built again.
static uint64_t& GeometryEpoch() {
  // Starts at 1 while an empty cache holds 0, so a new cache never matches.
  static uint64_t epoch = 1;
  return epoch;
}

const DrawBatchList& Canvas::geometry() const {
  // Either key going stale forces a rebuild: version_ follows the draw list, the epoch follows
  // settings the list does not show.
  if (geometry_.version != version_ || geometry_.epoch != GeometryEpoch()) {
    BuildCanvasGeometry(items_, geometry_.list);
    geometry_.version = version_;
    geometry_.epoch = GeometryEpoch();
    ++geometry_.builds;
  }
  return geometry_.list;
}

void Canvas::Changed() {
  // Everything is marked, not just this canvas, because switching a canvas on or off can change
  // which canvases below it are roots.
  if (RectTransform* rt = rectRef_.get(); rt && rt->system()) rt->system()->MarkAllDirty();
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Changed();
}
void Canvas::SetSortingOrder(int order) {
  if (sortingOrder_ == order) return;
  sortingOrder_ = order;
  Changed();
}
void Canvas::SetOverrideSorting(bool on) {
  overrideSorting_ = on;
  Changed();
}
void Canvas::SetReferencePixelsPerUnit(float v) {
  referencePixelsPerUnit_ = v;
  ++GeometryEpoch();
  Changed();
}
void Canvas::OnEnable() { Changed(); }
void Canvas::OnDisable() { Changed(); }

void Canvas::PlaceOnScreen(const Vector2& screenSize, float dpi) {
  if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
    scaleFactor_ = scaler->ComputeScaleFactor(screenSize, dpi);
  const float scale = scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
  // A 1920x1080 screen at scale 2 gives a 960x540 rectangle centred at (960, 540). Its right edge
  // lies 480 units from the centre, which scaled by 2 lands on pixel 1920.
  rectTransform_->PlaceAsRootCanvas(screenSize / scale, screenSize * 0.5f, scale);
}

void Canvas::ForceUpdateCanvases() {
  if (World* w = World::CurrentOrNull())
    if (auto* system = w->FindSubsystem<UiSystem>()) system->Rebuild();
}

// --- CanvasScaler ---

CanvasScaler::CanvasScaler() { Refresh(); }

void CanvasScaler::Refresh() {
  // A scaler on a nested canvas has no effect here, as the scale comes from the root.
  if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    canvas->PlaceOnScreen(CurrentScreenSize(), Screen::dpi());
    if (UiSystem* system = canvas->rectTransform().system()) system->MarkAllDirty();
  }
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  Refresh();
}
void CanvasScaler::SetScaleFactor(float f) {
  if (!(f > 0)) return;
  scaleFactor_ = f;
  Refresh();
}
void CanvasScaler::SetReferenceResolution(const Vector2& r) {
  referenceResolution_ = r;
  Refresh();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
  matchMode_ = m;
  Refresh();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
  match_ = Clamp01(m);
  Refresh();
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen, float dpi) const {
  switch (mode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ConstantPhysicalSize: {
      // A density of zero or less counts as unknown and takes the fallback. A 192 dpi screen
      // against the default 96 gives a scale of 2.
      const float screenDpi = dpi > 0 ? dpi : fallbackScreenDpi_;
      return defaultSpriteDpi_ > 0 ? screenDpi / defaultSpriteDpi_ : 1.0f;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // A zero reference or screen would give an infinite or zero scale; keep the layout readable instead.
  if (!(referenceResolution_.x > 0) || !(referenceResolution_.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1.0f;
  // For an 800x600 reference on a 1600x600 screen, wide is 2 and tall is 1. Expand picks 1, so the
  // canvas is 1600x600 and the whole reference fits; Shrink picks 2, giving 800x300, which never
  // exceeds the reference on either axis.
  const float wide = screen.x / referenceResolution_.x, tall = screen.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(wide, tall);
    case ScreenMatchMode::Shrink:
      return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Weigh in log space, so a screen twice as wide and half as tall comes out even at 0.5.
  const float blended = LerpUnclamped(std::log2(wide), std::log2(tall), match_);
  return std::exp2(blended);
}

// --- CanvasGroup ---

CanvasGroup::CanvasGroup() {
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachPart(this);
}

void CanvasGroup::AfterCopy() {
  Component::AfterCopy();
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rectRef_ = &rt;
  rt.AttachPart(this);
}

CanvasGroup::~CanvasGroup() {
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

void CanvasGroup::SetAlpha(float a) {
  // Clamped before the comparison, so setting 1.5 on a group already at 1 changes nothing and
  // marks nothing.
  a = Clamp01(a);
  if (alpha_ == a) return;
  alpha_ = a;
  MarkLayoutChanged(*this);
}
void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  SwitchesChanged();
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (blocksRaycasts_ == on) return;
  blocksRaycasts_ = on;
  SwitchesChanged();
}
void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  SwitchesChanged();
}

void CanvasGroup::SwitchesChanged() {
  RectTransform* rt = rectRef_.get();
  UiSystem* system = rt ? rt->system() : nullptr;
  if (!system) return;
  rt->MarkLayoutDirty();
  // The groups are marked before the selectables refresh, so a refresh that consults the system
  // finds the change already noted.
  system->MarkGroupsChanged();
  // A group being destroyed also gets here through OnDisable; it stops before searching the
  // children.
  if (IsDead()) return;
  for (Selectable* s : GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

float* CanvasGroup::AnimatableFloat(std::string_view name) {
  if (name != "alpha") return nullptr;
  // Animation writes through the pointer, past the setter: the pass keeps an eye on it.
  if (RectTransform* rt = rectRef_.get(); rt && rt->system())
    rt->system()->WatchField(*this, &alpha_, [this] { MarkLayoutChanged(*this); });
  return &alpha_;
}

CanvasGroupState ResolveCanvasGroups(const GameObject& object) {
  CanvasGroupState state;
  for (const GameObject* go = &object; go; go = go->Parent()) {
    const CanvasGroup* group = go->GetComponent<CanvasGroup>();
    // A disabled group is passed over entirely, including its wish to ignore the groups above it.
    if (!group || !group->isActiveAndEnabled()) continue;
    state.alpha *= group->alpha();
    state.interactable = state.interactable && group->interactable();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    // Tested after the group's own values are applied. A group at 0.5 under one at 0.8 resolves to
    // 0.4, or to 0.5 if the inner one ignores its parents.
    if (group->ignoreParentGroups()) break;
  }
  return state;
}

}  // namespace engine
