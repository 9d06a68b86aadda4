#pragma once
// A tiny HTTP server on 127.0.0.1 for the web client's tests: one thread,
// canned responses by path, and it stops by itself (on destruction, after a
// deadline or after a number of connections), so a failing test cannot hang.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

class LoopbackServer {
 public:
  // Raw responses (status line, headers and body) by request path. A
  // response equal to kStall sends headers promising a body, then nothing.
  static constexpr const char* kStall = "<stall>";

  explicit LoopbackServer(std::map<std::string, std::string> routes,
                          std::chrono::seconds lifetime = std::chrono::seconds(20), int maxConnections = 64);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // The paths requested so far, in order.
  std::vector<std::string> hits() const;

  static std::string Response(int status, const std::string& reason, const std::string& body,
                              const std::string& extraHeaders = {}, bool withLength = true);

 private:
  void Serve();
  void Answer(int fd);

  std::map<std::string, std::string> routes_;
  std::chrono::steady_clock::time_point deadline_;
  int maxConnections_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> hits_;
  std::vector<int> stalled_;
  std::thread thread_;
};

}  // namespace engine::testing
