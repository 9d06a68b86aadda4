#pragma once
// The engine's one log. Game code reports failures here with fixed texts;
// tests capture the lines to assert on them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "Info", "Warning", "Error"

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // The ad layer switches the log off in a running app. Off silences the
  // default stderr sink only: an installed sink (a test's capture) still
  // receives every line, so tests can assert on errors whatever the switch says.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Replaces the sink; an empty function restores the default stderr sink.
  // Returns the sink that was installed before (empty for the default).
  static Sink SetSink(Sink sink);
};

// Records every line written while it lives, then puts the previous sink back.
// Captures nest: the innermost one receives the lines.
class ScopedLogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Whether a line of that level contains `fragment` (empty matches any line).
  bool Contains(LogLevel level, std::string_view fragment = {}) const;
  bool ContainsError(std::string_view fragment = {}) const { return Contains(LogLevel::Error, fragment); }
  bool ContainsWarning(std::string_view fragment = {}) const { return Contains(LogLevel::Warning, fragment); }
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
