/*
 * Writes a double as decimal text under a pattern of '0' and '#'. FormatNumber prints the
 * magnitude with std::to_chars, splits it at the point, rounds the digit string through Increment,
 * then trims or pads both sides to the counts Parse took from the pattern. The sign is added last.
 */
#include "race/texts/number_format.h"

#include <charconv>
#include <cmath>

namespace race {
namespace {

struct Pattern {
  int minInteger = 0;   // '0's before the point
  int minFraction = 0;  // '0's after it
  int maxFraction = 0;  // all digit places after it
};

// A '#' before the point is not counted, since integer digits are never cut: "##.##" gives 0, 0, 2
// and "00.00" gives 2, 2, 2.
Pattern Parse(std::string_view pattern) {
  Pattern p;
  const size_t point = pattern.find('.');
  const std::string_view integer = pattern.substr(0, point);
  for (char c : integer)
    if (c == '0') ++p.minInteger;
  if (point != std::string_view::npos) {
    for (char c : pattern.substr(point + 1)) {
      if (c == '0') ++p.minFraction, ++p.maxFraction;
      if (c == '#') ++p.maxFraction;
    }
  }
  return p;
}

// Adds one to the decimal digits in `digits` (most significant first); true when it carried out.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const Pattern p = Parse(pattern);
  const bool negative = std::signbit(value);
  // The exact binary value in decimal, far enough to decide every half-way case.
  char buffer[512];
  // The largest double has 309 integer digits; with the point and 80 decimals that makes 390
  // characters, which fit the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::fixed, 80);
  const std::string_view exact(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t point = exact.find('.');
  std::string integer(exact.substr(0, point));
  std::string fraction(point == std::string_view::npos ? "" : exact.substr(point + 1));
  fraction.resize(std::max<size_t>(fraction.size(), static_cast<size_t>(p.maxFraction) + 1), '0');

  const bool roundUp = fraction[static_cast<size_t>(p.maxFraction)] >= '5';
  std::string kept = fraction.substr(0, static_cast<size_t>(p.maxFraction));
  // The carry runs from the fraction into the integer: 9.996 under "00.00" turns "99" into "00"
  // and "9" into "0", and the inserted '1' makes "10.00". With no decimals kept, Increment on the
  // empty string reports a carry at once, so the integer is rounded directly.
  if (roundUp && Increment(kept) && Increment(integer)) integer.insert(integer.begin(), '1');

  while (static_cast<int>(kept.size()) > p.minFraction && !kept.empty() && kept.back() == '0') kept.pop_back();
  size_t firstDigit = integer.find_first_not_of('0');
  integer = firstDigit == std::string::npos ? std::string() : integer.substr(firstDigit);
  if (static_cast<int>(integer.size()) < p.minInteger)
    integer.insert(0, static_cast<size_t>(p.minInteger) - integer.size(), '0');

  std::string text = integer;
  if (!kept.empty()) text += "." + kept;
  // Tested on the rounded text, so -0.001 under "00.00" gives "00.00" without a sign.
  const bool isZero = text.find_first_of("123456789") == std::string::npos;
  if (negative && !isZero) text.insert(text.begin(), '-');
  return text;
}

}  // namespace race
