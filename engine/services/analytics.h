#pragma once
// Analytics events: three strings (event name, parameter name, parameter value).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
};

// The desktop's analytics: one JSON object per line in `dataDir`/analytics.jsonl,
//   {"event":"Game","parameter":"PlaySnake","value":"Click"}
// An empty `dataDir` keeps nothing. A file that cannot be written is logged
// once; the events are dropped, never the game.
class JsonLinesAnalytics final : public Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path dataDir = {});
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool enabled_ = true;
  bool failureLogged_ = false;
};

class FakeAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name, parameter, value;
    bool operator==(const Event&) const = default;
  };

  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
    events_.push_back({std::string(name), std::string(parameter), std::string(value)});
  }
  const std::vector<Event>& events() const { return events_; }
  int Count(std::string_view name, std::string_view parameter, std::string_view value) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace engine
