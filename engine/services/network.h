#pragma once
// Network reachability and web GET. A request is an object the caller polls
// (a routine waits until isDone); the network moves every request on once
// per frame from the services pump and never blocks the frame.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct RequestOptions {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  size_t maxBytes = 1 << 20;  // a longer body ends the request with an error
  int maxRedirects = 3;
  // Only https, on the first request and on every redirect: what a list
  // fetched over https points at must not be read over plain http.
  bool httpsOnly = false;

  static RequestOptions Text() { return {}; }
  static RequestOptions Image() {
    RequestOptions o;
    o.maxBytes = 2 << 20;
    return o;
  }
};

class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Received / expected bytes while the size is known, else 0; 1 once done.
  float progress() const;
  // Empty when the request succeeded. An HTTP status of 400 or more is an error too.
  const std::string& error() const { return error_; }
  bool succeeded() const { return done_ && error_.empty(); }
  // The server's status, 0 when none came.
  long statusCode() const { return status_; }
  // The body's bytes (the text of a text request).
  const std::string& body() const { return body_; }
  size_t bytesReceived() const { return body_.size(); }
  std::optional<size_t> expectedBytes() const { return expected_; }

  // Ends the request at once with the error "aborted"; the network lets go of it on its next pump.
  void Abort();
  bool aborted() const { return aborted_; }

  // --- for network implementations ---
  void AppendBody(std::string_view bytes) { body_.append(bytes); }
  void SetExpectedBytes(std::optional<size_t> bytes) { expected_ = bytes; }
  void Finish(long status, std::string error);

 private:
  std::string url_;
  std::string body_;
  std::string error_;
  std::optional<size_t> expected_;
  long status_ = 0;
  bool done_ = false;
  bool aborted_ = false;
};

// Only http and https addresses are fetched (redirects included).
bool IsFetchableAddress(std::string_view url);
// A fetchable address whose scheme is https.
bool IsHttpsAddress(std::string_view url);

class Network {
 public:
  virtual ~Network() = default;
  virtual NetworkReachability reachability() const = 0;
  bool reachable() const { return reachability() != NetworkReachability::NotReachable; }
  // Never null. A refused address gives a request that is already done with an error.
  virtual std::shared_ptr<WebRequest> Get(std::string_view url, const RequestOptions& options = {}) = 0;
  // Once per frame: moves the requests on and finishes those that completed.
  virtual void Pump() = 0;
};

// The network for tests: reachability is settable, requests wait until the
// test completes them.
class FakeNetwork final : public Network {
 public:
  NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;

  NetworkReachability reachability() const override { return state; }
  std::shared_ptr<WebRequest> Get(std::string_view url, const RequestOptions& options = {}) override;
  void Pump() override;

  // Requests not yet completed, oldest first (aborted ones drop out).
  std::vector<std::shared_ptr<WebRequest>> pending() const;
  // The oldest pending request for `url`, or null.
  std::shared_ptr<WebRequest> Find(std::string_view url) const;
  // Every address asked for, refused ones included.
  const std::vector<std::string>& requested() const { return requested_; }
  // Completes a request as the server answered: a status of 400 or more is an error.
  static void Complete(WebRequest& request, long status, std::string_view body);
  static void Fail(WebRequest& request, std::string error);
  // Completes the oldest pending request for `url`; false if there is none.
  bool Respond(std::string_view url, long status, std::string_view body);

 private:
  std::vector<std::shared_ptr<WebRequest>> pending_;
  std::vector<std::string> requested_;
};

}  // namespace engine
