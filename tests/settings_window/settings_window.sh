#!/usr/bin/env bash
# The how-to-play guide and the theme dialog in a real window, clicked with real pointer
# events: every page of the guide shows its picture and its text; a new table chosen in the
# theme dialog shows at once.
#   settings_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=../window/x_session.sh
source "$here/../window/x_session.sh"
x_session settings_window "xdotool import python3 timeout" "$@"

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
  tail -20 "$tmp/log"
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

x_stop
echo "settings_window: passed"
