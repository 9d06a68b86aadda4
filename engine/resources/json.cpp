#include "engine/resources/json.h"

namespace engine {

namespace {

// Deeper than any record of ours: a hostile file nested thousands deep would
// otherwise overflow the stack when the value is copied, printed or freed.
constexpr int kMaxJsonDepth = 64;

}  // namespace

bool JsonNestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
  if (JsonNestsTooDeep(text)) {
    Log::Error("JSON error in " + std::string(source) + ": nested more than " + std::to_string(kMaxJsonDepth) +
               " levels deep");
    return std::nullopt;
  }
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
