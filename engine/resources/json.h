#pragma once
// JSON of plain records via nlohmann-json. Records give themselves
// to_json/from_json (or NLOHMANN_DEFINE_TYPE_*); these helpers keep parse and
// shape errors inside, logged, and hand back an empty result.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace engine {

using Json = nlohmann::json;

// Whether `text` nests arrays and objects deeper than any record of ours
// (64 levels): such text is refused before it is parsed.
bool JsonNestsTooDeep(std::string_view text);

// Empty, with an error naming `source` and the byte position, when `text` is
// not JSON, holds a number past a double, or nests too deep.
std::optional<Json> ParseJson(std::string_view text, std::string_view source = "JSON text");

// A record from JSON text; empty, logged, when the text or its shape is wrong.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string_view source = "JSON text") {
  std::optional<Json> json = ParseJson(text, source);
  if (!json) return std::nullopt;
  try {
    return json->get<T>();
  } catch (const std::exception& e) {
    Log::Error("JSON error in " + std::string(source) + ": " + e.what());
    return std::nullopt;
  }
}

// Compact JSON text of a record; strings that are not UTF-8 are replaced, not thrown.
template <class T>
std::string ToJsonText(const T& value) {
  return Json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
