// Renders the program's icon for the desktop at build time:
//   klondike_icon FILE.png SIZE
#include <charconv>
#include <cstdio>
#include <string_view>

#include "art/app_icon.h"
#include "engine/paint/paint.h"

// Parses the size strictly, so "64px", an empty argument or 2000 prints the usage and exits with
// 2. Otherwise it renders a square icon and exits with 0, or with 1 when writing the PNG fails.
int main(int argc, char** argv) {
  int size = 0;
  const std::string_view text = argc == 3 ? argv[2] : "";
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 ||
      size > 1024) {
    std::fputs("usage: klondike_icon FILE.png SIZE (16 to 1024 pixels)\n", stderr);
    return 2;
  }
  const engine::paint::Bitmap icon = engine::paint::Render(art::PaintAppIcon, size, size);
  return engine::paint::WritePng(icon, argv[1]) ? 0 : 1;
}
