/*
 * Puts raw SDL events in the queue, runs one input frame and checks what the engine then reports
 * for fingers, keys, mouse and quit. Push fills SDL's queue, Frame has the source turn its events
 * into input state, and the static Input calls read that state, so whatever is pushed before a
 * Frame belongs to that frame. The state is global, which is why the fixture resets it before each
 * test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_input_source.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/headless_drivers.h"

namespace engine {
namespace {

// Runs under SDL's off-screen video driver.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseHeadlessDrivers();
    WindowSettings s;
    s.hidden = true;
    window_ = std::make_unique<SdlWindow>(s);
    if (!window_->handle()) GTEST_SKIP() << "no SDL video here: " << window_->error();
    // The expected positions are worked out from this size, so changing it changes the numbers in
    // the tests below.
    SDL_SetWindowSize(window_->handle(), 540, 960);
    SDL_PumpEvents();
    // Drops whatever opening and resizing the window queued, so the first Frame starts with the
    // test's own events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    source_ = std::make_unique<SdlInputSource>(window_.get());
    InputState::Reset();
  }
  void Frame() { InputState::BeginFrame(*source_, frame_++, 1.0f / 60.0f); }
  // SDL copies the event into its queue, so a caller may change and reuse its own; 1 means it was
  // queued, 0 that a filter dropped it.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // Positions are fractions of the window from 0 to 1, with y running down from the top.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  std::unique_ptr<SdlWindow> window_;
  // Declared after the window whose pointer it is given, so it is destroyed first.
  std::unique_ptr<SdlInputSource> source_;
  int frame_ = 0;
};

TEST_F(SdlInputTest, FingersBecomeTouchesWithLowestFreeIdsAndFlippedY) {
  Push(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
  Push(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.75f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  EXPECT_EQ(a.fingerId, 0);
  EXPECT_EQ(b.fingerId, 1);
  EXPECT_EQ(a.phase, TouchPhase::Began);
  // 0.25 * 540 = 135.
  EXPECT_NEAR(a.position.x, 135.0f, 1.0f);
  EXPECT_NEAR(a.position.y, 720.0f, 1.0f);  // a quarter from the top is three quarters from the bottom
  EXPECT_NEAR(b.position.y, 240.0f, 1.0f);

  Push(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
  Frame();
  // A lifted finger is still listed in the frame it ends, so the count stays 2; the other finger
  // sent nothing and is stationary.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndCloseIsQuit) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  Frame();
  EXPECT_TRUE(Input::backPressed());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(InputState::Current().quitRequested);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  // The press counts for one frame only, even though no key release was pushed.
  EXPECT_FALSE(Input::backPressed());
  EXPECT_TRUE(InputState::Current().quitRequested);
}

TEST_F(SdlInputTest, MouseIsFlippedAndSynthesisedMouseIsIgnored) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 60;
  Push(down);
  SDL_Event fromTouch = down;
  // SDL marks the mouse events it makes out of touches with this id. Using the right button lets a
  // wrongly accepted one show up as button 1, apart from the real left press.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_RIGHT;
  Push(fromTouch);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  // 960 - 60 = 900, measured from the bottom.
  EXPECT_NEAR(Input::mousePosition().y, 900.0f, 1.0f);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, ArrowKeysDriveTheNamedAxes) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LEFT;
  Push(key);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  key.type = SDL_KEYUP;
  Push(key);
  Frame();
  // The raw axis drops straight back to 0 in the frame of the release, with no easing.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace engine
