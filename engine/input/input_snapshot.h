#pragma once
// One frame's input, taken once at the start of the frame and not changed
// during it: everything game code reads through Input and Screen.

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position{0};       // pixels, origin bottom-left
  Vector2 deltaPosition{0};  // since the touch's previous frame; zero when it began
  float deltaTime = 0;       // the frame's delta, seconds
  int tapCount = 1;          // taps are not counted yet: always 1
  TouchPhase phase = TouchPhase::Began;
  friend bool operator==(const Touch&, const Touch&) = default;
};

inline constexpr int kMouseButtonCount = 3;

struct InputSnapshot {
  int frame = 0;

  // In the order the touches began; an ended touch keeps its place for the
  // frame that reports it ended.
  std::vector<Touch> touches;

  // 0 left, 1 right, 2 middle.
  std::array<bool, kMouseButtonCount> mouseButtonDown{};  // went down this frame
  std::array<bool, kMouseButtonCount> mouseButtonHeld{};
  std::array<bool, kMouseButtonCount> mouseButtonUp{};  // went up this frame
  Vector2 mousePosition{0};                             // pixels, origin bottom-left
  Vector2 mouseScrollDelta{0};                          // this frame's wheel motion

  std::bitset<kKeyCodeCount> keysDown, keysHeld, keysUp;

  std::set<std::string, std::less<>> buttonsDown, buttonsHeld, buttonsUp;
  std::map<std::string, float, std::less<>> axes;     // as game code reads them (smoothed)
  std::map<std::string, float, std::less<>> axesRaw;  // unsmoothed; a missing name reads its smoothed value

  bool backPressed = false;  // the device's back key, this frame
  std::string inputString;   // text typed this frame, UTF-8

  // A portrait phone until a source says otherwise, so nothing divides by zero.
  int screenWidth = 1080;
  int screenHeight = 1920;
  float screenDpi = 0;  // 0: unknown

  bool hasFocus = true;
  bool paused = false;
  bool quitRequested = false;  // stays set once asked

  bool GetKeyDown(KeyCode key) const { return Bit(keysDown, key); }
  bool GetKey(KeyCode key) const { return Bit(keysHeld, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(keysUp, key); }
  bool GetMouseButtonDown(int button) const { return ValidButton(button) && mouseButtonDown[button]; }
  bool GetMouseButton(int button) const { return ValidButton(button) && mouseButtonHeld[button]; }
  bool GetMouseButtonUp(int button) const { return ValidButton(button) && mouseButtonUp[button]; }
  bool GetButtonDown(std::string_view name) const { return buttonsDown.find(name) != buttonsDown.end(); }
  bool GetButton(std::string_view name) const { return buttonsHeld.find(name) != buttonsHeld.end(); }
  bool GetButtonUp(std::string_view name) const { return buttonsUp.find(name) != buttonsUp.end(); }
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  // The start of the next frame: held keys, buttons, axes, positions, screen
  // and flags carry over; this frame's edges, scroll, back key and touches do
  // not (a source lists the touches afresh each frame).
  InputSnapshot NextFrame() const;

 private:
  static bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }
  static bool Bit(const std::bitset<kKeyCodeCount>& bits, KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount && bits[static_cast<size_t>(i)];
  }
};

}  // namespace engine
