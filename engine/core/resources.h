#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Read-only text shipped with the game, by path without extension: "Deal/draw1" reads
// <root>/Deal/draw1. The root is found beside the program (installed or built) unless
// set; names that climb out of the root are refused.
class Resources {
 public:
  Resources();
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  std::optional<std::string> ReadText(const std::string& name) const;

  // KLONDIKE_RESOURCES, else resources/ beside the program, else the installed share
  // folder, else the source tree the program was built from.
  static std::filesystem::path FindDefaultRoot();

 private:
  std::filesystem::path root_;
};

}  // namespace engine
