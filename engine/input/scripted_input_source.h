#pragma once
// Input from a script, frame by frame, for headless runs and tests.
//
// One event per line, `#` starts a comment, blank lines are skipped. Every
// line starts with the frame it belongs to; frames never go backwards.
//   <frame> touch down <pointer> <x> <y>     <frame> touch move <pointer> <x> <y>
//   <frame> touch up <pointer> [<x> <y>]     <frame> touch cancel <pointer>
//   <frame> mouse down <button> [<x> <y>]    <frame> mouse up <button> [<x> <y>]
//   <frame> mouse move <x> <y>               <frame> mouse scroll <dx> <dy>
//   <frame> key down <KeyName>               <frame> key up <KeyName>
//   <frame> button down <Name>               <frame> button up <Name>
//   <frame> axis <Name> <value>              <frame> back
//   <frame> screen <width> <height> [<dpi>]  <frame> focus on|off
//   <frame> pause on|off                     <frame> quit
//   <frame> text <characters...>             (typed text: the rest of the line, inner spaces kept)
// Positions are pixels from the bottom-left corner. A pointer is the
// script's name for a finger; finger ids are handed out as on a device.
// Key names are those of KeyCodeName ("A", "Alpha1", "UpArrow", "Space", ...).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_source.h"

namespace engine {

struct InputScriptParseResult;

class ScriptedInputSource : public InputSource {
 public:
  using ParseResult = InputScriptParseResult;

  ScriptedInputSource() = default;

  // The whole script or nothing: a bad line refuses it, logged with its number.
  static ParseResult Parse(std::string_view text);
  static ParseResult Load(const std::filesystem::path& file);

  // Adds an event for `frame`, after those already queued for it.
  void Queue(int frame, InputEvent event);

  // Applies the events of every frame up to `frame` not applied yet.
  void Poll(int frame, float deltaTime, InputSnapshot& next) override;

  // The screen size the script gives first, if it gives one: a window can open at it.
  std::optional<ScreenEvent> firstScreen() const;

  // The last frame that has an event still to come, or -1.
  int lastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }

 private:
  std::map<int, std::vector<InputEvent>> events_;
  InputFrameBuilder builder_;
};

struct InputScriptParseResult {
  std::optional<ScriptedInputSource> source;  // empty when refused
  int errorLine = 0;                          // 1-based line of the first bad line
  std::string error;                          // "line 3: unknown key \"Foo\""

  explicit operator bool() const { return source.has_value(); }
};

}  // namespace engine
