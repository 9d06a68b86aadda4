#pragma once
// Type names as the logs and object names show them: namespaces joined by
// dots ("UniPool.Pool"), the same spelling as engine::Component::TypeName().

#include <string>
#include <typeinfo>

namespace core {

std::string FullTypeName(const std::type_info& type);
// The name without its namespaces ("Pool").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace core
