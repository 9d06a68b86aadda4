/*
 * Turns SDL's event queue into the engine's input events, once per Poll. Translate emits most
 * events directly, but only records held direction keys and adds up mouse motion; UpdateAxes turns
 * that state into axis events, so it must run after the queue is drained. The whole batch then
 * goes to the builder, which fills the next snapshot. Positions change from SDL's top-left origin
 * to y up.
 */
#include "engine/platform/sdl/sdl_input_source.h"

#include <SDL2/SDL.h>

#include "engine/platform/sdl/sdl_window.h"

namespace engine {

static KeyCode ToKeyCode(SDL_Keycode k) {
  // Each range is mapped by offset, so SDLK_c becomes A + 2. This relies on the KeyCode letters,
  // digits and function keys each being consecutive.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    // A device's back key arrives as SDLK_AC_BACK; as Escape it also gives "Cancel" and a
    // BackEvent in Translate.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    // Translate drops keys that map to None.
    default: return KeyCode::None;
  }
}

// The named buttons the games read, on the keys a desktop player expects.
static const char* ButtonFor(KeyCode k) {
  switch (k) {
    case KeyCode::Space: return "Jump";
    case KeyCode::LeftControl: return "Fire1";
    case KeyCode::LeftAlt: return "Fire2";
    case KeyCode::LeftShift: return "Fire3";
    case KeyCode::Return: return "Submit";
    case KeyCode::Escape: return "Cancel";
    // Keys without a named button still send their KeyEvent.
    default: return nullptr;
  }
}

// SDL reports the mouse in window units, which on a high-density screen are not pixels. With an
// 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A
// window size of zero leaves the scale at 1, which avoids dividing by zero.
Vector2 SdlInputSource::ToPixels(int x, int y) const {
  int ww = 0, wh = 0;
  if (window_ && window_->handle()) SDL_GetWindowSize(window_->handle(), &ww, &wh);
  const int dw = window_ ? window_->width() : ww, dh = window_ ? window_->height() : wh;
  const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  return {x * sx, static_cast<float>(dh) - y * sy};
}

void SdlInputSource::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(QuitEvent{});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back(QuitEvent{});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Losing focus also pauses, and gaining it resumes; the two events go out together in
          // both cases.
          out.push_back(FocusEvent{false});
          out.push_back(PauseEvent{true});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back(FocusEvent{true});
          out.push_back(PauseEvent{false});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Read from the window, not from the event, so the size agrees with the one Poll sends
          // first and ToPixels uses.
          if (window_) out.push_back(ScreenEvent{window_->width(), window_->height(), window_->dpi()});
          break;
        default:
          break;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are 0..1 of the window from its top-left corner.
      const float w = window_ ? static_cast<float>(window_->width()) : 1.0f;
      const float h = window_ ? static_cast<float>(window_->height()) : 1.0f;
      TouchEvent t;
      t.kind = e.type == SDL_FINGERDOWN ? TouchEvent::Kind::Down
               : e.type == SDL_FINGERUP ? TouchEvent::Kind::Up
                                        : TouchEvent::Kind::Move;
      t.pointer = static_cast<int64_t>(e.tfinger.fingerId);
      // SDL measures y downwards, so a touch at 0.25 in a window 1000 high lands at 750.
      t.position = Vector2(e.tfinger.x * w, (1.0f - e.tfinger.y) * h);
      out.push_back(t);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches; the finger cases handle those already, so they
      // would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Buttons are renumbered left 0, right 1, middle 2, unlike SDL's order; others stay at -1
      // and are dropped.
      int button = -1;
      if (e.button.button == SDL_BUTTON_LEFT) button = 0;
      if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
      if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
      if (button < 0) break;
      out.push_back(MouseButtonEvent{button, e.type == SDL_MOUSEBUTTONDOWN, ToPixels(e.button.x, e.button.y)});
      // The left button doubles as "Fire1", the same name left Control sends.
      if (button == 0) out.push_back(ButtonEvent{"Fire1", e.type == SDL_MOUSEBUTTONDOWN});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(MouseMoveEvent{ToPixels(e.motion.x, e.motion.y)});
      // Several motions can arrive in one frame, so they are summed until UpdateAxes sends and
      // clears them. The y part is subtracted because SDL's grows downwards.
      mouseDx_ += static_cast<float>(e.motion.xrel);
      mouseDy_ -= static_cast<float>(e.motion.yrel);
      mouseMoved_ = true;
      break;
    case SDL_TEXTINPUT:
      out.push_back(TextEvent{e.text.text});
      break;
    case SDL_MOUSEWHEEL:
      out.push_back(MouseScrollEvent{Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is ignored, so a held key gives one press and one release.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      const KeyCode key = ToKeyCode(e.key.keysym.sym);
      if (key == KeyCode::None) break;
      out.push_back(KeyEvent{key, down});
      if (const char* b = ButtonFor(key)) out.push_back(ButtonEvent{b, down});
      // Sent on the press only, so one tap goes back once.
      if (key == KeyCode::Escape && down) out.push_back(BackEvent{});
      // These flags outlast the frame: a held key sends no further events, yet its axis must keep
      // its value.
      if (key == KeyCode::LeftArrow || key == KeyCode::A) left_ = down;
      if (key == KeyCode::RightArrow || key == KeyCode::D) right_ = down;
      if (key == KeyCode::UpArrow || key == KeyCode::W) up_ = down;
      if (key == KeyCode::DownArrow || key == KeyCode::S) down_ = down;
      break;
    }
    default:
      break;
  }
}

void SdlInputSource::UpdateAxes(std::vector<InputEvent>& out) {
  // Opposite directions held together cancel out: 1 - 1 = 0.
  const float h = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  const float v = (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f);
  // Sent only on a change; the assignment inside the event stores the new value for the next
  // comparison.
  if (h != horizontal_) out.push_back(AxisEvent{"Horizontal", horizontal_ = h});
  if (v != vertical_) out.push_back(AxisEvent{"Vertical", vertical_ = v});
  // Mouse axes are this frame's motion, scaled as a desktop mouse feels.
  if (mouseMoved_ || mouseDx_ != 0 || mouseDy_ != 0) {
    out.push_back(AxisEvent{"Mouse X", mouseDx_ * 0.1f});
    out.push_back(AxisEvent{"Mouse Y", mouseDy_ * 0.1f});
    // Tested before the sums are cleared, so the flag stays set for one more frame. A motion of 30
    // sends 3.0; the next still frame sends 0 to bring the axis back to rest, and after that
    // nothing is sent.
    mouseMoved_ = mouseDx_ != 0 || mouseDy_ != 0;
    mouseDx_ = mouseDy_ = 0;
  }
}

void SdlInputSource::Poll(int /*frame*/, float deltaTime, InputSnapshot& next) {
  std::vector<InputEvent> events;
  // The first Poll reports the size ahead of the queued events, without waiting for a resize.
  if (!sentScreen_ && window_) {
    events.push_back(ScreenEvent{window_->width(), window_->height(), window_->dpi()});
    sentScreen_ = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, events);
  UpdateAxes(events);
  // Applied in one go, with the events in the order they were gathered and the axes last.
  builder_.Apply(events, deltaTime, next);
}

}  // namespace engine
