/*
 * Fills the table of libcurl functions from the opened library and initialises libcurl, handing
 * the table out only when both worked.
 */
#include "engine/services/curl_network_api.h"

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

bool Bind(const SharedLibrary& lib, CurlApi& a, std::string& e) {
  bool ok = lib.Bind("curl_global_init", a.global_init, e);
  // The lookup stands before `&& ok` so that it still runs after an earlier one failed; the other
  // way round, short-circuiting would skip it.
  ok = lib.Bind("curl_multi_init", a.multi_init, e) && ok;
  ok = lib.Bind("curl_multi_cleanup", a.multi_cleanup, e) && ok;
  ok = lib.Bind("curl_multi_add_handle", a.multi_add_handle, e) && ok;
  ok = lib.Bind("curl_multi_remove_handle", a.multi_remove_handle, e) && ok;
  ok = lib.Bind("curl_multi_perform", a.multi_perform, e) && ok;
  ok = lib.Bind("curl_multi_info_read", a.multi_info_read, e) && ok;
  ok = lib.Bind("curl_easy_init", a.easy_init, e) && ok;
  ok = lib.Bind("curl_easy_cleanup", a.easy_cleanup, e) && ok;
  ok = lib.Bind("curl_easy_setopt", a.easy_setopt, e) && ok;
  ok = lib.Bind("curl_easy_getinfo", a.easy_getinfo, e) && ok;
  ok = lib.Bind("curl_easy_strerror", a.easy_strerror, e) && ok;
  // global_init may itself be null here, so it is called only once the whole table is bound.
  if (!ok) return false;
  if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    e = "the web client library did not initialise";
    return false;
  }
  return true;
}

}  // namespace

// Bind is passed as the step that fills the table once the library is open.
const CurlApi* LoadCurlApi(const std::string& library, std::string& error) {
  return LoadApiOnce<CurlApi>(library, error, &Bind);
}

}  // namespace engine
