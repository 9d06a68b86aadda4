#pragma once
// What game code reads of the frame's input: the Input and Screen facades
// over the current snapshot, which InputState holds.
//
// The frame loop calls, once at the start of every frame,
//   engine::InputState::BeginFrame(source, frameIndex, deltaTime);
// which asks `source` for frame `frameIndex`'s snapshot (built on the
// previous one) and makes it current. Tests may also set a snapshot directly
// with InputState::SetCurrent.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_snapshot.h"
#include "engine/input/input_source.h"

namespace engine {

class InputState {
 public:
  static void BeginFrame(InputSource& source, int frameIndex, float deltaTime = 0.0f);
  static void SetCurrent(const InputSnapshot& snapshot);
  static const InputSnapshot& Current();
  // Back to an empty snapshot with multi-touch on (between tests, at start-up).
  static void Reset();

  // With multi-touch off only one touch is reported: the first to begin
  // while none was reported, until it ends. Fingers already down when it
  // goes off stay unreported except the first of them.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  // The touches game code sees this frame (all of them, or the one above).
  static const std::vector<Touch>& reportedTouches();
};

class Input {
 public:
  static int touchCount();
  // Index into touches(); out of range is logged and gives a touch with fingerId -1.
  static Touch GetTouch(int index);
  static std::span<const Touch> touches();

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // pixels from the bottom-left corner, z 0
  static Vector2 mouseScrollDelta();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetButtonDown(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);     // 0 for an unknown axis
  static float GetAxisRaw(std::string_view name);  // 0 for an unknown axis

  // A key or mouse button went down this frame.
  static bool anyKeyDown();
  // A key or mouse button is held.
  static bool anyKey();

  static bool multiTouchEnabled() { return InputState::multiTouchEnabled(); }
  static void SetMultiTouchEnabled(bool enabled) { InputState::SetMultiTouchEnabled(enabled); }

  // The device's back key or Escape went down this frame.
  static bool backPressed();
  // Text typed this frame (UTF-8); empty on most frames.
  static const std::string& inputString();
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();  // 0 when unknown
  // Asks the platform; the new size shows from a later frame's snapshot on.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen();
  static void SetFullScreen(bool on);
};

}  // namespace engine
