#pragma once
// Whether a modal pop-up is open, and the board's view of input that hears
// nothing while one is.
//
// A pop-up is modal while its cover carries an enabled ModalCover on an
// active object (shell::ui::Popup adds one). Its dim cover takes every click
// on the interface behind it; what a game reads straight from engine input
// (keys, swipes, touches on the board) is held back by reading it through
// BoardInput instead of engine::Input:
//
//   if (core::BoardInput::GetKey(engine::KeyCode::UpArrow)) MoveUp();  // silent under a pop-up
//   if (core::ModalInput::IsOpen()) return;                            // or skip a whole step
//
// SwipeRecognizer and PrimaryPointer (core/layout) read through BoardInput,
// so swipes made with them need nothing more; a swipe in progress when a
// pop-up opens is dropped, not ended. Closing the pop-up (deactivating or
// destroying its cover) gives the input back at once. A full-screen ad holds
// back all input, the pop-ups' included, one level lower (app's AdInputGate).

#include <span>
#include <string_view>

#include "engine/input/input_snapshot.h"
#include "engine/input/key_code.h"
#include "engine/object/component.h"

namespace core {

class ModalInput {
 public:
  // True while any ModalCover is enabled on an active object.
  static bool IsOpen();
};

// Marks its object as a modal pop-up's cover while it is active and enabled.
class ModalCover final : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// Marks an interface control over every game whose presses are its own (the
// shell's promotion slots): a press the interface finds on it, or on a child
// of it, is not the board's, so a tap on the square does not also jump.
class OffBoardControl final : public engine::Component {};

// engine::Input's reads for game boards: as engine::Input while no modal is
// open; nothing pressed, held, touched or moved while one is. The mouse
// button reads also miss a pointer that lies on an OffBoardControl.
class BoardInput {
 public:
  static bool GetKeyDown(engine::KeyCode key);
  static bool GetKey(engine::KeyCode key);
  static bool GetKeyUp(engine::KeyCode key);
  static bool anyKeyDown();
  static bool GetButtonDown(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static engine::Vector3 mousePosition();  // reported even under a pop-up: it presses nothing
  static int touchCount();
  static engine::Touch GetTouch(int index);
  static std::span<const engine::Touch> touches();
};

}  // namespace core
