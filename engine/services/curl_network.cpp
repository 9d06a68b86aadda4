/*
 * Runs web GETs on one libcurl multi handle that is driven from Pump. Get checks the address,
 * starts the library if needed, and hands curl a Transfer whose address the callbacks receive
 * back. Pump lets curl move data, which calls OnBody and OnProgress, then finishes the requests
 * curl reports as done and drops their transfers. A transfer with a null easy handle is one that
 * has been released and waits to be erased.
 */
#include "engine/services/curl_network.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/log/log.h"
#include "engine/services/curl_network_api.h"

namespace engine {

// Curl keeps raw pointers to this object and its errorText, so it must stay at one address until
// the easy handle is cleaned up; holding it by unique_ptr lets transfers_ grow without moving it.
struct CurlNetwork::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  size_t maxBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Returning less than n makes curl stop the transfer. A chunk that would pass the limit is refused
// whole: with maxBytes 1000 and 900 received, 200 more is refused, while 100 more just fits.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlNetwork::Transfer*>(user);
  const size_t n = size * count;
  if (t.request->aborted()) return 0;
  if (t.request->bytesReceived() + n > t.maxBytes) {
    t.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t.request->AppendBody(std::string_view(data, n));
  return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<CurlNetwork::Transfer*>(user);
  if (t.request->aborted()) return 1;
  // Curl gives a total of 0 while the length is unknown, so that is not passed on.
  if (total > 0) t.request->SetExpectedBytes(static_cast<size_t>(total));
  return 0;
}

std::string TooLargeText(size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

CurlNetwork::CurlNetwork(std::string library) : library_(std::move(library)) {}

// Requests may outlive the client through their shared pointers, so each is finished first. Easy
// handles must leave the multi handle before it is cleaned up.
CurlNetwork::~CurlNetwork() {
  for (auto& t : transfers_) {
    t->request->Finish(0, "network shut down");
    Release(*t);
  }
  transfers_.clear();
  if (multi_) api_->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlNetwork::Start() {
  if (multi_) return true;
  // A failed start is remembered, so later requests fail at once without another try or log line.
  if (startFailed_) return false;
  std::string error;
  api_ = LoadCurlApi(library_, error);
  if (api_) multi_ = api_->multi_init();
  if (!multi_) {
    startFailed_ = true;
    Log::Error("Network: cannot start the web client" + (error.empty() ? std::string() : " (" + error + ")") +
               "; downloads fail until the next start");
  }
  return multi_ != nullptr;
}

void CurlNetwork::Release(Transfer& t) {
  if (!t.easy) return;
  api_->multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  api_->easy_cleanup(t.easy);
  // The null makes a second Release harmless and marks the transfer for the sweep at the end of
  // Pump.
  t.easy = nullptr;
}

// Never returns null: each failure yields a request already finished with status 0 and an error
// text. The address check comes first, so a refused address does not open the library.
std::shared_ptr<WebRequest> CurlNetwork::Get(std::string_view url, const RequestOptions& options) {
  auto request = std::make_shared<WebRequest>(std::string(url));
  if (!IsFetchableAddress(url) || (options.httpsOnly && !IsHttpsAddress(url))) {
    request->Finish(0, "address not allowed");
    return request;
  }
  if (!Start()) {
    request->Finish(0, "web client unavailable");
    return request;
  }
  CURL* easy = api_->easy_init();
  if (!easy) {
    request->Finish(0, "cannot start a web request");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->request = request;
  t->maxBytes = options.maxBytes;

  // easy_setopt is variadic and reads the argument by the option's type, so values must arrive as
  // exactly long, curl_off_t or a pointer; hence 1L and the casts.
  const auto set = [&](CURLoption option, auto value) { api_->easy_setopt(easy, option, value); };
  set(CURLOPT_URL, request->url().c_str());
  // Redirects may not leave http and https (a list could point at file: or ftp:).
  const char* protocols = options.httpsOnly ? "https" : "http,https";
  set(CURLOPT_PROTOCOLS_STR, protocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutSeconds * 1000));
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, "collection/1.0");
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, t.get());
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
  set(CURLOPT_XFERINFODATA, t.get());
  set(CURLOPT_ERRORBUFFER, t->errorText);
  set(CURLOPT_PRIVATE, t.get());

  if (api_->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    // Cleaned up directly, not through Release, since the handle never joined the multi handle.
    api_->easy_cleanup(easy);
    request->Finish(0, "cannot start a web request");
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

void CurlNetwork::Pump() {
  if (!multi_) return;  // nothing was ever requested, or the client could not start
  auto* multi = static_cast<CURLM*>(multi_);
  // Aborted transfers are released before curl runs, so no more work is spent on them; Finish is
  // not called for them here.
  for (auto& t : transfers_)
    if (t->request->aborted()) Release(*t);

  int running = 0;
  api_->multi_perform(multi, &running);

  int queued = 0;
  while (CURLMsg* msg = api_->multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    api_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    long status = 0;
    api_->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    // Copied out now because msg is no longer valid once Release removes the handle.
    const CURLcode result = msg->data.result;
    std::string error;
    // Checked first, as stopping in OnBody would otherwise surface as a plain write error. An HTTP
    // error such as 404 is still CURLE_OK, so it finishes with its status and an empty error.
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      error = TooLargeText(t->maxBytes);
    } else if (result != CURLE_OK) {
      error = t->errorText[0] ? std::string(t->errorText) : std::string(api_->easy_strerror(result));
    }
    t->request->Finish(status, std::move(error));
    Release(*t);
  }
  std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

}  // namespace engine
