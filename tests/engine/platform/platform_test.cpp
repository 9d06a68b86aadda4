/*
 * Checks that requests for size, full screen, minimising and text input reach a platform object,
 * first one that records them and then one driving a real SDL window. Screen calls go to whichever
 * platform is installed at the time, a setting shared by the whole process. The second test also
 * hands a typed-text event straight to the input source, without going through SDL's queue.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_input_source.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/headless_drivers.h"

namespace engine {
namespace {

TEST(PlatformTest, ScreenRequestsGoToTheInstalledPlatformOrTheHeadlessOne) {
  HeadlessPlatform mine;
  Platform::SetCurrent(&mine);
  Screen::SetResolution(810, 1755, false);
  Screen::SetFullScreen(true);
  Platform::Current().Minimise();
  using R = HeadlessPlatform::Request;
  // Compared in call order; a request that carries no size records 0 by 0.
  const std::vector<R> expected = {{R::Kind::Resolution, 810, 1755, false}, {R::Kind::FullScreen, 0, 0, true},
                                   {R::Kind::Minimise, 0, 0, true}};
  EXPECT_EQ(mine.requests(), expected);
  EXPECT_EQ(mine.width(), 810);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_TRUE(mine.minimised());
  // The installed platform is a local of this test, so leaving it in place would give later Screen
  // calls a dangling pointer.
  Platform::SetCurrent(nullptr);
  EXPECT_NE(&Platform::Current(), &mine);
  // A size of nothing keeps the one there is.
  HeadlessPlatform other;
  other.SetResolution(0, -5, true);
  EXPECT_EQ(other.width(), 1080);
  EXPECT_EQ(other.height(), 1920);
}

// Runs under SDL's off-screen video driver.
TEST(SdlPlatformTest, TheWindowTakesRequestsAndTypedTextBecomesAnInputEvent) {
  testing::UseHeadlessDrivers();
  WindowSettings s;
  s.hidden = true;
  SdlWindow window(s);
  if (!window.handle()) GTEST_SKIP() << "no SDL video here: " << window.error();
  SdlPlatform platform(window);
  platform.SetResolution(400, 700, false);
  // Lets SDL work through the events of the resize before the size is read back.
  SDL_PumpEvents();
  EXPECT_EQ(platform.width(), 400);
  EXPECT_EQ(platform.height(), 700);
  EXPECT_FALSE(platform.fullScreen());
  platform.SetTextInputActive(true);
  EXPECT_TRUE(platform.textInputActive());
  platform.SetTextInputActive(false);
  EXPECT_FALSE(platform.textInputActive());

  SdlInputSource source(&window);
  std::vector<InputEvent> events;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The bytes c3 a9 are one accented letter in UTF-8, so two characters take three bytes and must
  // arrive unchanged.
  SDL_strlcpy(typed.text.text, "h\xc3\xa9", sizeof(typed.text.text));
  source.Translate(typed, events);
  // Stops the test here on an empty list, before events[0] is read.
  ASSERT_EQ(events.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<TextEvent>(events[0]));
  EXPECT_EQ(std::get<TextEvent>(events[0]).text, "h\xc3\xa9");
}

}  // namespace
}  // namespace engine
