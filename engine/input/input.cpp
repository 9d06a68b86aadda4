/*
 * Holds one process-wide input snapshot and answers the Input and Screen queries from it.
 * BeginFrame derives the next snapshot from the current one, lets the source fill it in and
 * installs it through SetCurrent, which also rebuilds the list of touches shown to game code.
 * Queries therefore give the same answers until the next snapshot is set, while resolution and
 * full-screen calls go straight to the platform.
 */
#include "engine/input/input.h"

#include "engine/platform/platform.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

struct State {
  InputSnapshot current;
  // Derived from `current`, `multiTouch` and `primaryFinger`; ChooseReportedTouches must run after
  // the snapshot or the touch mode changes.
  std::vector<Touch> reported;
  bool multiTouch = true;
  int primaryFinger = -1;  // the one touch reported while multi-touch is off
};

State& S() {
  static State state;
  return state;
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// With multi-touch off, follows the primary finger by id and, when there is none or it has
// vanished, adopts the first touch that begins in this snapshot. If finger 4 lifts while finger 5
// is moving, 4 is reported as ended, and 5 stays hidden because it is past its Began phase.
void ChooseReportedTouches() {
  State& s = S();
  const std::vector<Touch>& all = s.current.touches;
  if (s.multiTouch) {
    s.reported = all;
    return;
  }
  s.reported.clear();
  auto it = std::find_if(all.begin(), all.end(), [&](const Touch& t) { return t.fingerId == s.primaryFinger; });
  if (s.primaryFinger < 0 || it == all.end())
    it = std::find_if(all.begin(), all.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
  if (it == all.end()) {
    s.primaryFinger = -1;
    return;
  }
  s.reported.push_back(*it);
  // A finished touch is still reported this once, so game code sees its end; clearing the id lets
  // a later touch take over.
  s.primaryFinger = IsOver(it->phase) ? -1 : it->fingerId;
}

}  // namespace

void InputState::BeginFrame(InputSource& source, int frameIndex, float deltaTime) {
  // Works on a separate snapshot, so queries made while the source polls still see the previous
  // frame.
  InputSnapshot next = S().current.NextFrame();
  next.frame = frameIndex;
  source.Poll(frameIndex, deltaTime, next);
  SetCurrent(next);
}

void InputState::SetCurrent(const InputSnapshot& snapshot) {
  S().current = snapshot;
  ChooseReportedTouches();
}

const InputSnapshot& InputState::Current() { return S().current; }

void InputState::Reset() { S() = State{}; }

bool InputState::multiTouchEnabled() { return S().multiTouch; }

void InputState::SetMultiTouchEnabled(bool enabled) {
  State& s = S();
  // Setting the same value again must not forget the finger being followed.
  if (s.multiTouch == enabled) return;
  s.multiTouch = enabled;
  s.primaryFinger = -1;
  if (!enabled) {
    const auto& all = s.current.touches;
    // Picks a finger that is already down, which ChooseReportedTouches would not adopt by itself
    // unless it had just begun. If none is down, the id stays -1 and the next touch to begin is
    // taken.
    const auto first = std::find_if(all.begin(), all.end(), [](const Touch& t) { return !IsOver(t.phase); });
    if (first != all.end()) s.primaryFinger = first->fingerId;
  }
  // Applies the new mode to the current snapshot at once rather than from the next frame.
  ChooseReportedTouches();
}

const std::vector<Touch>& InputState::reportedTouches() { return S().reported; }

int Input::touchCount() { return static_cast<int>(S().reported.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().reported;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (touch count " +
               std::to_string(touches.size()) + ")");
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}

// A view into the shared list, not a copy: it must not be kept past the next snapshot, mode change
// or Reset.
std::span<const Touch> Input::touches() { return S().reported; }

bool Input::GetMouseButtonDown(int button) { return S().current.GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return S().current.GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return S().current.GetMouseButtonUp(button); }
Vector3 Input::mousePosition() { return Vector3(S().current.mousePosition, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().current.mouseScrollDelta; }

bool Input::GetKeyDown(KeyCode key) { return S().current.GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return S().current.GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return S().current.GetKeyUp(key); }
bool Input::GetButtonDown(std::string_view name) { return S().current.GetButtonDown(name); }
bool Input::GetButton(std::string_view name) { return S().current.GetButton(name); }
bool Input::GetButtonUp(std::string_view name) { return S().current.GetButtonUp(name); }
float Input::GetAxis(std::string_view name) { return S().current.GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return S().current.GetAxisRaw(name); }

bool Input::anyKeyDown() {
  const InputSnapshot& s = S().current;
  // Looks at keys and mouse buttons only; touches in the snapshot do not count by themselves.
  return s.keysDown.any() || std::find(s.mouseButtonDown.begin(), s.mouseButtonDown.end(), true) != s.mouseButtonDown.end();
}

bool Input::anyKey() {
  const InputSnapshot& s = S().current;
  return s.keysHeld.any() || std::find(s.mouseButtonHeld.begin(), s.mouseButtonHeld.end(), true) != s.mouseButtonHeld.end();
}

bool Input::backPressed() { return S().current.backPressed || S().current.GetKeyDown(KeyCode::Escape); }

const std::string& Input::inputString() { return S().current.inputString; }

void Screen::SetResolution(int width, int height, bool fullScreen) { Platform::Current().SetResolution(width, height, fullScreen); }
bool Screen::fullScreen() { return Platform::Current().fullScreen(); }
void Screen::SetFullScreen(bool on) { Platform::Current().SetFullScreen(on); }

// Size and dpi come from the snapshot, not the platform, so a SetResolution call does not alter
// them midway through a frame.
int Screen::width() { return S().current.screenWidth; }
int Screen::height() { return S().current.screenHeight; }
float Screen::dpi() { return S().current.screenDpi; }

}  // namespace engine
