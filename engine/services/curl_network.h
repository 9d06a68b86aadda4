#pragma once
// Web GET over libcurl's multi interface: every transfer advances a little
// in each Pump, with no thread of our own and no blocking call.

#include <memory>
#include <vector>

#include "engine/services/network.h"

namespace engine {

class CurlNetwork final : public Network {
 public:
  CurlNetwork();
  ~CurlNetwork() override;
  CurlNetwork(const CurlNetwork&) = delete;
  CurlNetwork& operator=(const CurlNetwork&) = delete;

  // The desktop has no radio to ask; the state is a setting, reachable unless told otherwise.
  NetworkReachability reachability() const override { return reachability_; }
  void SetReachability(NetworkReachability state) { reachability_ = state; }

  std::shared_ptr<WebRequest> Get(std::string_view url, const RequestOptions& options = {}) override;
  void Pump() override;
  size_t activeTransfers() const { return transfers_.size(); }

  struct Transfer;  // one request in flight

 private:
  void Release(Transfer& transfer);

  void* multi_ = nullptr;  // CURLM
  std::vector<std::unique_ptr<Transfer>> transfers_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
