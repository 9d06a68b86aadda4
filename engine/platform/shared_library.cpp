/*
 * Wraps dlopen and dlsym: Open() resolves all undefined symbols at once and keeps them local, and
 * Find() gives null until a library is open.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const std::string& file, std::string& error) {
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = why ? why : "cannot open " + file;
  }
  return handle_ != nullptr;
}

void* SharedLibrary::Find(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

}  // namespace engine
