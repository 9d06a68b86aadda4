#pragma once
// Component lookup by type id instead of a dynamic_cast scan: every component
// gets a small index for its concrete type when it is attached, and each
// queried type keeps, per concrete index, whether that type is one of it. The
// first query of a pair pays for one dynamic_cast; every later one is a table read.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

// 1 and up; 0 stands for a component whose type was never recorded.
uint32_t ComponentTypeIndex(const std::type_info& type);

template <class T>
struct IsAAnswers {
  // 0 unknown, 1 yes, 2 no. Per thread, so worlds on separate threads share nothing.
  static inline thread_local std::vector<uint8_t> byType;
};

template <class T>
T* CastComponent(Component* c, uint32_t typeIndex) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    if (typeIndex == 0) return dynamic_cast<T*>(c);
    std::vector<uint8_t>& answers = IsAAnswers<std::remove_cv_t<T>>::byType;
    if (typeIndex >= answers.size()) answers.resize(typeIndex + 16, 0);
    uint8_t& known = answers[typeIndex];
    if (known == 0) known = dynamic_cast<T*>(c) ? 1 : 2;
    if (known != 1) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // an interface beside Component: only on a hit
  }
}

}  // namespace engine::detail
