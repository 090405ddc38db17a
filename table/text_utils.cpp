/*
 * Splits text into its non-empty lines and fetches resource texts through the world, keeping no
 * state between calls.
 */
#include "table/text_utils.h"

#include "engine/core/world.h"

namespace klondike {

std::vector<std::string> TextUtils::SeparateLines(std::string_view lines) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  // Stepping past each newline ends the loop; "a\n\nb" gives "a" and "b".
  while (begin <= lines.size()) {
    std::size_t end = lines.find('\n', begin);
    if (end == std::string_view::npos) end = lines.size();
    if (end > begin) out.emplace_back(lines.substr(begin, end - begin));
    begin = end + 1;
  }
  return out;
}

std::optional<std::string> TextUtils::ReadFileContent(engine::World& world,
                                                      const std::string& path) {
  return world.resources().ReadText(path);
}

}  // namespace klondike
