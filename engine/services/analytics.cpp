/*
 * Appends each event as one line of JSON to a file that is opened and closed again within the
 * call, and counts recorded events for the fake.
 */
#include "engine/services/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/log.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataDir) {
  // An empty path left in file_ is what makes LogEvent return early.
  if (!dataDir.empty()) file_ = dataDir / kFileName;
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  if (!enabled_ || file_.empty()) return;
  nlohmann::json line = {{"event", name}, {"parameter", parameter}, {"value", value}};
  // Event texts may come from downloads; bad UTF-8 is replaced rather than thrown on.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  // The error code is ignored because a missing directory makes the open below fail, and that is
  // reported.
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) {
    // A success rearms the message, so a later run of failures is logged once again.
    failureLogged_ = false;
    return;
  }
  if (!failureLogged_) Log::Error("Analytics: cannot write " + file_.string());
  failureLogged_ = true;
}

int FakeAnalytics::Count(std::string_view name, std::string_view parameter, std::string_view value) const {
  int n = 0;
  for (const Event& e : events_)
    if (e.name == name && e.parameter == parameter && e.value == value) ++n;
  return n;
}

}  // namespace engine
