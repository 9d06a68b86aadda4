/*
 * Runs validation, repair, decoding and counting through a single utf8proc loop, so they agree on
 * where a code point starts and how a bad byte counts. Each hands the loop a callback, whose false
 * return ends the walk. Repair checks the text first and re-encodes it code point by code point
 * only when something is invalid.
 */
#include "engine/resources/utf8.h"

#include <utf8proc.h>

namespace engine {

namespace {

// Calls `each(codePoint, valid)` for every code point; an invalid byte is
// reported as U+FFFD and skipped alone.
template <class F>
void ForEachCodePoint(std::string_view text, F&& each) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, static_cast<utf8proc_ssize_t>(left), &cp);
    // Errors come back as negative values, so `n` is tested before it serves as a length.
    if (n <= 0) {
      if (!each(kReplacementCharacter, false)) return;
      // Stepping a single byte keeps what follows: in C3 41, C3 is reported as invalid and 41 is
      // still read as 'A'.
      ++p;
      --left;
    } else {
      if (!each(static_cast<char32_t>(cp), true)) return;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  bool valid = true;
  // The assignment is also the callback's result, so the walk ends at the first invalid byte.
  // Empty text counts as valid.
  ForEachCodePoint(text, [&](char32_t, bool ok) { return valid = ok; });
  return valid;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  utf8proc_uint8_t buffer[4];
  const utf8proc_int32_t cp = utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))
                                  ? static_cast<utf8proc_int32_t>(codePoint)
                                  : static_cast<utf8proc_int32_t>(kReplacementCharacter);
  const utf8proc_ssize_t n = utf8proc_encode_char(cp, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

std::string ToValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  // Only a first guess: U+FFFD takes three bytes, so ten bad bytes grow to thirty.
  out.reserve(text.size() + 8);
  ForEachCodePoint(text, [&](char32_t cp, bool) {
    AppendUtf8(out, cp);
    return true;
  });
  return out;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t cp, bool) {
    out.push_back(cp);
    return true;
  });
  return out;
}

size_t CountCodePoints(std::string_view text) {
  size_t n = 0;
  ForEachCodePoint(text, [&](char32_t, bool) {
    ++n;
    return true;
  });
  return n;
}

}  // namespace engine
