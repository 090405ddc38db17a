#pragma once

#include <curl/curl.h>

namespace engine::net {

// libcurl, loaded at the first web request rather than with the program: it and the TLS,
// protocol and sign-on libraries it brings would cost every start some 10 ms and 6 MB that a
// game without a race never needs.
struct CurlLibrary {
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  // Loaded, and its global set-up run, once; null when that cannot be (logged once).
  static const CurlLibrary* Get();
};

}  // namespace engine::net
