#!/usr/bin/env bash
# The real program in a real X window, played the way a player would: the home screen, PLAY,
# a resize, a few moves, the window closed, the program started again and the same table,
# clock, moves and score found; the pause dialog's way home and PLAY again; the quit question.
#   window_smoke.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    # A random first display number: two xvfb-run -a starting together can pick the same one.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  echo "window_smoke: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
  exit 77
fi
for tool in xdotool python3 timeout import; do
  if ! command -v "$tool" > /dev/null; then
    echo "window_smoke: SKIPPED: $tool is missing (see scripts/setup)"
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
  echo "window_smoke: FAILED: $*"
  [ -f "$tmp/log" ] && tail -n 20 "$tmp/log"
  exit 1
}

# LeakSanitizer's tracer crashes now and then at the exit of a program with a real window
# (under load, among the GL driver's threads), failing a run that did nothing wrong. Leaks
# are looked for by every headless test; here the sanitizers still catch memory errors.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
data="$tmp/data"
W=540
H=960

echo "== bad options exit 2"
for bad in "--window 0x10" "--window big" "--frames 3" "--frames 0 --screenshot x.png" "--nope" \
  "--seed" "--seed x" "--seed -1" "--seed 18446744073709551616"; do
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

# --- helpers for one running program ---
start() {
  "$klondike" --data-dir "$data" --window "${W}x${H}" >> "$tmp/log" 2>&1 &
  pid=$!
  wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
    fail "no window named Klondike appeared"
  sleep 1
}
click() { # click WHAT: a point check.py knows, in the window as it is now
  read -r x y < <(python3 "$here/check.py" point "$1" "$W" "$H")
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}
shot() {
  sleep "${2:-1.5}"
  import -window "$wid" "$tmp/$1.png"
}
settled() { # settled NAME CHECK ARGS...: screenshots NAME until the check passes, 15 tries
  local name="$1"
  shift
  for _ in $(seq 15); do
    shot "$name" 1
    python3 "$here/check.py" "$@" > "$tmp/check.out" && return 0
  done
  cat "$tmp/check.out"
  return 1
}
still() { # still NAME: screenshots NAME until two in a row show the same table
  shot "$1" 1
  for _ in $(seq 15); do
    cp "$tmp/$1.png" "$tmp/previous.png"
    shot "$1" 0.5
    python3 "$here/check.py" same "$tmp/previous.png" "$tmp/$1.png" > /dev/null && return 0
  done
  fail "the table never came to rest for the screenshot $1"
}
finished() { # waits for the program to end by itself; fails unless it exits 0
  for _ in $(seq 150); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2> /dev/null && fail "still running 15 s after $1"
  set +e
  wait "$pid"
  local rc=$?
  set -e
  pid=""
  [ "$rc" -eq 0 ] || fail "exited $rc after $1, not 0"
}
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
