#pragma once
// The base of interactive widgets: whether it can be used, its visual
// state (normal, highlighted, pressed, selected, disabled) from the pointer
// events it gets, and the transition that shows that state: a colour tint
// of its target graphic, a sprite swap, or an animator trigger.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/event_data.h"
#include "engine/ui/sprite.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;  // 1..5
  float fadeDuration = 0.1f;  // seconds, unscaled
  static ColorBlock defaultColorBlock() { return {}; }
};

struct SpriteState {
  SpritePtr highlightedSprite;
  SpritePtr pressedSprite;
  SpritePtr selectedSprite;
  SpritePtr disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

// How an animation transition reaches an animator, without this layer knowing animators.
struct AnimatorTriggerHook {
  std::function<void(std::string_view trigger)> setTrigger;
  std::function<void(std::string_view trigger)> resetTrigger;
  explicit operator bool() const { return static_cast<bool>(setTrigger); }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable();
  ~Selectable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own switch and every canvas group above allow interaction (as the
  // interface pass resolved them; walked afresh only while a change is pending).
  bool IsInteractable() const;
  // Shows the state again after something it depends on changed (a canvas group above).
  void RefreshState() { EvaluateAndTransition(); }

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);
  const AnimationTriggers& animationTriggers() const { return triggers_; }
  void SetAnimationTriggers(const AnimationTriggers& t);
  // The animator of an animation transition (set by whoever owns the animator).
  const AnimatorTriggerHook& animator() const { return animator_; }
  void SetAnimator(AnimatorTriggerHook hook);

  // The graphic the colour tint and sprite swap act on (an Image on this object by default).
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  Image* image() const;

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant = false);

 private:
  // A copy starts unpressed, unhovered and unselected.
  void AfterCopy() override;
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers triggers_;
  AnimatorTriggerHook animator_;
  Ref<Graphic> targetGraphic_;
  Ref<RectTransform> rect_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  bool shown_ = false;
  SelectionState shownState_ = SelectionState::Normal;
};

}  // namespace engine
