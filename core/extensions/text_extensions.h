#pragma once
// Text utilities: Roman numerals, rich-text colour markup, enumerations by name.

#include <optional>
#include <string>
#include <string_view>

#include "core/enum_names.h"

namespace Extensions {

// 1 to 3999 in the subtractive form (1994 is "MCMXCIV"); 0 gives the empty
// text; anything above 3999 or below 0 gives "0".
std::string ToRoman(int number);

// "<color=" + color + ">" + value + "</color>".
std::string SetColor(std::string_view value, std::string_view color);
std::string ColorRed(std::string_view value);

// The value of E named `value`, case ignored; nothing for a name E does not define.
template <core::NamedEnum E>
std::optional<E> ToEnum(std::string_view value) {
  return core::EnumFromName<E>(value);
}

}  // namespace Extensions
