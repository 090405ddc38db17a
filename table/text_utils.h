#pragma once

#include <charconv>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace klondike {

// Thrown when a piece of a number list is not a number.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text forms of number lists: deal texts ("3 17 0 ..."), the win times ("30|45").
struct TextUtils {
  // The elements' texts joined by `split`; an empty collection gives "".
  template <typename Collection>
  static std::string BuildStringFromCollection(const Collection& values, char split);

  // The pieces of `values` between `split` characters, each converted to T. Empty pieces
  // are kept, so a doubled, leading or trailing separator fails the whole call with a
  // FormatError; an empty text gives an empty list.
  template <typename T>
  static std::vector<T> BuildListFromString(std::string_view values, char split);

  // The non-empty lines of a text.
  static std::vector<std::string> SeparateLines(std::string_view lines);

  // The text of the game's resource `path` (say "Deal/draw1"), or none.
  static std::optional<std::string> ReadFileContent(engine::World& world, const std::string& path);

  // White space trimmed from both ends.
  static std::string_view Trim(std::string_view text);

  // One decimal integer with an optional sign and surrounding white space.
  static int ParseInt(std::string_view piece);
};

inline std::string_view TextUtils::Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

inline int TextUtils::ParseInt(std::string_view piece) {
  std::string_view digits = Trim(piece);
  // from_chars takes a minus but not a plus sign.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw FormatError("not a number: '" + std::string(piece) + "'");
  return value;
}

template <typename Collection>
std::string TextUtils::BuildStringFromCollection(const Collection& values, char split) {
  std::ostringstream out;
  bool first = true;
  for (const auto& v : values) {
    if (!first) out << split;
    out << v;
    first = false;
  }
  return out.str();
}

template <typename T>
std::vector<T> TextUtils::BuildListFromString(std::string_view values, char split) {
  static_assert(std::is_same_v<T, int>, "only integer lists are read");
  std::vector<T> list;
  if (values.empty()) return list;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = values.find(split, begin);
    list.push_back(
        ParseInt(values.substr(begin, end == std::string_view::npos ? end : end - begin)));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return list;
}

}  // namespace klondike
