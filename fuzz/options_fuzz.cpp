// The command line: any words (split at NUL bytes) are either refused with a reason or read
// into options within their bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"klondike"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 0) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);

  app::Options options;
  const std::string error = app::ParseOptions(static_cast<int>(words.size()), argv.data(), options);
  if (error.empty() && (options.width < 1 || options.height < 1 || options.frames < 1))
    fuzz::Broken("accepted options are within their bounds");
  return 0;
}
