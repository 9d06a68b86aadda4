/*
 * Keeps a widget's pointer and selection flags and shows the state they add up to. The event
 * handlers only change a flag and call EvaluateAndTransition, which derives the state through
 * currentSelectionState and passes it to the virtual DoStateTransition when it differs from the
 * one on display. shown_ and shownState_ remember what is on display; clearing shown_ makes the
 * next evaluation apply the state again. The widget also registers with its object's RectTransform
 * for as long as it lives.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {

Selectable::Selectable() {
  RectTransform& rt = GetOrAddRectTransform(gameObject());
  rect_ = &rt;
  rt.AttachSelectable(this);
  if (Graphic* g = GetComponent<Graphic>()) targetGraphic_ = g;
}

void Selectable::AfterCopy() {
  Component::AfterCopy();
  // The flags describe the pointer and selection of the source object, not of the copy. With
  // shown_ cleared, the copy's first evaluation applies its state.
  pointerInside_ = pointerDown_ = hasSelection_ = shown_ = false;
  shownState_ = SelectionState::Normal;
  // The copy's RectTransform starts with no parts: join it.
  rect_ = &GetOrAddRectTransform(gameObject());
  rect_->AttachSelectable(this);
}

Selectable::~Selectable() {
  // The RectTransform may be gone before this component, so the reference is tested first.
  if (RectTransform* rt = rect_.get()) rt->DetachPart(this);
}

void Selectable::Awake() {
  // A graphic added after this component still becomes the default target.
  if (targetGraphic_ == nullptr)
    if (Graphic* g = GetComponent<Graphic>()) targetGraphic_ = g;
}

// Setting the value it already has does nothing. pointerInside_ is left as it is, so a widget
// switched on again under the pointer shows as highlighted.
void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) {
    // A switched-off widget forgets its press; its selection goes too.
    pointerDown_ = false;
    // Only this object's own selection is cleared; another widget's stays.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The group state cached by the interface pass is used while it still holds; otherwise the
  // groups are resolved on the spot, so the answer does not lag behind a change.
  if (const RectTransform* rt = rect_.get(); rt && rt->groupStateFresh()) return rt->resolvedGroup().interactable;
  return ResolveCanvasGroups(gameObject()).interactable;
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  EvaluateAndTransition(true);
}
void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}
void Selectable::SetSpriteState(const SpriteState& s) {
  spriteState_ = s;
  EvaluateAndTransition(true);
}
void Selectable::SetAnimationTriggers(const AnimationTriggers& t) {
  triggers_ = t;
  EvaluateAndTransition(true);
}
void Selectable::SetAnimator(AnimatorTriggerHook hook) {
  animator_ = std::move(hook);
  // The new animator has not received a trigger yet, so the current state must be sent even if it
  // is unchanged.
  shown_ = false;
  EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  // The new graphic does not show the state yet, so it is applied again, without a fade.
  shown_ = false;
  EvaluateAndTransition(true);
}

// Null when the target is unset or is a graphic of another kind; the sprite swap then does
// nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

// The order of the tests is the priority: a widget that is selected, hovered and held down is
// Pressed, and falls back to Selected on release. Disabled outranks them all.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // A selection change already under way is not interrupted by a nested one.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when the widget cannot be used, since currentSelectionState tests for Disabled
  // first.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::OnEnable() {
  // Whatever was displayed before no longer counts, so the state is applied afresh and at once.
  shown_ = false;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  // Leave the widget looking normal, so it comes back that way.
  DoStateTransition(SelectionState::Normal, true);
  shown_ = false;
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!isActiveAndEnabled()) return;
  const SelectionState state = currentSelectionState();
  // Repeated events that leave the state unchanged do not restart a fade or fire a trigger twice.
  if (shown_ && state == shownState_) return;
  shown_ = true;
  // Recorded before the transition runs, so an evaluation nested inside it compares against the
  // new state.
  shownState_ = state;
  DoStateTransition(state, instant);
}

// Subclasses can override this to show states their own way. Each transition returns quietly when
// its target graphic, image or animator is absent.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  switch (transition_) {
    case Transition::None:
      return;
    case Transition::ColorTint: {
      Graphic* g = targetGraphic_.get();
      if (!g) return;
      Color c = colors_.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
      }
      // An instant transition is a cross-fade of zero length.
      g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
      return;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) return;
      SpritePtr s;
      switch (state) {
        // Normal has no sprite of its own in SpriteState, so the override is set to an empty
        // pointer.
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: s = spriteState_.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState_.pressedSprite; break;
        case SelectionState::Selected: s = spriteState_.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState_.disabledSprite; break;
      }
      img->SetOverrideSprite(std::move(s));
      return;
    }
    case Transition::Animation: {
      if (!animator_) return;
      // Indexed by the numeric value of SelectionState, so both must keep the same order: Selected
      // is 3 and picks selectedTrigger.
      const std::string* names[] = {&triggers_.normalTrigger, &triggers_.highlightedTrigger, &triggers_.pressedTrigger,
                                    &triggers_.selectedTrigger, &triggers_.disabledTrigger};
      const std::string& chosen = *names[static_cast<int>(state)];
      // resetTrigger is optional, whereas the test above guarantees setTrigger. Resetting the
      // other triggers first keeps one left pending from an earlier state from firing after the
      // chosen one.
      if (animator_.resetTrigger)
        for (const std::string* n : names)
          if (*n != chosen) animator_.resetTrigger(*n);
      animator_.setTrigger(chosen);
      return;
    }
  }
}

}  // namespace engine
