/*
 * Ties a widget to the RectTransform and CanvasRenderer on its object and reports its changes at
 * two costs. Changes that may affect size or hits mark the layout dirty, while changes of colour
 * or tint only ask the UiSystem for a repaint. Cross-fades use the cheap path: CrossFadeColor
 * records the fade, and AdvanceFade moves the tint each frame.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The tint changes only how the widget's item is painted.
void RepaintGraphicOf(const CanvasRenderer& r) {
  if (Graphic* g = r.GetComponent<Graphic>()) g->Repaint();
}

void CanvasRenderer::SetColor(const Color& c) {
  if (color_ == c) return;
  color_ = c;
  RepaintGraphicOf(*this);
}
void CanvasRenderer::SetAlpha(float a) {
  if (color_.a == a) return;
  color_.a = a;
  RepaintGraphicOf(*this);
}
void CanvasRenderer::SetCull(bool cull) {
  if (cull_ == cull) return;
  cull_ = cull;
  RepaintGraphicOf(*this);
}

template <class T>
static T& GetOrAdd(GameObject& go) {
  if (T* t = go.GetComponent<T>()) return *t;
  return go.AddComponent<T>();
}

// Both parts are added when the object lacks them, which lets other methods use the pointers
// without a null test.
Graphic::Graphic()
    : rectTransform_(&GetOrAddRectTransform(gameObject())), canvasRenderer_(&GetOrAdd<CanvasRenderer>(gameObject())) {
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
}

void Graphic::AfterCopy() {
  // The copied pointers refer to the original's parts, so they are looked up again; a fade in
  // progress is not carried over.
  Component::AfterCopy();
  rectTransform_ = &GetOrAddRectTransform(gameObject());
  canvasRenderer_ = &GetOrAdd<CanvasRenderer>(gameObject());
  rectRef_ = rectTransform_;
  rectTransform_->AttachPart(this);
  fade_ = {};
  // In no list until the pass puts it in one.
  depth_ = -1;
  listCanvas_ = nullptr;
  listEpoch_ = listPass_ = 0;
  repaintQueued_ = false;
}

Graphic::~Graphic() {
  // The object's other parts may already be gone when the whole object dies; their handles say so.
  // Detaching tells the pass, so no list keeps this widget past the next one.
  if (RectTransform* rt = rectRef_.get()) rt->DetachPart(this);
}

void Graphic::Changed() {
  ++contentVersion_;
  if (RectTransform* rt = rectRef_.get()) rt->MarkLayoutDirty();
}

void Graphic::Repaint() {
  RectTransform* rt = rectRef_.get();
  // Without a rectangle or a system there is no list to patch, and nothing happens.
  if (UiSystem* system = rt ? rt->system() : nullptr) system->MarkRepaint(*this);
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetColor(const Color& c) {
  if (color_ == c) return;
  color_ = c;
  ++contentVersion_;
  Repaint();
}

void Graphic::SetRaycastTarget(bool on) {
  if (raycastTarget_ == on) return;
  raycastTarget_ = on;
  // Hits change but the picture does not, so contentVersion_ stays as it is.
  if (RectTransform* rt = rectRef_.get()) rt->MarkLayoutDirty();
}

void Graphic::SetMaterial(std::string name) {
  material_ = std::move(name);
  Changed();
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  const Color current = canvasRenderer_->GetColor();
  if (current == target) {
    fade_.running = false;
    return;
  }
  Color to = target;
  if (!useRGB) to = {current.r, current.g, current.b, target.a};
  if (!useAlpha) to.a = current.a;
  // Starts from the tint as it is now, so a fade that interrupts another continues without a jump.
  fade_ = {current, to, duration, 0, ignoreTimeScale, useAlpha, useRGB, true};
  // Finishing at once also keeps AdvanceFade from dividing by zero.
  if (duration <= 0) {
    canvasRenderer_->SetColor(to);
    fade_.running = false;
    return;
  }
  if (auto* system = World::Current().FindSubsystem<UiSystem>()) system->StartFade(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color c = canvasRenderer_->GetColor();
  c.a = alpha;
  // With useRGB off, only alpha moves.
  CrossFadeColor(c, duration, ignoreTimeScale, true, false);
}

bool Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
  if (!fade_.running) return false;
  fade_.elapsed += fade_.ignoreTimeScale ? unscaledDelta : scaledDelta;
  // Fading alpha from 1 to 0.25 over 0.5 seconds, 0.2 seconds in gives t = 0.4 and alpha 0.7.
  const float t = Clamp01(fade_.elapsed / fade_.duration);
  canvasRenderer_->SetColor(Lerp(fade_.from, fade_.to, t));
  if (t >= 1) fade_.running = false;
  return fade_.running;
}

}  // namespace engine
