#pragma once
// The logical button: a pressed state that turns press, release and cancel
// requests into an ordered series of events. It knows nothing of touches,
// keys or screens; controllers press and release it, add-ons listen to it.
//
// A click button is down while held and clicks on a normal release; a toggle
// button flips on every press and never clicks. Either may fire a one-shot
// hold after a delay and may auto-repeat (click, release and press again).

#include "core/event.h"
#include "engine/object/component.h"

namespace UniButton {

class Button : public engine::Component {
 public:
  enum class EButtonType { ClickButton = 0, ToggleButton = 1 };

  struct HoldParameters {
    float holdDelay = 0.5f;
    float holdDuration = 0;
    bool held = false;
    bool IsHeld() const { return held; }
    void OnDown() { holdDuration = 0; }
    void OnUp() {
      held = false;
      holdDuration = 0;
    }
    // True in the frame the hold fires (once per press).
    bool Step(float dt);
  };

  struct RepeatParameters {
    bool repeatButton = false;
    float firstRepeatButtonDelay = 0.25f;
    float repeatButtonPeriod = 0.05f;
    float pressedTimeRemainingBeforeNextRepeat = 0;
    bool repeating = false;
    void OnDown() { pressedTimeRemainingBeforeNextRepeat = repeating ? repeatButtonPeriod : firstRepeatButtonDelay; }
    bool Step(float dt);
  };

  struct CancelParameters {
    bool onHold = false;
    bool onDisable = false;
  };

  // (button, cancel): after every completed press or release step.
  core::Event<Button*, bool> onStateChange;
  core::Event<> onEnable;
  core::Event<bool> onToggle;
  core::Event<> onDown;
  core::Event<> onUp;
  core::Event<> onClick;
  core::Event<> onHold;

  EButtonType buttonType = EButtonType::ClickButton;
  HoldParameters hold;
  RepeatParameters repeat;
  CancelParameters cancel;

  bool Pressed() const { return pressed; }
  float PressedTime() const { return pressedTime; }

  void Press();
  void Release();
  void Cancel();
  void Toggle() { Toggle(!pressed); }
  // Forces the down (true) or release (false) sequence whatever the state.
  void Toggle(bool a_bPressed);

  // The per-frame step; the frame loop calls it through Update.
  void Tick(float dt);

  void Update() override;
  void OnEnable() override { onEnable.Invoke(); }
  void OnDisable() override;

  bool pressed = false;
  float pressedTime = 0;

 private:
  void DownSequence();
  void UpSequence();
  void ReleaseSequence();
  void PressSequence();
  void CancelSequence();
};

}  // namespace UniButton
