/*
 * Turns a text script into events queued by frame, then plays them into snapshots. Parse splits
 * the text into lines and tokens, ParseEvent checks a line and builds its event, and Queue files
 * it under its frame. The helpers report a bad line by throwing, and Parse turns that into a
 * logged result. Poll takes out the events that are due and hands them to the frame builder, whose
 * touches and pending releases carry over from call to call, so frames are meant to be polled in
 * rising order.
 */
#include "engine/input/scripted_input_source.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/log/log.h"

namespace engine {
namespace {

// Thrown by the parsing helpers and caught in Parse, which puts the line number in front of the
// message.
struct LineError {
  std::string message;
};

// The tokens are views into the line, so the script text must outlive them. A carriage return
// counts as a blank, so Windows line endings do not end up in the last token.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave an empty run at the end, which is not a token.
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

int64_t ParseInt(std::string_view token, std::string_view what) {
  int64_t value = 0;
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x"
  // instead of reading 12. A number too large for 64 bits comes back as an error.
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) throw LineError{std::string(what) + " is not a whole number: " + Quote(token)};
  return value;
}

float ParseFloat(std::string_view token, std::string_view what) {
  float value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars also reads "inf" and "nan"; they are refused here so that positions and axis values
  // stay finite.
  if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
    throw LineError{std::string(what) + " is not a number: " + Quote(token)};
  return value;
}

bool ParseOnOff(std::string_view token) {
  if (token == "on") return true;
  if (token == "off") return false;
  throw LineError{"expected on or off, not " + Quote(token)};
}

// The counts include the frame and the event name, so a plain "5 back" has 2.
void ExpectCount(const std::vector<std::string_view>& t, size_t min, size_t max, std::string_view form) {
  if (t.size() < min || t.size() > max) throw LineError{"expected \"<frame> " + std::string(form) + "\""};
}

// Pointers and buttons down while reading, so a script that lifts a finger it
// never put down is refused where it says so.
struct ScriptState {
  std::set<int64_t> pointersDown;
};

// Token 0 is the frame and token 1 the event name; Parse makes sure both exist. Each branch checks
// the count before it reads its arguments.
InputEvent ParseEvent(const std::vector<std::string_view>& t, ScriptState& state) {
  const std::string_view kind = t[1];
  const std::string_view action = t.size() > 2 ? t[2] : std::string_view{};
  if (kind == "touch") {
    if (action == "down" || action == "move") {
      ExpectCount(t, 6, 6, std::string("touch ") + std::string(action) + " <pointer> <x> <y>");
    } else if (action == "up") {
      // The position is given whole or not at all, so 5 tokens are refused too.
      if (t.size() != 4 && t.size() != 6) throw LineError{"expected \"<frame> touch up <pointer> [<x> <y>]\""};
    } else if (action == "cancel") {
      ExpectCount(t, 4, 4, "touch cancel <pointer>");
    } else {
      throw LineError{"unknown touch action " + Quote(action) + " (down, move, up, cancel)"};
    }
    TouchEvent e;
    e.pointer = ParseInt(t[3], "the pointer");
    if (t.size() == 6) e.position = Vector2(ParseFloat(t[4], "x"), ParseFloat(t[5], "y"));
    // Only touch lines change this set. A focus loss leaves it alone, so a finger put down before
    // one must still be lifted in the script before it can go down again.
    const bool isDown = state.pointersDown.count(e.pointer) > 0;
    if (action == "down") {
      if (isDown) throw LineError{"pointer " + std::to_string(e.pointer) + " is already down"};
      e.kind = TouchEvent::Kind::Down;
      state.pointersDown.insert(e.pointer);
    } else {
      if (!isDown) throw LineError{"pointer " + std::to_string(e.pointer) + " is not down"};
      e.kind = action == "move" ? TouchEvent::Kind::Move : action == "up" ? TouchEvent::Kind::Up : TouchEvent::Kind::Cancel;
      if (e.kind != TouchEvent::Kind::Move) state.pointersDown.erase(e.pointer);
    }
    return e;
  }
  if (kind == "mouse") {
    if (action == "down" || action == "up") {
      if (t.size() != 4 && t.size() != 6)
        throw LineError{"expected \"<frame> mouse " + std::string(action) + " <button> [<x> <y>]\""};
      MouseButtonEvent e;
      const int64_t button = ParseInt(t[3], "the button");
      // Checked while still 64-bit, so a huge number cannot wrap into a valid button when
      // narrowed.
      if (button < 0 || button >= kMouseButtonCount) throw LineError{"mouse button " + std::string(t[3]) + " is not 0, 1 or 2"};
      e.button = static_cast<int>(button);
      e.down = action == "down";
      if (t.size() == 6) e.position = Vector2(ParseFloat(t[4], "x"), ParseFloat(t[5], "y"));
      return e;
    }
    if (action == "move") {
      ExpectCount(t, 5, 5, "mouse move <x> <y>");
      return MouseMoveEvent{Vector2(ParseFloat(t[3], "x"), ParseFloat(t[4], "y"))};
    }
    if (action == "scroll") {
      ExpectCount(t, 5, 5, "mouse scroll <dx> <dy>");
      return MouseScrollEvent{Vector2(ParseFloat(t[3], "dx"), ParseFloat(t[4], "dy"))};
    }
    throw LineError{"unknown mouse action " + Quote(action) + " (down, up, move, scroll)"};
  }
  if (kind == "key") {
    if (action != "down" && action != "up") throw LineError{"unknown key action " + Quote(action) + " (down, up)"};
    ExpectCount(t, 4, 4, "key " + std::string(action) + " <KeyName>");
    const std::optional<KeyCode> key = KeyCodeFromName(t[3]);
    // KeyCodeFromName knows the name "None", but it is not a key to press, so it is refused as
    // well.
    if (!key || *key == KeyCode::None) throw LineError{"unknown key " + Quote(t[3])};
    return KeyEvent{*key, action == "down"};
  }
  if (kind == "button") {
    if (action != "down" && action != "up") throw LineError{"unknown button action " + Quote(action) + " (down, up)"};
    ExpectCount(t, 4, 4, "button " + std::string(action) + " <Name>");
    return ButtonEvent{std::string(t[3]), action == "down"};
  }
  if (kind == "axis") {
    ExpectCount(t, 4, 4, "axis <Name> <value>");
    return AxisEvent{std::string(t[2]), ParseFloat(t[3], "the axis value")};
  }
  if (kind == "back") {
    ExpectCount(t, 2, 2, "back");
    return BackEvent{};
  }
  if (kind == "screen") {
    ExpectCount(t, 4, 5, "screen <width> <height> [<dpi>]");
    const int64_t w = ParseInt(t[2], "the width"), h = ParseInt(t[3], "the height");
    // Bounding the 64-bit values here keeps the casts to int below from overflowing.
    if (w <= 0 || h <= 0 || w > 100000 || h > 100000) throw LineError{"the screen size must be positive"};
    const float dpi = t.size() == 5 ? ParseFloat(t[4], "the dpi") : 0.0f;
    if (dpi < 0) throw LineError{"the dpi must not be negative"};
    return ScreenEvent{static_cast<int>(w), static_cast<int>(h), dpi};
  }
  if (kind == "focus") {
    ExpectCount(t, 3, 3, "focus on|off");
    return FocusEvent{ParseOnOff(t[2])};
  }
  if (kind == "pause") {
    ExpectCount(t, 3, 3, "pause on|off");
    return PauseEvent{ParseOnOff(t[2])};
  }
  if (kind == "text") {
    if (t.size() < 3) throw LineError{"text needs the characters typed"};
    // The text runs from the first word to the end of the last, which works because both are views
    // into the same line. In "5 text a  b " that gives "a  b": the inner blanks stay and the
    // trailing one goes.
    const std::string_view last = t.back();
    return TextEvent{std::string(t[2].data(), static_cast<size_t>(last.data() + last.size() - t[2].data()))};
  }
  if (kind == "quit") {
    ExpectCount(t, 2, 2, "quit");
    return QuitEvent{};
  }
  throw LineError{"unknown event " + Quote(kind)};
}

}  // namespace

