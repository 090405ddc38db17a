/*
 * Wraps LeakSanitizer's and the dynamic loader's calls when a sanitizer is detected at compile
 * time, and leaves empty bodies otherwise.
 */
#include "engine/sdl/driver_leaks.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KLONDIKE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KLONDIKE_LEAK_CHECKED 1
#endif

#ifdef KLONDIKE_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#endif

namespace engine::sdl::driver_leaks {

#ifdef KLONDIKE_LEAK_CHECKED

Ignored::Ignored() {
  // Disabling counts per thread, so objects may nest, but each must be destroyed on the thread
  // that made it.
  __lsan_disable();
}
Ignored::~Ignored() {
  __lsan_enable();
}

void KeepLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The main program's empty name is skipped. RTLD_NOLOAD loads nothing new; RTLD_NODELETE
        // marks what is already there.
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

void SingleThreadedSoftwareGl() {
  setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
}

#else

Ignored::Ignored() = default;
Ignored::~Ignored() = default;
void KeepLibrariesLoaded() {}
void SingleThreadedSoftwareGl() {}

#endif

}  // namespace engine::sdl::driver_leaks
