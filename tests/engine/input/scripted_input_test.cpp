/*
 * Plays timed input events into the engine's input state and checks what game code then reads from
 * Input and Screen. The events come from a parsed text script or are queued by hand; beginning a
 * frame applies those that are due, and the static Input calls answer from the result. That state
 * is shared by the whole process, so the fixture resets it around its tests. Other tests cover
 * refused scripts, unreadable paths and key names, which need no frames.
 */
#include "engine/input/scripted_input_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "engine/input/input.h"
#include "engine/log/log.h"

namespace engine {
namespace {

class ScriptedInputTest : public testing::Test {
 protected:
  void SetUp() override { InputState::Reset(); }
  void TearDown() override { InputState::Reset(); }

  // On a bad script this reports the parse error and hands back an empty source, so the test fails
  // with a message and doesn't read a source that isn't there.
  ScriptedInputSource Parse(std::string_view text) {
    auto parsed = ScriptedInputSource::Parse(text);
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed ? std::move(*parsed.source) : ScriptedInputSource{};
  }
  // Frames are passed by number, so a test can skip some; the time step is fixed at 1/60 s.
  void Frame(ScriptedInputSource& source, int frame) { InputState::BeginFrame(source, frame, 1.0f / 60.0f); }
};

TEST_F(ScriptedInputTest, EveryEventKindReachesTheFacades) {
  auto source = Parse(R"(# a little of everything
0 screen 1125 2436 458
0 touch down 5 100 200   # first finger
0 key down Space
0 button down Jump
0 axis Horizontal -0.5
0 mouse down 1 30 40

1 touch move 5 110 190
1 key up space
1 button up Jump
1 mouse move 35 45
1 mouse scroll 0 -2
2 mouse up 1
2 touch up 5
2 back
3 pause on
3 focus off
3 quit
)");
  Frame(source, 0);
  EXPECT_EQ(Screen::width(), 1125);
  EXPECT_EQ(Screen::height(), 2436);
  EXPECT_FLOAT_EQ(Screen::dpi(), 458);
  ASSERT_EQ(Input::touchCount(), 1);
  // Pointer 5 in the script is finger 0 here: finger ids are given out by the tracker and aren't
  // the script's numbers.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("jump"));  // names are exact
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
  // An axis that no event has set reads as 0.
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));

  Frame(source, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (100, 200) to (110, 190) is (10, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  // Pressed as "Space" and released as "space": key names ignore case, though button names don't.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);  // axes hold their value
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(35, 45, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));

  Frame(source, 2);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::backPressed());
  // A back event also shows as a press of Escape, released by itself on the next frame.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Scroll belongs to the frame of its event and falls back to zero, where an axis keeps its
  // value.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));

  Frame(source, 3);
  EXPECT_FALSE(Input::backPressed());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(InputState::Current().paused);
  EXPECT_FALSE(InputState::Current().hasFocus);
  EXPECT_TRUE(InputState::Current().quitRequested);
  EXPECT_EQ(InputState::Current().frame, 3);
}

