/*
 * Folds a frame's raw events into its snapshot in a fixed order: releases held back from the
 * previous frame, then the events as they came, then the touch list. Keys, mouse buttons and named
 * buttons share one rule: a press counts only when not yet held, a release only when held, and a
 * release in the frame of its press waits in a pending list. That list and the touch tracker live
 * on between frames, so a source must keep using the same builder.
 */
#include "engine/input/input_source.h"

#include <cmath>
#include <type_traits>

namespace engine {
namespace {

size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }
bool ValidMouseButton(int b) { return b >= 0 && b < kMouseButtonCount; }

void ReleaseKey(InputSnapshot& s, KeyCode key) {
  s.keysHeld.reset(KeyIndex(key));
  s.keysUp.set(KeyIndex(key));
}

void ReleaseMouse(InputSnapshot& s, int b) {
  s.mouseButtonHeld[static_cast<size_t>(b)] = false;
  s.mouseButtonUp[static_cast<size_t>(b)] = true;
}

void ReleaseButton(InputSnapshot& s, const std::string& name) {
  s.buttonsHeld.erase(name);
  s.buttonsUp.insert(name);
}

}  // namespace

void InputFrameBuilder::Apply(std::span<const InputEvent> events, float deltaTime, InputSnapshot& next) {
  // Runs before the new events, so a key tapped last frame and pressed again now is a fresh press,
  // with both its up and down edges set. If it were still held, the new press would be dropped as
  // a repeat.
  for (KeyCode key : pendingKeyUps_) ReleaseKey(next, key);
  for (int b : pendingMouseUps_) ReleaseMouse(next, b);
  for (const std::string& name : pendingButtonUps_) ReleaseButton(next, name);
  // Emptied before the events run, because ApplyEvent fills these lists again for the next frame.
  pendingKeyUps_.clear();
  pendingMouseUps_.clear();
  pendingButtonUps_.clear();

  for (const InputEvent& event : events) ApplyEvent(event, next);
  // Runs once, after the events, so several moves of one finger become a single entry with their
  // total motion.
  next.touches = touches_.EndFrame(deltaTime);
}

void InputFrameBuilder::ApplyEvent(const InputEvent& event, InputSnapshot& next) {
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, TouchEvent>) {
          switch (e.kind) {
            // A down without a position lands at the origin, while a move without one is ignored.
            case TouchEvent::Kind::Down: touches_.Down(e.pointer, e.position.value_or(Vector2(0))); break;
            case TouchEvent::Kind::Move:
              if (e.position) touches_.Move(e.pointer, *e.position);
              break;
            case TouchEvent::Kind::Up: touches_.Up(e.pointer, e.position); break;
            case TouchEvent::Kind::Cancel: touches_.Cancel(e.pointer, e.position); break;
          }
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          // Returns before the position is read, so an unknown button does not move the mouse
          // either.
          if (!ValidMouseButton(e.button)) return;
          if (e.position) next.mousePosition = *e.position;
          const auto b = static_cast<size_t>(e.button);
          if (e.down) {
            if (next.mouseButtonHeld[b]) return;
            next.mouseButtonDown[b] = true;
            next.mouseButtonHeld[b] = true;
          } else if (next.mouseButtonHeld[b]) {
            // Pressed and released in frame 5, the button stays held through frame 5 and gets its
            // up edge in frame 6.
            if (next.mouseButtonDown[b])
              pendingMouseUps_.push_back(e.button);
            else
              ReleaseMouse(next, e.button);
          }
        } else if constexpr (std::is_same_v<E, MouseMoveEvent>) {
          next.mousePosition = e.position;
        } else if constexpr (std::is_same_v<E, MouseScrollEvent>) {
          next.mouseScrollDelta += e.delta;
        } else if constexpr (std::is_same_v<E, KeyEvent>) {
          if (!ValidKey(e.key)) return;
          const size_t k = KeyIndex(e.key);
          if (e.down) {
            if (next.keysHeld[k]) return;  // auto-repeat is not a new press
            next.keysDown.set(k);
            next.keysHeld.set(k);
          } else if (next.keysHeld[k]) {
            if (next.keysDown[k])
              pendingKeyUps_.push_back(e.key);
            else
              ReleaseKey(next, e.key);
          }
        } else if constexpr (std::is_same_v<E, ButtonEvent>) {
          if (e.down) {
            if (next.buttonsHeld.count(e.name)) return;
            next.buttonsDown.insert(e.name);
            next.buttonsHeld.insert(e.name);
          } else if (next.buttonsHeld.count(e.name)) {
            if (next.buttonsDown.count(e.name))
              pendingButtonUps_.push_back(e.name);
            else
              ReleaseButton(next, e.name);
          }
        } else if constexpr (std::is_same_v<E, AxisEvent>) {
          // NaN and infinity become 0, so neither map receives one from an event.
          const float v = std::isfinite(e.value) ? e.value : 0.0f;
          next.axes[e.name] = v;
          next.axesRaw[e.name] = v;
        } else if constexpr (std::is_same_v<E, BackEvent>) {
          next.backPressed = true;
          // Goes through the key path, so the release waits for the next frame. If Escape was held
          // since an earlier frame, the press is ignored and the release takes effect at once.
          ApplyEvent(KeyEvent{KeyCode::Escape, true}, next);
          ApplyEvent(KeyEvent{KeyCode::Escape, false}, next);
        } else if constexpr (std::is_same_v<E, ScreenEvent>) {
          if (e.width > 0 && e.height > 0) {
            next.screenWidth = e.width;
            next.screenHeight = e.height;
          }
          // Updated even when the size is refused; a negative or non-finite value becomes 0, which
          // means unknown.
          next.screenDpi = std::isfinite(e.dpi) && e.dpi > 0 ? e.dpi : 0.0f;
        } else if constexpr (std::is_same_v<E, FocusEvent>) {
          next.hasFocus = e.focused;
          // Fingers lifted while we were away would never report an end.
          if (!e.focused) touches_.CancelAll();
        } else if constexpr (std::is_same_v<E, PauseEvent>) {
          next.paused = e.paused;
        } else if constexpr (std::is_same_v<E, QuitEvent>) {
          next.quitRequested = true;
        } else if constexpr (std::is_same_v<E, TextEvent>) {
          next.inputString += e.text;
        }
      },
      event);
}

}  // namespace engine
