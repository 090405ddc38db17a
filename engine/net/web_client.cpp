#include "engine/net/web_client.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/curl_library.h"

namespace engine::net {
namespace {

// Nothing the game asks for is this big; refusing it keeps a bad server from eating memory.
constexpr size_t kMaxBodyBytes = size_t{1} << 20;
constexpr char kBodyTooLarge[] = "response body larger than 1 MiB";
constexpr long kMaxRedirects = 5;
constexpr double kDefaultTimeoutSeconds = 10.0;
// Curl takes whole milliseconds in a long, and 0 would mean "wait forever".
constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 3600.0;
// A transfer moves on only when polled; this often keeps a probe quick at little cost.
constexpr double kBusyPollSeconds = 0.02;

struct Transfer {
  std::shared_ptr<Response> response = std::make_shared<Response>();
  std::string url;
  std::string body;
  bool too_large = false;
  std::string start_error;  // set when the transfer never got going
  char detail[CURL_ERROR_SIZE] = {};
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > kMaxBodyBytes - transfer->body.size()) {
    transfer->too_large = true;
    return 0;  // anything but `bytes` makes curl abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Every option that keeps the transfer safe must take, or the transfer does not run.
bool Configure(const CurlLibrary& curl, CURL* easy, Transfer& transfer, long timeout_ms) {
  bool ok = true;
  auto set = [&](CURLoption option, auto value) {
    ok = ok && curl.easy_setopt(easy, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, transfer.url.c_str());
  set(CURLOPT_WRITEFUNCTION, &AppendBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  set(CURLOPT_ERRORBUFFER, transfer.detail);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
#if LIBCURL_VERSION_NUM >= 0x075500
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_TIMEOUT_MS, timeout_ms);
  set(CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  // The frame loop owns the process; curl must not install signal handlers in it.
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, "Klondike");
  return ok;
}

void Complete(const CurlLibrary& curl, Transfer& transfer, CURL* easy, CURLcode code) {
  Response& response = *transfer.response;
  long status = 0;
  if (curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK)
    response.status = status;

  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = kBodyTooLarge;
  } else if (code != CURLE_OK) {
    response.error = curl.easy_strerror(code);
  } else if (status >= 400) {
    response.error = "HTTP " + std::to_string(status);
    response.text = std::move(transfer.body);  // servers often explain the failure here
  } else {
    response.ok = true;
    response.text = std::move(transfer.body);
  }
  response.done = true;
  if (!response.ok) {
    Log::Warn("net: GET ", transfer.url, " failed: ", response.error,
              transfer.detail[0] != '\0' ? std::string(" (") + transfer.detail + ")" : "");
  }
}

}  // namespace

struct WebClient::Impl {
  const CurlLibrary* curl = nullptr;  // loaded at the first request
  CURLM* multi = nullptr;
  double timeout = kDefaultTimeoutSeconds;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  // Kept until the next Poll() so that every result, failures included, lands there.
  std::vector<std::unique_ptr<Transfer>> stillborn;

  bool triedCurl = false;

  // Curl and its TLS library are loaded and set up at the first request, not at the
  // program's start: most games never make one.
  void SetUpCurl() {
    if (triedCurl) return;
    triedCurl = true;
    curl = CurlLibrary::Get();
    if (!curl) return;
    multi = curl->multi_init();
    if (multi == nullptr) Log::Error("net: curl_multi_init failed; web requests will fail");
  }

  // Returns the reason when the transfer could not be started.
  std::string Start(std::unique_ptr<Transfer>& transfer) {
    SetUpCurl();
    if (multi == nullptr) return "web requests are unavailable";
    CURL* easy = curl->easy_init();
    if (easy == nullptr) return "could not create a transfer";
    const long timeout_ms = std::lround(timeout * 1000.0);
    if (!Configure(*curl, easy, *transfer, timeout_ms)) {
      curl->easy_cleanup(easy);
      return "could not configure the transfer";
    }
    const CURLMcode added = curl->multi_add_handle(multi, easy);
    if (added != CURLM_OK) {
      curl->easy_cleanup(easy);
      return curl->multi_strerror(added);
    }
    running.emplace(easy, std::move(transfer));
    return {};
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
  if (impl_->multi == nullptr) return;  // nothing was ever started
  const CurlLibrary& curl = *impl_->curl;
  for (auto& [easy, transfer] : impl_->running) {
    curl.multi_remove_handle(impl_->multi, easy);
    curl.easy_cleanup(easy);
  }
  curl.multi_cleanup(impl_->multi);
}

void WebClient::SetTimeout(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) {
    Log::Warn("net: ignoring time-out of ", seconds, " s; keeping ", impl_->timeout, " s");
    return;
  }
  const double clamped = std::clamp(seconds, kMinTimeoutSeconds, kMaxTimeoutSeconds);
  if (clamped != seconds) Log::Warn("net: time-out of ", seconds, " s clamped to ", clamped, " s");
  impl_->timeout = clamped;
}

double WebClient::Timeout() const {
  return impl_->timeout;
}

std::shared_ptr<const Response> WebClient::Get(const std::string& url) {
  auto transfer = std::make_unique<Transfer>();
  transfer->url = url;
  std::shared_ptr<const Response> response = transfer->response;
  std::string why = impl_->Start(transfer);
  if (!why.empty()) {
    transfer->start_error = std::move(why);
    impl_->stillborn.push_back(std::move(transfer));
  }
  return response;
}

void WebClient::Poll() {
  for (auto& transfer : impl_->stillborn) {
    transfer->response->error = transfer->start_error;
    transfer->response->done = true;
    Log::Warn("net: GET ", transfer->url, " failed: ", transfer->start_error);
  }
  impl_->stillborn.clear();
  if (impl_->running.empty()) return;

  const CurlLibrary& curl = *impl_->curl;  // loaded: a transfer runs
  int active = 0;
  const CURLMcode performed = curl.multi_perform(impl_->multi, &active);
  if (performed != CURLM_OK) Log::Warn("net: curl_multi_perform: ", curl.multi_strerror(performed));

  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with the handle, so take what is needed first.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto found = impl_->running.find(easy);
    if (found == impl_->running.end()) continue;
    Complete(curl, *found->second, easy, code);
    curl.multi_remove_handle(impl_->multi, easy);
    curl.easy_cleanup(easy);
    impl_->running.erase(found);
  }
}

bool WebClient::Busy() const {
  return !impl_->running.empty() || !impl_->stillborn.empty();
}

double WebClient::SecondsUntilPoll() const {
  return Busy() ? kBusyPollSeconds : std::numeric_limits<double>::infinity();
}

}  // namespace engine::net
