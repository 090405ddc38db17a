#!/usr/bin/env bash
# The installed game: `cmake --install` of this build tree into a fresh prefix gives a
# program that starts from PREFIX/bin under a real X server, finds its resources in
# PREFIX/share/klondike/resources, draws the dealt table, and ships its desktop entry and
# icons. Skipped (77) only where Xvfb is missing.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
checks="$source/tests/window/check.py"

if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    # A random first display number: two xvfb-run -a starting together can pick the same one.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  echo "install_test: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
  exit 77
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install_test: FAILED: $*"
  exit 1
}
prefix="$tmp/prefix"

echo "== cmake --install into $prefix"
cmake --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$tmp/install.log")"
[ -x "$prefix/bin/klondike" ] || fail "no program at bin/klondike"

echo "== the desktop entry and the icons"
desktop="$prefix/share/applications/klondike.desktop"
[ -f "$desktop" ] || fail "no share/applications/klondike.desktop"
for line in "[Desktop Entry]" "Type=Application" "Name=Klondike" "Exec=klondike" "Icon=klondike"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
else
  echo "install_test: desktop-file-validate is missing (see scripts/setup): entry not validated"
fi
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/klondike.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  python3 "$checks" icon "$icon" "$size" || fail "the ${size}x${size} icon is wrong"
done

echo "== the resources"
installed="$prefix/share/klondike/resources"
if [ -d "$source/resources" ] && [ -n "$(find "$source/resources" -type f -print -quit)" ]; then
  find "$source/resources" -type f -printf "%P\n" | while read -r file; do
    cmp -s "$source/resources/$file" "$installed/$file" || fail "resources/$file is not installed"
  done
else
  # Nothing to ship yet: the folder the installed game must find is made here instead.
  mkdir -p "$installed"
fi

echo "== the installed program, started from its bin/"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # as in window_smoke.sh
export SDL_AUDIODRIVER=dummy
unset KLONDIKE_RESOURCES
(cd "$prefix/bin" && timeout 60 ./klondike --screenshot "$tmp/shot.png" --frames 30 \
  --window 360x640 --data-dir "$tmp/data") 2> "$tmp/run.log" ||
  fail "the installed program exited $?: $(cat "$tmp/run.log")"
grep -qF "app: resources in $installed" "$tmp/run.log" ||
  fail "the installed program did not take its resources from $installed: $(grep resources "$tmp/run.log")"
python3 "$checks" home "$tmp/shot.png" 360 640 || fail "the installed program's home screen is wrong"
echo "install_test: passed"
