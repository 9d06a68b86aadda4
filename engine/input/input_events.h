#pragma once
// Raw input events, as a platform adapter or a script delivers them. An
// InputFrameBuilder turns one frame's events into that frame's snapshot.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace engine {

// `pointer` is the platform's own id for the finger; finger ids are handed out
// by the TouchTracker.
struct TouchEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int64_t pointer = 0;
  std::optional<Vector2> position;  // required for Down and Move; Up and Cancel keep the last one without it
};

struct MouseButtonEvent {
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = true;
  std::optional<Vector2> position;
};

struct MouseMoveEvent {
  Vector2 position{0};
};

struct MouseScrollEvent {
  Vector2 delta{0};
};

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = true;
};

struct ButtonEvent {
  std::string name;
  bool down = true;
};

// Sets the axis, raw and smoothed alike, until the next AxisEvent for it.
struct AxisEvent {
  std::string name;
  float value = 0;
};

// The device's back key: a tap of Escape, as phones deliver it.
struct BackEvent {};

struct ScreenEvent {
  int width = 0;
  int height = 0;
  float dpi = 0;
};

struct FocusEvent {
  bool focused = true;
};

struct PauseEvent {
  bool paused = true;
};

struct QuitEvent {};

// Text typed on a keyboard (a physical one or the device's), UTF-8, as the platform composed it.
struct TextEvent {
  std::string text;
};

using InputEvent = std::variant<TouchEvent, MouseButtonEvent, MouseMoveEvent, MouseScrollEvent, KeyEvent, ButtonEvent,
                                AxisEvent, BackEvent, ScreenEvent, FocusEvent, PauseEvent, QuitEvent, TextEvent>;

}  // namespace engine
