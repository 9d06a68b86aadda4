#include "engine/services/curl_network.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/log/log.h"

namespace engine {

struct CurlNetwork::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  size_t maxBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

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
  if (total > 0) t.request->SetExpectedBytes(static_cast<size_t>(total));
  return 0;
}

std::string TooLargeText(size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

CurlNetwork::CurlNetwork() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("Network: cannot start the web client");
}

CurlNetwork::~CurlNetwork() {
  for (auto& t : transfers_) {
    t->request->Finish(0, "network shut down");
    Release(*t);
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlNetwork::Release(Transfer& t) {
  if (!t.easy) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

std::shared_ptr<WebRequest> CurlNetwork::Get(std::string_view url, const RequestOptions& options) {
  auto request = std::make_shared<WebRequest>(std::string(url));
  if (!IsFetchableAddress(url) || (options.httpsOnly && !IsHttpsAddress(url))) {
    request->Finish(0, "address not allowed");
    return request;
  }
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    request->Finish(0, "cannot start a web request");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->request = request;
  t->maxBytes = options.maxBytes;

  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  // Redirects may not leave http and https (a list could point at file: or ftp:).
  const char* protocols = options.httpsOnly ? "https" : "http,https";
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "collection/1.0");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Finish(0, "cannot start a web request");
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

void CurlNetwork::Pump() {
  if (!multi_) return;
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : transfers_)
    if (t->request->aborted()) Release(*t);

  int running = 0;
  curl_multi_perform(multi, &running);

  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    long status = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    const CURLcode result = msg->data.result;
    std::string error;
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      error = TooLargeText(t->maxBytes);
    } else if (result != CURLE_OK) {
      error = t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(result));
    }
    t->request->Finish(status, std::move(error));
    Release(*t);
  }
  std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

}  // namespace engine
