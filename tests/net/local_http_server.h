#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 for tests. It runs on its own thread, takes one
// connection at a time, closes every connection after its reply, serves a fixed number of
// connections and then stops, so a test can never leave it running.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

struct HttpRequest {
  std::string method;
  std::string path;
  std::string head;  // request line and headers as received
};

struct HttpReply {
  int status = 200;
  std::string body = {};
  std::vector<std::pair<std::string, std::string>> headers = {};
  bool send_length = true;  // false: no Content-Length, the body ends when the connection closes
  bool silent = false;      // read the request and never answer
};

class LocalHttpServer {
 public:
  // Called on the server thread, once per connection.
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  // Serves `connections` connections, asking `handler` for every reply.
  LocalHttpServer(int connections, Handler handler)
      : connections_(connections), handler_(std::move(handler)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    if (listen_fd_ < 0 || ::bind(listen_fd_, Cast(address), sizeof address) != 0 ||
        ::listen(listen_fd_, 16) != 0) {
      if (listen_fd_ >= 0) ::close(listen_fd_);
      throw std::runtime_error("local http server: cannot listen on 127.0.0.1");
    }
    port_ = BoundPort(listen_fd_);
    thread_ = std::thread([this] { Serve(); });
  }

  // Serves one connection per reply, in order.
  explicit LocalHttpServer(std::vector<HttpReply> replies)
      : LocalHttpServer(std::make_shared<const std::vector<HttpReply>>(std::move(replies))) {}

  ~LocalHttpServer() { Stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

  // Drops whatever connection is open, stops serving and joins the thread. Safe to repeat.
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
  }

  std::vector<HttpRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  explicit LocalHttpServer(std::shared_ptr<const std::vector<HttpReply>> replies)
      : LocalHttpServer(static_cast<int>(replies->size()),
                        [replies, next = size_t{0}](const HttpRequest&) mutable {
                          return (*replies)[next++];
                        }) {}

  // How often a blocked wait looks at the stop flag.
  static constexpr int kTickMs = 20;
  static constexpr size_t kMaxHeadBytes = 64 * 1024;

  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  static sockaddr* Cast(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }
  static int BoundPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(fd, Cast(address), &size);
    return ntohs(address.sin_port);
  }

  // Waits for `events` on `fd`; false once the server is stopping or the socket failed.
  bool WaitFor(int fd, short events) const {
    while (!stopping_) {
      pollfd entry{fd, events, 0};
      const int ready = ::poll(&entry, 1, kTickMs);
      if (ready < 0) return false;
      if (ready > 0) return true;
    }
    return false;
  }

  void Serve() {
    for (int served = 0; served < connections_ && WaitFor(listen_fd_, POLLIN);) {
      const int fd = ::accept(listen_fd_, nullptr, nullptr);
      if (fd < 0) continue;
      ++served;
      Answer(fd);
      ::close(fd);
    }
  }

  void Answer(int fd) {
    std::string head;
    if (!ReadHead(fd, head)) return;
    HttpRequest request = Parse(head);
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    const HttpReply reply = handler_(request);
    if (!reply.silent) {
      SendAll(fd, Format(reply));
      ::shutdown(fd, SHUT_WR);
    }
    // Closing before the client has read everything could reset the connection and lose
    // the reply, so wait for the client to hang up first.
    WaitForHangUp(fd);
  }

  bool ReadHead(int fd, std::string& head) const {
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (head.size() > kMaxHeadBytes || !WaitFor(fd, POLLIN)) return false;
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      head.append(buffer, static_cast<size_t>(got));
    }
    return true;
  }

  void SendAll(int fd, std::string_view bytes) const {
    while (!bytes.empty() && WaitFor(fd, POLLOUT)) {
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return;  // the client gave up on the reply
      bytes.remove_prefix(static_cast<size_t>(sent));
    }
  }

  void WaitForHangUp(int fd) const {
    char buffer[4096];
    while (WaitFor(fd, POLLIN) && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
  }

  static HttpRequest Parse(const std::string& head) {
    HttpRequest request;
    request.head = head.substr(0, head.find("\r\n\r\n") + 2);
    const size_t method_end = head.find(' ');
    const size_t path_end = head.find(' ', method_end + 1);
    if (method_end != std::string::npos && path_end != std::string::npos) {
      request.method = head.substr(0, method_end);
      request.path = head.substr(method_end + 1, path_end - method_end - 1);
    }
    return request;
  }

  static std::string Format(const HttpReply& reply) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                      "\r\nConnection: close\r\n";
    if (reply.send_length) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    return out + "\r\n" + reply.body;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200:
        return "OK";
      case 301:
        return "Moved Permanently";
      case 302:
        return "Found";
      case 404:
        return "Not Found";
      case 500:
        return "Internal Server Error";
      default:
        return "Status";
    }
  }

  const int connections_;
  const Handler handler_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on: bound, then released, so connecting to it is
// refused (unless something grabs it in between, which a test can live with).
inline int ClosedLocalPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace test_support
