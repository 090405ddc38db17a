/*
 * Opens libcurl at run time and fills a table of function pointers, through which callers reach it
 * without linking to it. Get() runs Load() once and hands out the same table from then on, or null
 * if any step failed.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine::net {
namespace {

// The name the Debian package libcurl4 gives the library at run time.
constexpr const char* kLibrary = "libcurl.so.4";

// `Function` is deduced from the field passed in, so the pointer gets the type declared in curl's
// header. The compiler cannot check that `name` belongs to that field; the two must be kept in
// step by hand.
template <typename Function>
bool Find(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (!out) Log::Error("net: ", kLibrary, " has no ", name, "; web requests will fail");
  return out != nullptr;
}

// RTLD_NOW resolves the library's functions at once, so an unresolved one fails here and not in
// the middle of a request. RTLD_LOCAL keeps its symbols out of later lookups by other libraries.
const CurlLibrary* Load() {
  // Kept loaded for the program's life, as linking it would.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    Log::Error("net: cannot load ", kLibrary, " (", dlerror(), "); web requests will fail");
    return nullptr;
  }
  // Static, because the returned pointer must outlive this call.
  static CurlLibrary curl;
  decltype(&curl_global_init) global_init = nullptr;
  // The chain stops at the first missing function, so just one is logged and the fields after it
  // stay null; such a table is not handed out.
  const bool found = Find(library, "curl_global_init", global_init) &&
                     Find(library, "curl_easy_strerror", curl.easy_strerror) &&
                     Find(library, "curl_easy_init", curl.easy_init) &&
                     Find(library, "curl_easy_setopt", curl.easy_setopt) &&
                     Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                     Find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                     Find(library, "curl_multi_init", curl.multi_init) &&
                     Find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                     Find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                     Find(library, "curl_multi_perform", curl.multi_perform) &&
                     Find(library, "curl_multi_info_read", curl.multi_info_read) &&
                     Find(library, "curl_multi_strerror", curl.multi_strerror) &&
                     Find(library, "curl_multi_cleanup", curl.multi_cleanup);
  if (!found) return nullptr;
  // The global set-up has to come before any other use of curl, so the table is returned only
  // after it succeeds.
  if (const CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    Log::Error("net: curl_global_init failed: ", curl.easy_strerror(code));
    return nullptr;
  }
  return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  // A null result is kept as well, so a failed load is not tried again.
  static const CurlLibrary* curl = Load();
  return curl;
}

}  // namespace engine::net
