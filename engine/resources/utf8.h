#pragma once
// Strict UTF-8, the one decoder every text from outside goes through: no
// overlong forms, no surrogates, nothing past U+10FFFF. What is not valid
// becomes U+FFFD, one per offending byte, so a bad byte can never turn into a
// line break, a NUL or a control character further on.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsValidUtf8(std::string_view text);
// `text` with every invalid byte replaced by U+FFFD; valid text comes back unchanged.
std::string ToValidUtf8(std::string_view text);
// Code points of `text`, U+FFFD for every invalid byte.
std::u32string DecodeUtf8(std::string_view text);
// Appends the UTF-8 form of a valid code point (U+FFFD for any other value).
void AppendUtf8(std::string& out, char32_t codePoint);
// How many code points `text` holds, counting each invalid byte as one.
size_t CountCodePoints(std::string_view text);

}  // namespace engine
