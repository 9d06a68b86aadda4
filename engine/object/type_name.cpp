#include "engine/object/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string DottedTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const std::string name = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  // Template arguments keep their own spelling; only the outer scopes turn into dots.
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    if (ch == '<') ++depth;
    if (ch == '>') --depth;
    if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
      continue;
    }
    out += ch;
  }
  return out;
}

}  // namespace engine
