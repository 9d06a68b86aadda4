/*
 * Keeps the board from hearing input meant for the interface. Enabled ModalCovers register
 * themselves in one shared list, and ModalInput::IsOpen asks whether one of them is still active.
 * BoardInput wraps the engine's Input: an open cover silences keys, buttons, axes and touches,
 * while mouse buttons are also silenced by an OffBoardControl under the pointer. The mouse
 * position always passes through.
 */
#include "core/input/modal_input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/ui_system.h"

namespace core {

namespace {

// Handles, so a cover destroyed with its scene stops counting even if nothing told us.
std::vector<engine::Ref<ModalCover>>& Covers() {
  // Built on the first call, so the list exists whenever a cover first asks for it.
  static std::vector<engine::Ref<ModalCover>> covers;
  return covers;
}

// Whether the interface's topmost control at the pointer is, or lies inside, an OffBoardControl.
bool PointerOnOffBoardControl() {
  const engine::UiSystem* ui = engine::UiSystem::Current();
  if (!ui) return false;
  const engine::Vector3 p = engine::Input::mousePosition();
  const engine::UiRaycastHit hit = ui->Raycast(engine::Vector2(p.x, p.y));
  // Climbs from the hit object to the root, so a hit on a label inside a control counts as the
  // control. A disabled control does not stop the climb; an enabled one above it still counts.
  for (const engine::Transform* t = hit.gameObject ? &hit.gameObject->transform() : nullptr; t; t = t->parent())
    if (const auto* control = t->gameObject().GetComponent<OffBoardControl>(); control && control->enabled()) return true;
  return false;
}

// The cover test comes first and spares the raycast while a pop-up is open.
bool BoardHearsMouse() { return !ModalInput::IsOpen() && !PointerOnOffBoardControl(); }

}  // namespace

bool ModalInput::IsOpen() {
  auto& covers = Covers();
  // Dead handles must go before the test below, which dereferences each one that is left.
  std::erase_if(covers, [](const engine::Ref<ModalCover>& c) { return !c; });
  return std::any_of(covers.begin(), covers.end(),
                     [](const engine::Ref<ModalCover>& c) { return c->isActiveAndEnabled(); });
}

void ModalCover::OnEnable() {
  auto& covers = Covers();
  // Registers a cover once, even if it is already in the list.
  if (std::none_of(covers.begin(), covers.end(), [this](const engine::Ref<ModalCover>& c) { return c.get() == this; }))
    covers.emplace_back(this);
}

void ModalCover::OnDisable() {
  // Drops this cover's handle and, in the same sweep, those whose cover no longer exists.
  std::erase_if(Covers(), [this](const engine::Ref<ModalCover>& c) { return !c || c.get() == this; });
}

using engine::Input;

bool BoardInput::GetKeyDown(engine::KeyCode key) { return !ModalInput::IsOpen() && Input::GetKeyDown(key); }
bool BoardInput::GetKey(engine::KeyCode key) { return !ModalInput::IsOpen() && Input::GetKey(key); }
bool BoardInput::GetKeyUp(engine::KeyCode key) { return !ModalInput::IsOpen() && Input::GetKeyUp(key); }
bool BoardInput::anyKeyDown() { return !ModalInput::IsOpen() && Input::anyKeyDown(); }
bool BoardInput::GetButtonDown(std::string_view name) { return !ModalInput::IsOpen() && Input::GetButtonDown(name); }
bool BoardInput::GetButton(std::string_view name) { return !ModalInput::IsOpen() && Input::GetButton(name); }
bool BoardInput::GetButtonUp(std::string_view name) { return !ModalInput::IsOpen() && Input::GetButtonUp(name); }
// Reports 0, the axis at rest, while a pop-up is open.
float BoardInput::GetAxis(std::string_view name) { return ModalInput::IsOpen() ? 0.0f : Input::GetAxis(name); }
float BoardInput::GetAxisRaw(std::string_view name) { return ModalInput::IsOpen() ? 0.0f : Input::GetAxisRaw(name); }
// The button is tested first so that the interface raycast runs only when there is a click to
// judge.
bool BoardInput::GetMouseButtonDown(int button) { return Input::GetMouseButtonDown(button) && BoardHearsMouse(); }
bool BoardInput::GetMouseButton(int button) { return Input::GetMouseButton(button) && BoardHearsMouse(); }
// The test applies at the moment of release: a press begun on the board and let go over a control
// or under a pop-up gives no release here, so callers tracking a drag must not wait for one.
bool BoardInput::GetMouseButtonUp(int button) { return Input::GetMouseButtonUp(button) && BoardHearsMouse(); }
engine::Vector3 BoardInput::mousePosition() { return Input::mousePosition(); }
int BoardInput::touchCount() { return ModalInput::IsOpen() ? 0 : Input::touchCount(); }
engine::Touch BoardInput::GetTouch(int index) {
  if (!ModalInput::IsOpen()) return Input::GetTouch(index);
  // touchCount is 0 while a pop-up is open, so a caller that keeps to it does not get here; others
  // get a default touch and a log entry.
  engine::Log::Error("BoardInput::GetTouch: index " + std::to_string(index) + " while a pop-up holds the touches");
  return engine::Touch{};
}
std::span<const engine::Touch> BoardInput::touches() {
  return ModalInput::IsOpen() ? std::span<const engine::Touch>() : Input::touches();
}

}  // namespace core
