#include "engine/resources/json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    Log::Error("JSON error in " + std::string(source) + " at byte " + std::to_string(e.byte) + ": " + e.what());
    return std::nullopt;
  } catch (const std::exception& e) {
    // Numbers out of range (1e400) and the like: as unreadable as a syntax error.
    Log::Error("JSON error in " + std::string(source) + ": " + e.what());
    return std::nullopt;
  }
}

}  // namespace engine
