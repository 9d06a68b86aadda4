/*
 * Turns requests into fixed sequences of events around one shared pressed state. Press, Release
 * and Cancel check that state first, while Toggle(bool) runs its sequence regardless. Tick, called
 * by Update, feeds time to the hold and the repeat, which may cancel the press or release and
 * press it again.
 */
#include "touch/button.h"

#include "engine/time/time.h"

namespace UniButton {

bool Button::HoldParameters::Step(float dt) {
  holdDuration += dt;
  if (!held && holdDuration >= holdDelay) {
    held = true;
    return true;
  }
  return false;
}

bool Button::RepeatParameters::Step(float dt) {
  repeating = false;
  if (!repeatButton) return false;
  pressedTimeRemainingBeforeNextRepeat -= dt;
  if (pressedTimeRemainingBeforeNextRepeat <= 0) {
    // Stays true through the DownSequence that Tick runs next, so OnDown reloads the timer with
    // repeatButtonPeriod (0.05 by default) and not the longer first delay (0.25). The next Step
    // clears it.
    repeating = true;
    return true;
  }
  return false;
}

void Button::DownSequence() {
  pressedTime = 0;
  pressed = true;
  hold.OnDown();
  repeat.OnDown();
  onDown.Invoke();
  if (buttonType == EButtonType::ToggleButton) onToggle.Invoke(true);
}

void Button::UpSequence() {
  pressed = false;
  hold.OnUp();
  onUp.Invoke();
  if (buttonType == EButtonType::ToggleButton) onToggle.Invoke(false);
}

void Button::ReleaseSequence() {
  // The click comes before UpSequence, so its listeners still see the button as pressed, whereas
  // onUp listeners see it released.
  if (buttonType != EButtonType::ToggleButton) onClick.Invoke();
  UpSequence();
  onStateChange.Invoke(this, false);
}

void Button::PressSequence() {
  DownSequence();
  onStateChange.Invoke(this, false);
}

void Button::CancelSequence() {
  UpSequence();
  onStateChange.Invoke(this, true);
}

void Button::Press() {
  switch (buttonType) {
    case EButtonType::ClickButton:
      if (!pressed) PressSequence();
      break;
    case EButtonType::ToggleButton:
      if (pressed)
        ReleaseSequence();
      else
        PressSequence();
      break;
  }
}

void Button::Release() {
  if (buttonType == EButtonType::ClickButton && pressed) ReleaseSequence();
}

void Button::Cancel() {
  if (pressed) CancelSequence();
}

void Button::Toggle(bool a_bPressed) {
  if (a_bPressed)
    PressSequence();
  else
    ReleaseSequence();
}

void Button::Tick(float dt) {
  if (!pressed) return;
  pressedTime += dt;
  if (hold.Step(dt)) {
    if (cancel.onHold) CancelSequence();
    onHold.Invoke();
  }
  // Runs even when the hold just cancelled the press, as the button always did.
  if (repeat.Step(dt)) {
    ReleaseSequence();
    DownSequence();
    onStateChange.Invoke(this, false);
  }
}

void Button::Update() { Tick(engine::Time::deltaTime()); }

void Button::OnDisable() {
  if (cancel.onDisable) Cancel();
}

}  // namespace UniButton
