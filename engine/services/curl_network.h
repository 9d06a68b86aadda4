#pragma once
// Web GET over libcurl's multi interface: every transfer advances a little
// in each Pump, with no thread of our own and no blocking call.
//
// The web client library (and the thirty-odd libraries it brings) is opened
// on the first request, not at start: most runs never download anything, and
// every library loaded at start slows the loading of the GL driver after it.
// When it cannot be opened, requests end at once with an error and the
// callers fall back as for any failed download.

#include <memory>
#include <string>
#include <vector>

#include "engine/services/network.h"

namespace engine {

struct CurlApi;

class CurlNetwork final : public Network {
 public:
  // The library's file name as the dynamic loader looks it up.
  static constexpr const char* kDefaultLibrary = "libcurl.so.4";

  explicit CurlNetwork(std::string library = kDefaultLibrary);
  ~CurlNetwork() override;
  CurlNetwork(const CurlNetwork&) = delete;
  CurlNetwork& operator=(const CurlNetwork&) = delete;

  // The desktop has no radio to ask; the state is a setting, reachable unless told otherwise.
  NetworkReachability reachability() const override { return reachability_; }
  void SetReachability(NetworkReachability state) { reachability_ = state; }

  std::shared_ptr<WebRequest> Get(std::string_view url, const RequestOptions& options = {}) override;
  void Pump() override;
  size_t activeTransfers() const { return transfers_.size(); }
  // Whether this client has opened the web client library (it does on its first request).
  bool clientStarted() const { return api_ != nullptr; }

  struct Transfer;  // one request in flight

 private:
  // Opens the library and the multi handle on first use; false (logged once) when either fails.
  bool Start();
  void Release(Transfer& transfer);

  std::string library_;
  const CurlApi* api_ = nullptr;
  bool startFailed_ = false;
  void* multi_ = nullptr;  // CURLM
  std::vector<std::unique_ptr<Transfer>> transfers_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
