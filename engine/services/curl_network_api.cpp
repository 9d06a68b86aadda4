#include "engine/services/curl_network_api.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Loaded {
  CurlApi api;
  bool ok = false;
  std::string error;
};

template <class Fn>
bool Bind(void* handle, const char* symbol, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(dlsym(handle, symbol));
  if (!fn && error.empty()) error = std::string("no entry point ") + symbol;
  return fn != nullptr;
}

Loaded Open(const std::string& library) {
  Loaded out;
  // Local, so its symbols never stand in for another library's.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    out.error = why ? why : "cannot open " + library;
    return out;
  }
  CurlApi& a = out.api;
  std::string& e = out.error;
  bool ok = Bind(handle, "curl_global_init", a.global_init, e);
  ok = Bind(handle, "curl_multi_init", a.multi_init, e) && ok;
  ok = Bind(handle, "curl_multi_cleanup", a.multi_cleanup, e) && ok;
  ok = Bind(handle, "curl_multi_add_handle", a.multi_add_handle, e) && ok;
  ok = Bind(handle, "curl_multi_remove_handle", a.multi_remove_handle, e) && ok;
  ok = Bind(handle, "curl_multi_perform", a.multi_perform, e) && ok;
  ok = Bind(handle, "curl_multi_info_read", a.multi_info_read, e) && ok;
  ok = Bind(handle, "curl_easy_init", a.easy_init, e) && ok;
  ok = Bind(handle, "curl_easy_cleanup", a.easy_cleanup, e) && ok;
  ok = Bind(handle, "curl_easy_setopt", a.easy_setopt, e) && ok;
  ok = Bind(handle, "curl_easy_getinfo", a.easy_getinfo, e) && ok;
  ok = Bind(handle, "curl_easy_strerror", a.easy_strerror, e) && ok;
  if (!ok) {
    dlclose(handle);
    return out;
  }
  if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    // Kept open: a library that started to initialise may have left handlers behind.
    out.error = "the web client library did not initialise";
    return out;
  }
  // Never closed: transfers and their callbacks may run until the process ends.
  out.ok = true;
  return out;
}

}  // namespace

const CurlApi* LoadCurlApi(const std::string& library, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> loaded;
  std::lock_guard lock(mutex);
  auto it = loaded.find(library);
  if (it == loaded.end()) it = loaded.emplace(library, Open(library)).first;
  if (!it->second.ok) {
    error = it->second.error;
    return nullptr;
  }
  return &it->second.api;
}

}  // namespace engine
