#pragma once
// Unicode-aware text operations for localised texts: case mapping by code
// point (never byte by byte, which breaks Cyrillic, Greek and the rest) and
// reversal by user-perceived character, so combining marks stay on their base.

#include <string>
#include <string_view>

namespace UniLocalisation {

// Upper and lower case by the rules of the language `languageCode` names:
// Turkish and Azerbaijani map i to İ and ı to I (and back); every other
// language uses the invariant simple case mapping. Invalid UTF-8 bytes are
// kept as they are.
std::string ToUpper(std::string_view text, std::string_view languageCode);
std::string ToLower(std::string_view text, std::string_view languageCode);

// The same in the language currently selected for localisation.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// The text's characters in reverse order (grapheme clusters stay whole).
std::string ReverseCharacters(std::string_view text);

}  // namespace UniLocalisation
