#pragma once
// Names of enumeration values, for reading them from text. An enumeration
// gives its names by specialising EnumNames:
//
//   template <> struct core::EnumNames<EDirection> {
//     static constexpr std::pair<EDirection, std::string_view> table[] = {
//         {EDirection::Up, "Up"}, {EDirection::Down, "Down"}};
//   };

#include <optional>
#include <string_view>
#include <utility>

namespace core {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::table; };

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The name of a value; empty for a value without one.
template <NamedEnum E>
std::string_view EnumName(E value) {
  for (const auto& [v, name] : EnumNames<E>::table)
    if (v == value) return name;
  return {};
}

// The value named `name`, case ignored; nothing for an unknown name.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::table)
    if (EqualsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

}  // namespace core