// The release is held over to the next frame. If both took effect in frame 0, code that polls once
// a frame would not find the key held.
TEST_F(ScriptedInputTest, APressAndReleaseInOneFrameShowsAcrossTwo) {
  auto source = Parse("0 key down A\n0 key up A\n0 mouse down 0\n0 mouse up 0\n0 button down Fire1\n0 button up Fire1\n");
  Frame(source, 0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Frame(source, 1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  Frame(source, 2);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(ScriptedInputTest, QueuedEventsAndSkippedFramesAreNotLost) {
  ScriptedInputSource source;
  source.Queue(2, KeyEvent{KeyCode::Return, true});
  source.Queue(2, TouchEvent{TouchEvent::Kind::Down, 1, Vector2(3, 4)});
  // Gives the frame of the last event still waiting, and -1 once none is left, as the end of this
  // test shows.
  EXPECT_EQ(source.lastFrame(), 2);
  Frame(source, 1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  // Events due in frame 2 arrive in frame 5, so the press still counts as new there.
  Frame(source, 5);  // the loop skipped frames 2 to 4
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(source.lastFrame(), -1);
}

TEST_F(ScriptedInputTest, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* badLine;
    const char* error;
  };
  // The cases lean on the script built below: pointer 1 is already down and the frame has reached
  // 1, which the "already down" and "comes after" cases need.
  const Case cases[] = {
      {"3 touch down 2 10", "expected \"<frame> touch down <pointer> <x> <y>\""},
      {"x touch down 2 10 10", "the frame is not a whole number"},
      {"-1 quit", "the frame must be 0 or more"},
      {"0 quit", "frame 0 comes after frame 1"},
      {"3 key down Foo", "unknown key \"Foo\""},
      {"3 key down None", "unknown key \"None\""},
      {"3 key press A", "unknown key action \"press\""},
      {"3 touch up 9", "pointer 9 is not down"},
      {"3 touch move 9 1 1", "pointer 9 is not down"},
      {"3 touch down 1 5 5", "pointer 1 is already down"},
      {"3 touch down 2 5 abc", "y is not a number: \"abc\""},
      {"3 touch down 2 5 nan", "y is not a number"},
      {"3 mouse down 3", "mouse button 3 is not 0, 1 or 2"},
      {"3 mouse down 0 5", "expected \"<frame> mouse down <button> [<x> <y>]\""},
      {"3 screen 0 100", "the screen size must be positive"},
      {"3 screen 10 10 -1", "the dpi must not be negative"},
      {"3 axis Horizontal fast", "the axis value is not a number"},
      {"3 focus maybe", "expected on or off"},
      {"3 jump", "unknown event \"jump\""},
      {"3", "an event is missing"},
      {"3 back now", "expected \"<frame> back\""},
      {"3 text", "text needs the characters typed"},
  };
  for (const Case& c : cases) {
    const std::string script = std::string("# header\n1 touch down 1 0 0\n\n1 key down A  # held\n") + c.badLine +
                               "\n4 touch up 1\n";
    // Made anew for each case, so an error logged for an earlier one can't satisfy the check.
    ScopedLogCapture log;
    const auto parsed = ScriptedInputSource::Parse(script);
    EXPECT_FALSE(parsed) << c.badLine;
    EXPECT_EQ(parsed.errorLine, 5) << c.badLine;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.badLine << " -> " << parsed.error;
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(parsed.error.rfind("line 5: ", 0), 0u) << parsed.error;
    EXPECT_TRUE(log.ContainsError("line 5")) << c.badLine;
  }
  // A script without events is valid.
  EXPECT_TRUE(ScriptedInputSource::Parse("# only a comment\n\n   \n"));
  // Windows line ends, decimals and exponents are all accepted.
  EXPECT_TRUE(ScriptedInputSource::Parse("0 touch down 1 0 0\r\n1 touch up 1 2.5 -3e2\r\n"));
}

TEST_F(ScriptedInputTest, OnlyARegularFileLoadsAsAScript) {
  ScopedLogCapture log;
  // A directory, a missing file and a path below something that isn't a directory all give the
  // same error.
  for (const char* path : {"/tmp", "/nonexistent/script.txt", "/dev/null/x"}) {
    const auto result = ScriptedInputSource::Load(path);
    EXPECT_FALSE(result) << path;
    EXPECT_NE(result.error.find("not a readable file"), std::string::npos) << path << ": " << result.error;
  }
}

TEST_F(ScriptedInputTest, WithMultiTouchOffOnlyOneTouchIsReported) {
  auto source = Parse(R"(
0 touch down 1 10 10
1 touch down 2 20 20
2 touch up 1
3 touch move 2 25 25
4 touch down 3 30 30
)");
  // The setting filters what Input reports, not what is tracked, so the snapshot keeps both
  // fingers.
  Input::SetMultiTouchEnabled(false);
  Frame(source, 0);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Frame(source, 1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(InputState::Current().touches.size(), 2u);  // the snapshot still has both
  Frame(source, 2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The second finger never began while reported, so it does not appear half-way through.
  Frame(source, 3);
  EXPECT_EQ(Input::touchCount(), 0);
  // Pointer 2 is still down but unreported, so the new finger is free to be the one reported, from
  // its first frame.
  Frame(source, 4);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 30));

  // Takes effect without a new frame: pointers 2 and 3 both show at once.
  Input::SetMultiTouchEnabled(true);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches().size(), 2u);
}

TEST_F(ScriptedInputTest, TouchOutOfRangeIsLogged) {
  ScopedLogCapture log;
  // A bad index gives a touch with finger id -1 and logs an error.
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_TRUE(log.ContainsError("out of range"));
}

TEST_F(ScriptedInputTest, TypedTextShowsInTheFrameItWasTypedIn) {
  // Text typed twice in a frame is joined in order. Spaces inside it are kept, while a trailing
  // comment and the space before it are dropped; the two-byte UTF-8 character passes through
  // whole.
  auto source = Parse("1 text hello  world\n1 text !\n3 text h\xc3\xa9 # a comment\n");
  const char* expected[] = {"", "hello  world!", "", "h\xc3\xa9"};
  for (int frame = 0; frame < 4; ++frame) {
    Frame(source, frame);
    EXPECT_EQ(Input::inputString(), expected[frame]) << "frame " << frame;
  }
}

TEST_F(ScriptedInputTest, FirstScreenIsTheEarliestScreenLine) {
  struct Case {
    const char* script;
    std::optional<std::pair<int, int>> size;
  };
  // In the third case the size is found although it comes at frame 7, after other events; in the
  // last, 768 by 1024 wins over the later line. No frame has to be begun to ask.
  const Case cases[] = {
      {"", std::nullopt},
      {"0 touch down 1 10 10\n3 touch up 1\n", std::nullopt},
      {"4 touch down 1 10 10\n7 screen 1080 2400\n", std::pair{1080, 2400}},
      {"0 key down Space\n0 screen 768 1024\n9 screen 1080 2400\n", std::pair{768, 1024}},
  };
  for (const Case& c : cases) {
    const ScriptedInputSource source = Parse(c.script);
    const std::optional<ScreenEvent> screen = source.firstScreen();
    // Stops the test on a mismatch, so the expected size read below is known to be there.
    ASSERT_EQ(screen.has_value(), c.size.has_value()) << c.script;
    if (screen) {
      EXPECT_EQ(std::pair(screen->width, screen->height), *c.size) << c.script;
    }
  }
}

TEST(KeyCodeTest, NamesRoundTrip) {
  // Value 0 is left out. Two keys sharing a name would fail here, since the name could lead back
  // to just one of them.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
  // Lookup ignores case and takes short forms: a bare digit for the Alpha keys, Enter for Return.
  // An unknown name gives no key.
  EXPECT_EQ(KeyCodeFromName("uparrow"), KeyCode::UpArrow);
  EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyCodeFromName("Enter"), KeyCode::Return);
  EXPECT_EQ(KeyCodeFromName("F13"), std::nullopt);
}

}  // namespace
}  // namespace engine
