#pragma once

#include <memory>
#include <string>

namespace engine::net {

// The outcome of one GET. `done` turns true on the main thread, inside Poll().
struct Response {
  bool done = false;
  bool ok = false;    // transfer completed and the HTTP status is below 400
  long status = 0;    // HTTP status, 0 when no response arrived
  std::string error;  // why it failed (empty when ok)
  std::string text;   // the response body
};

// Web requests driven by libcurl's multi interface from the frame loop: Get() starts a
// transfer and returns at once, Poll() (once per frame) moves every transfer on without
// blocking and completes the finished ones. TLS peers and host names are always verified.
class WebClient {
 public:
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Whole-request time-out in seconds (connect included); default 10.
  void SetTimeout(double seconds);
  double Timeout() const;

  std::shared_ptr<const Response> Get(const std::string& url);
  void Poll();
  bool Busy() const;
  // How soon Poll wants calling: often while a transfer is in flight, never when idle.
  double SecondsUntilPoll() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
