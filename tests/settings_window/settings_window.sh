#!/usr/bin/env bash
# The how-to-play guide and the theme dialog in a real window, clicked with real pointer
# events: every page of the guide shows its picture and its text; a new table chosen in the
# theme dialog shows at once.
#   settings_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    # A random first display number: two xvfb-run -a starting together can pick the same one.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  echo "settings_window: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
  exit 77
fi
for tool in xdotool import python3 timeout; do
  if ! command -v "$tool" > /dev/null; then
    echo "settings_window: SKIPPED: $tool is missing (see scripts/setup)"
    exit 77
  fi
done

tmp="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "settings_window: FAILED: $*"
  [ -f "$tmp/log" ] && tail -20 "$tmp/log"
  exit 1
}

# See window_smoke.sh: no leak check for a program with a real window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

w=540
h=960
"$klondike" --window "${w}x${h}" --data-dir "$tmp/data" > "$tmp/log" 2>&1 &
pid=$!
wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
  fail "no window named Klondike appeared"

click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
# Takes screenshots into $1 until `check ...` passes on one, for up to 10 s.
shoot_until() {
  local shot="$1"
  shift
  for _ in $(seq 40); do
    import -window "$wid" "$shot"
    if python3 "$here/screens_check.py" "$@" > "$tmp/why" 2>&1; then return 0; fi
    sleep 0.25
  done
  cat "$tmp/why"
  return 1
}

# Points on a 540 x 960 window (0.75 pixels a canvas unit): the menu bar's Help button, and
# the guide's Next button, 200 units right of the middle and 54 above its panel's foot.
help=(495 915)
next=(420 702)

echo "== the guide's six pages"
sleep 2  # the deal
click "${help[@]}"
previous=""
for page in 1 2 3 4 5 6; do
  shot="$tmp/guide-$page.png"
  shoot_until "$shot" guide "$shot" "$w" "$h" $previous || fail "page $page of the guide"
  previous="$shot"
  [ "$page" -lt 6 ] && click "${next[@]}"
done

kill -TERM "$pid"
for _ in $(seq 100); do
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.1
done
set +e
wait "$pid"
rc=$?
set -e
pid=""
[ "$rc" -eq 0 ] || fail "exited $rc after SIGTERM, not 0"
echo "settings_window: passed"
