#pragma once
// A type's full name with its namespaces joined by dots ("UniPool.Pool"), as
// logs and text forms show components.

#include <string>
#include <typeinfo>

namespace engine {

std::string DottedTypeName(const std::type_info& type);

}  // namespace engine
