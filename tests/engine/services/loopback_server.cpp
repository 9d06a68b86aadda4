/*
 * Binds a listening socket to a free loopback port in the constructor and hands it to one
 * background thread, which accepts connections one at a time and answers each from the route
 * table. A request's path is recorded under the mutex before the reply goes out, so a test that
 * has its response already finds the path in hits(). The destructor raises the stop flag, joins
 * the thread and only then closes the descriptors, since the thread uses them without a lock.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::testing {

LoopbackServer::LoopbackServer(std::map<std::string, std::string> routes, std::chrono::seconds lifetime,
                               int maxConnections)
    : routes_(std::move(routes)), deadline_(std::chrono::steady_clock::now() + lifetime), maxConnections_(maxConnections) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // any free port
  // On failure port_ stays 0 and no thread starts; a test can check port() to see whether the
  // server is listening.
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0)
    return;
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, once the socket listens and port_ is set, so the thread sees finished members
  // and an early client waits in the backlog.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (int fd : stalled_) ::close(fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::vector<std::string> LoopbackServer::hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

std::string LoopbackServer::Response(int status, const std::string& reason, const std::string& body,
                                     const std::string& extraHeaders, bool withLength) {
  std::string r = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nConnection: close\r\n";
  if (withLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  r += extraHeaders;
  r += "\r\n";
  r += body;
  return r;
}

void LoopbackServer::Serve() {
  int connections = 0;
  while (!stop_ && connections < maxConnections_ && std::chrono::steady_clock::now() < deadline_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The short wait lets the loop notice stop_ or the deadline within about 20 ms while idle.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections;
    Answer(fd);
  }
}

void LoopbackServer::Answer(int fd) {
  // Read the request head, bounded in size and time.
  std::string head;
  char buffer[1024];
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192 && std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  const size_t start = head.find(' ');
  const size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
  // In "GET /list HTTP/1.1" the spaces are at 3 and 9, so this takes 5 characters from 4: "/list".
  // With fewer than two spaces the path is empty.
  const std::string path = end == std::string::npos ? "" : head.substr(start + 1, end - start - 1);
  {
    std::lock_guard lock(mutex_);
    hits_.push_back(path);
  }
  auto route = routes_.find(path);
  std::string response = route == routes_.end() ? Response(404, "Not Found", "no such path") : route->second;
  if (response == kStall) {
    const std::string promise = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    ::send(fd, promise.data(), promise.size(), MSG_NOSIGNAL);
    // Left open so the client sees neither a body nor an end of stream; the destructor closes it.
    stalled_.push_back(fd);
    return;
  }
  size_t sent = 0;
  while (sent < response.size()) {
    const ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the client gave up (a size cap): fine
    sent += static_cast<size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace engine::testing
