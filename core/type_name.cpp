/*
 * Shortens a dotted type name to its last part by scanning for dots outside template brackets.
 */
#include "core/type_name.h"

#include "engine/object/type_name.h"

namespace core {

std::string FullTypeName(const std::type_info& type) { return engine::DottedTypeName(type); }

std::string ShortTypeName(const std::type_info& type) {
  const std::string full = FullTypeName(type);
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    // For "A.Box<B.C>" this keeps "Box<B.C>", not "C>".
    if (depth == 0 && full[i] == '.') start = i + 1;
  }
  return full.substr(start);
}

}  // namespace core
