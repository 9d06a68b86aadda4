#pragma once
// Numbers as the race's labels show them, by a custom pattern of '0'
// (a digit always written) and '#' (a digit written only when it matters),
// with an optional '.': "00.00" for times, "###.##" for world records,
// "##.##" for percentiles. Rounding is half away from zero on the exact
// value; the decimal separator is always '.'.
//
//   FormatNumber(41.37f, "00.00") == "41.37"
//   FormatNumber(0, "###.##") == ""
//   FormatNumber(0.5, "##.##") == ".5"

#include <string>
#include <string_view>

namespace race {

std::string FormatNumber(double value, std::string_view pattern);

}  // namespace race
