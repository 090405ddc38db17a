#!/usr/bin/env bash
# The theme dialog and the how-to-play guide in a real window, clicked with real pointer
# events: a table and a back chosen from the home screen show at once there and on the game's
# table; each of the guide's six pages shows its picture and its text.
#   settings_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../window/x_session.sh
source "$here/../window/x_session.sh"
x_session settings_window "$@"

echo "== the theme dialog from the home screen"
start
settled home home "$tmp/home.png" "$W" "$H" || fail "the program did not open on the home screen"
click home-theme
sleep 1
click theme-table-2
click theme-back-2
click theme-ok
settled themed recoloured "$tmp/home.png" "$tmp/themed.png" ||
  fail "the new table did not show on the home screen"
click play
settled played recoloured "$tmp/home.png" "$tmp/played.png" ||
  fail "the game's table is not the one chosen"

echo "== the guide's six pages"
click menu-5
previous=""
for page in 1 2 3 4 5 6; do
  settled "guide-$page" guide "$tmp/guide-$page.png" "$W" "$H" $previous ||
    fail "page $page of the guide"
  previous="$tmp/guide-$page.png"
  [ "$page" -lt 6 ] && click guide-next
done
stop
echo "settings_window: passed"
