#pragma once

// The text forms of number lists (deal texts "3 17 0 ...", win times "30|45") and of deal
// lists: the template and inline parts of CUtils, kept apart from the probes so that the
// readers can be fuzzed on their own. Included by framework/cutils.h.

#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace klondike {

inline std::string_view CUtils::Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

inline int CUtils::ParseInt(std::string_view piece) {
  std::string_view digits = Trim(piece);
  // from_chars takes a minus but not a plus sign.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw FormatError("not a number: '" + std::string(piece) + "'");
  return value;
}

inline std::vector<std::string> CUtils::SeparateLines(std::string_view lines) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  while (begin <= lines.size()) {
    std::size_t end = lines.find('\n', begin);
    if (end == std::string_view::npos) end = lines.size();
    if (end > begin) out.emplace_back(lines.substr(begin, end - begin));
    begin = end + 1;
  }
  return out;
}

template <typename Collection>
std::string CUtils::BuildStringFromCollection(const Collection& values, char split) {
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
std::vector<T> CUtils::BuildListFromString(std::string_view values, char split) {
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
