/*
 * Builds Roman numerals and rich-text colour tags as new strings.
 */
#include "core/extensions/text_extensions.h"

#include <utility>

namespace Extensions {

std::string ToRoman(int number) {
  if (number > 3999 || number < 0) return "0";
  static constexpr std::pair<int, const char*> kNumerals[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string out;
  // Works greedily from the largest value down, so the table must stay in descending order with
  // the subtractive pairs in place. 1994 takes M (994 left), CM (94), XC (4) and IV.
  for (const auto& [value, text] : kNumerals)
    while (number >= value) {
      out += text;
      number -= value;
    }
  return out;
}

std::string SetColor(std::string_view value, std::string_view color) {
  std::string out = "<color=";
  out += color;
  out += '>';
  out += value;
  out += "</color>";
  return out;
}

std::string ColorRed(std::string_view value) { return SetColor(value, "red"); }

}  // namespace Extensions
