/*
 * Reads whole files from beneath one root directory and searches for that root when none is given.
 * Names are checked before the disk is touched, and a refused or unopenable one yields a warning
 * and nullopt.
 */
#include "engine/core/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

Resources::Resources() : root_(FindDefaultRoot()) {}

std::optional<std::string> Resources::ReadText(const std::string& name) const {
  const fs::path relative(name);
  // Joining an absolute path to the root would replace the root altogether.
  if (name.empty() || relative.is_absolute()) {
    Log::Warn("resources: refused name '", name, "'");
    return std::nullopt;
  }
  // Compared part by part: "a..b" passes, while "a/../b" is refused although it stays inside.
  for (const auto& part : relative)
    if (part == "..") {
      Log::Warn("resources: refused name '", name, "'");
      return std::nullopt;
    }
  std::ifstream in(root_ / relative, std::ios::binary);
  if (!in) {
    Log::Warn("resources: no resource '", name, "' under ", root_.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path Resources::FindDefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("KLONDIKE_RESOURCES"); env && *env) return env;
  std::error_code ec;
  // On Linux this link names the running program; if reading it fails, the search falls through to
  // the defaults below.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "resources", dir / "../share/klondike/resources"})
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
#ifdef KLONDIKE_SOURCE_RESOURCES
  return KLONDIKE_SOURCE_RESOURCES;
#else
  return "resources";
#endif
}

}  // namespace engine
