#pragma once
// The named axes and buttons the controller reads, and the two fixed crouch
// inputs. A name the frame's input carries itself (a script, a joystick
// adapter) is read as it stands; otherwise the keyboard map below stands in
// for the input settings a scene would ship with: "Horizontal" A/D or the
// arrows, "Vertical" W/S or the arrows, "Jump" Space, "Fire1" J or the left
// mouse button, "Fire3" left Shift. Keyboard axes move towards their raw
// value at 3 units a second, fall back at 3, and snap through zero on a reversal.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"

namespace character_kit {

class KitInput {
 public:
  struct AxisKeys {
    std::vector<engine::KeyCode> negative, positive;
    float value = 0;  // smoothed
  };
  struct ButtonKeys {
    std::vector<engine::KeyCode> keys;
    int mouseButton = -1;
  };

  KitInput();

  // Once per frame, before anything reads an axis.
  void Refresh(float deltaTime);

  float Axis(std::string_view name) const;
  float AxisRaw(std::string_view name) const;
  bool Button(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  // Left Control, or button 8 of joystick 1 (the named button "Joystick1Button8").
  bool CrouchKey() const;
  bool CrouchKeyDown() const;

  std::map<std::string, AxisKeys, std::less<>>& axes() { return axes_; }
  std::map<std::string, ButtonKeys, std::less<>>& buttons() { return buttons_; }

 private:
  float KeyRaw(const AxisKeys& keys) const;

  std::map<std::string, AxisKeys, std::less<>> axes_;
  std::map<std::string, ButtonKeys, std::less<>> buttons_;
};

}  // namespace character_kit
