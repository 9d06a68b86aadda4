/*
 * Answers axis and button queries from the frame's own input and from key maps filled in by the
 * constructor. For axes the two sources exclude each other: a name the frame carries hides the
 * keys. For buttons either source is enough. Refresh stores the smoothed axis values that Axis
 * returns, while AxisRaw reads the keys at the moment of the call and so reacts without the ramp.
 */
#include "character_kit/kit_input.h"

#include <cmath>

#include "engine/input/input.h"

namespace character_kit {

using engine::Input;
using engine::InputState;
using engine::KeyCode;

namespace {
constexpr float kSensitivity = 3;
constexpr float kGravity = 3;
constexpr const char* kJoystickCrouch = "Joystick1Button8";

// Tests for the name, not for a non-zero value, so a carried axis resting at 0 still hides the
// keyboard.
bool Carried(std::string_view name) {
  const auto& axes = InputState::Current().axes;
  return axes.find(name) != axes.end();
}
}  // namespace

KitInput::KitInput() {
  axes_["Horizontal"] = {{KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}};
  axes_["Vertical"] = {{KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}};
  buttons_["Jump"] = {{KeyCode::Space}};
  // The 0 enables a mouse button; entries without one keep -1, which the lookups skip.
  buttons_["Fire1"] = {{KeyCode::J}, 0};
  buttons_["Fire3"] = {{KeyCode::LeftShift}};
}

// Reduces the sum to its sign: A with the left arrow gives -2 and returns -1, while A with D
// cancels to 0.
float KitInput::KeyRaw(const AxisKeys& keys) const {
  float raw = 0;
  for (KeyCode k : keys.negative)
    if (Input::GetKey(k)) raw -= 1;
  for (KeyCode k : keys.positive)
    if (Input::GetKey(k)) raw += 1;
  return raw > 0 ? 1.0f : (raw < 0 ? -1.0f : 0.0f);
}

void KitInput::Refresh(float deltaTime) {
  for (auto& [name, keys] : axes_) {
    const float raw = KeyRaw(keys);
    float& v = keys.value;
    if (raw != 0) {
      if (v * raw < 0) v = 0;  // a reversal starts from the middle
      // At a deltaTime of 0.02 the value grows by 0.06 a frame and reaches full deflection in 17
      // frames.
      v += raw * kSensitivity * deltaTime;
      v = engine::Clamp(v, -1.0f, 1.0f);
    } else if (v > 0) {
      // Stopping at 0 keeps the fall from overshooting: 0.03 less 0.06 would otherwise flip the
      // sign and jitter around the middle.
      v = std::max(0.0f, v - kGravity * deltaTime);
    } else if (v < 0) {
      v = std::min(0.0f, v + kGravity * deltaTime);
    }
  }
}

float KitInput::Axis(std::string_view name) const {
  if (Carried(name)) return Input::GetAxis(name);
  const auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.value;
}

float KitInput::AxisRaw(std::string_view name) const {
  if (Carried(name)) return Input::GetAxisRaw(name);
  const auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : KeyRaw(it->second);
}

bool KitInput::Button(std::string_view name) const {
  if (Input::GetButton(name)) return true;
  const auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  for (KeyCode k : it->second.keys)
    if (Input::GetKey(k)) return true;
  return it->second.mouseButton >= 0 && Input::GetMouseButton(it->second.mouseButton);
}

// Each key and the mouse button count separately, so pressing J while the mouse button is held is
// a new press.
bool KitInput::ButtonDown(std::string_view name) const {
  if (Input::GetButtonDown(name)) return true;
  const auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  for (KeyCode k : it->second.keys)
    if (Input::GetKeyDown(k)) return true;
  return it->second.mouseButton >= 0 && Input::GetMouseButtonDown(it->second.mouseButton);
}

// These inputs bypass the button map, so editing buttons() does not move the crouch key.
bool KitInput::CrouchKey() const { return Input::GetKey(KeyCode::LeftControl) || Input::GetButton(kJoystickCrouch); }
bool KitInput::CrouchKeyDown() const {
  return Input::GetKeyDown(KeyCode::LeftControl) || Input::GetButtonDown(kJoystickCrouch);
}

}  // namespace character_kit