ScriptedInputSource::ParseResult ScriptedInputSource::Parse(std::string_view text) {
  ParseResult result;
  ScriptedInputSource source;
  ScriptState state;
  int lastFrame = 0;
  int lineNumber = 0;
  size_t pos = 0;
  // The text after the last newline gets its turn too. For "a\nb", of size 3, pos goes 0, 2, 4 and
  // the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Cut before the line is split, so a hash also ends typed text.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty()) continue;
    try {
      const int64_t frame = ParseInt(tokens[0], "the frame");
      if (frame < 0 || frame > INT32_MAX) throw LineError{"the frame must be 0 or more"};
      // Several lines may share a frame; their events keep the script's order.
      if (frame < lastFrame)
        throw LineError{"frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame)};
      if (tokens.size() < 2) throw LineError{"an event is missing after the frame"};
      lastFrame = static_cast<int>(frame);
      source.Queue(lastFrame, ParseEvent(tokens, state));
    } catch (const LineError& e) {
      result.errorLine = lineNumber;
      result.error = "line " + std::to_string(lineNumber) + ": " + e.message;
      Log::Error("Input script refused, " + result.error);
      return result;
    }
  }
  // Reached only when no line was refused. The early return leaves source empty, which makes the
  // result false.
  result.source = std::move(source);
  return result;
}

ScriptedInputSource::ParseResult ScriptedInputSource::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // With an error_code this returns false instead of throwing, so a missing file and a directory
  // end in the same refusal. The error line stays 0, as no line is at fault.
  if (!std::filesystem::is_regular_file(file, ec)) {
    ParseResult result;
    result.error = file.string() + " is not a readable file";
    Log::Error("Input script refused, " + result.error);
    return result;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  if (in) buffer << in.rdbuf();
  // Inserting an empty file sets the fail flag on buffer, not on in, so it parses as a script
  // without events.
  if (!in || in.bad()) {
    ParseResult result;
    result.error = "cannot read " + file.string();
    Log::Error("Input script refused, " + result.error);
    return result;
  }
  return Parse(buffer.str());
}

void ScriptedInputSource::Queue(int frame, InputEvent event) { events_[frame].push_back(std::move(event)); }

void ScriptedInputSource::Poll(int frame, float deltaTime, InputSnapshot& next) {
  std::vector<InputEvent> due;
  // Takes queued frames oldest first, so a skipped frame loses no events: with frames 2 and 5
  // queued, Poll(5) after Poll(1) applies both to one snapshot.
  while (!events_.empty() && events_.begin()->first <= frame) {
    for (InputEvent& e : events_.begin()->second) due.push_back(std::move(e));
    events_.erase(events_.begin());
  }
  // Needed even when nothing is due, since pending releases and touch phases advance here.
  builder_.Apply(due, deltaTime, next);
}

// Sees only events still queued, so ask before Poll has consumed the script's first screen line.
std::optional<ScreenEvent> ScriptedInputSource::firstScreen() const {
  for (const auto& [frame, events] : events_)
    for (const InputEvent& event : events)
      if (const auto* screen = std::get_if<ScreenEvent>(&event)) return *screen;
  return std::nullopt;
}

}  // namespace engine
