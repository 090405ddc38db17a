#!/usr/bin/env bash
# The real program in a real X window, played the way a player would: the home screen, PLAY,
# a resize, a few moves, the window closed, the program started again and the same table,
# clock, moves and score found; the pause dialog's way home and PLAY again; the quit question.
#   window_smoke.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=x_session.sh
source "$here/x_session.sh"
x_session window_smoke "$@"
data="$tmp/data"
W=540
H=960

echo "== bad options exit 2"
for bad in "--window 0x10" "--window big" "--frames 3" "--frames 0 --screenshot x.png" "--nope" \
  "--seed" "--seed x" "--seed -1" "--seed 18446744073709551616" "--draw3" "--deal" \
  "--deal 1 --data-dir $tmp/bad-deal"; do
  set +e
  # shellcheck disable=SC2086  # the options are meant to split
  "$klondike" $bad > /dev/null 2>&1
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'klondike $bad' exited $rc, not 2"
done

echo "== the program opens on the home screen, portrait and landscape"
for size in 360x640 640x360; do
  timeout 60 "$klondike" --screenshot "$tmp/home-$size.png" --frames 30 --window "$size" \
    --data-dir "$tmp/shots" || fail "the $size screenshot run exited $?"
  python3 "$here/check.py" home "$tmp/home-$size.png" "${size%x*}" "${size#*x}" ||
    fail "the $size home screen is wrong"
done

echo "== a seed is taken and logged (the same seed dealing the same cards is a headless test)"
for run in a:7 c:8; do
  name="${run%%:*}"
  timeout 60 "$klondike" --seed "${run#*:}" --screenshot "$tmp/seed-$name.png" --frames 120 \
    --window 360x640 --data-dir "$tmp/seed-data-$name" 2> "$tmp/seed-$name.log" ||
    fail "the seed ${run#*:} run exited $?"
  grep -q "random seed ${run#*:} " "$tmp/seed-$name.log" || fail "the seed ${run#*:} was not logged"
done

# The figures of the last table written, and of the last one resumed ("00:12, 3 moves, score 15").
written() { sed -n 's/.*saved game: written at //p' "$tmp/log" | tail -n 1; }
resumed() { sed -n 's/.*saved game: resumed at //p' "$tmp/log" | tail -n 1; }

echo "== PLAY deals a table that a resize does not disturb"
mkdir -p "$data"
python3 "$here/check.py" seed "$data/prefs.sqlite"
start
click play
settled dealt png "$tmp/dealt.png" "$W" "$H" || fail "PLAY did not deal a table"
still dealt
# At the screen's corner, so the turned window is all on the screen for its screenshot.
xdotool windowmove "$wid" 0 0 windowsize "$wid" "$H" "$W"
settled turned png "$tmp/turned.png" "$H" "$W" || fail "the turned table is wrong"
xdotool windowsize "$wid" "$W" "$H"
settled back same "$tmp/dealt.png" "$tmp/back.png" || fail "the resize changed the table"

echo "== a few moves, then the window is closed"
click stock
sleep 0.8
click stock
sleep 0.8
# The first column's one card, face up: tapped, it goes wherever it may.
click column-0
still played
python3 "$here/check.py" close "$wid"
finished "the window's close"
[ -n "$(written)" ] || fail "closing the window wrote no saved game"
python3 "$here/check.py" sealed "$data/prefs.sqlite" || fail "the store was not saved at exit"

echo "== started again, PLAY resumes the same table, clock, moves and score"
left="$(written)"
start
click play
settled resumed same "$tmp/played.png" "$tmp/resumed.png" || fail "not the table left"
[ "$(resumed)" = "$left" ] || fail "resumed at '$(resumed)', left at '$left'"

echo "== pause, home, PLAY resumes too"
click menu-3
sleep 1
click pause-home
settled home home "$tmp/home.png" "$W" "$H" || fail "Home in the pause dialog did not go home"
left="$(written)"
[ "$left" = "$(resumed)" ] || fail "left for home at '$left', resumed at '$(resumed)'"
click play
settled again same "$tmp/played.png" "$tmp/again.png" || fail "not the table left"

echo "== the quit question on the home screen ends the program"
click menu-3
sleep 1
click pause-home
sleep 1
xdotool key --window "$wid" Escape
sleep 1
click quit-yes
finished "the quit question's yes"
echo "window_smoke: passed"
