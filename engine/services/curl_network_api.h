#pragma once
// The entry points of libcurl that CurlNetwork calls, looked up in the library
// when it is first needed instead of bound when the program starts.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlApi {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
};

// Opens `library` once per process (later calls return the same table) and
// runs its global initialisation. Null, with `error` set, when the library or
// one of its entry points is missing; the attempt is not repeated.
const CurlApi* LoadCurlApi(const std::string& library, std::string& error);

}  // namespace engine
