/*
 * Holds the state rules of a web request, the address checks, and an in-memory network that
 * answers only when told to. A request ends through Finish, whether it is completed, failed,
 * refused or aborted, and the first ending sticks. The fake keeps accepted requests in arrival
 * order, lookups pass over finished ones, and Pump drops them.
 */
#include "engine/services/network.h"

#include <algorithm>
#include <cctype>

namespace engine {

float WebRequest::progress() const {
  if (done_) return 1.0f;
  // An unknown or zero size reports 0 until the request is done, which also avoids dividing by
  // zero. With 512 of 2048 bytes the result is 0.25, and a body longer than announced is capped at
  // 1.
  if (!expected_ || *expected_ == 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(body_.size()) / static_cast<double>(*expected_)));
}

void WebRequest::Abort() {
  if (done_) return;
  aborted_ = true;
  // Passes the current status back in, so one that has already arrived survives the abort.
  Finish(status_, "aborted");
}

void WebRequest::Finish(long status, std::string error) {
  // Makes later endings harmless: a response arriving after an abort can't replace the error.
  if (done_) return;
  status_ = status;
  // An explicit error wins over the generic text; otherwise status 404 becomes "HTTP error 404".
  if (error.empty() && status >= 400) error = "HTTP error " + std::to_string(status);
  error_ = std::move(error);
  done_ = true;
}

bool IsHttpsAddress(std::string_view url) {
  if (url.size() < 8 || !IsFetchableAddress(url)) return false;
  std::string scheme(url.substr(0, 8));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "https://";
}

// Accepts either scheme in any letter case, at most 4096 characters, and requires something after
// the slashes that can begin a host.
bool IsFetchableAddress(std::string_view url) {
  auto lower = [](std::string_view s, size_t n) {
    std::string out(s.substr(0, n));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  size_t hostStart = 0;
  if (lower(url, 7) == "http://")
    hostStart = 7;
  else if (lower(url, 8) == "https://")
    hostStart = 8;
  else
    return false;
  if (url.size() <= hostStart || url.size() > 4096) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses spaces, control characters and DEL anywhere in the address; bytes above 0x7f pass.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const char first = url[hostStart];
  return first != '/' && first != '?' && first != '#';
}

std::shared_ptr<WebRequest> FakeNetwork::Get(std::string_view url, const RequestOptions& options) {
  auto request = std::make_shared<WebRequest>(std::string(url));
  requested_.emplace_back(url);
  if (!IsFetchableAddress(url) || (options.httpsOnly && !IsHttpsAddress(url))) {
    // Refused requests are returned already finished and never enter the pending list.
    request->Finish(0, "address not allowed");
    return request;
  }
  pending_.push_back(request);
  return request;
}

void FakeNetwork::Pump() {
  std::erase_if(pending_, [](const auto& r) { return r->isDone(); });
}

std::vector<std::shared_ptr<WebRequest>> FakeNetwork::pending() const {
  std::vector<std::shared_ptr<WebRequest>> out;
  for (const auto& r : pending_)
    if (!r->isDone()) out.push_back(r);
  return out;
}

std::shared_ptr<WebRequest> FakeNetwork::Find(std::string_view url) const {
  for (const auto& r : pending_)
    if (!r->isDone() && r->url() == url) return r;
  return nullptr;
}

void FakeNetwork::Complete(WebRequest& request, long status, std::string_view body) {
  request.SetExpectedBytes(body.size());
  request.AppendBody(body);
  request.Finish(status, {});
}

void FakeNetwork::Fail(WebRequest& request, std::string error) { request.Finish(0, std::move(error)); }

bool FakeNetwork::Respond(std::string_view url, long status, std::string_view body) {
  // The shared pointer keeps the request alive while it is being completed.
  auto request = Find(url);
  if (!request) return false;
  Complete(*request, status, body);
  return true;
}

}  // namespace engine
