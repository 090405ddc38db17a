#!/usr/bin/env bash
# The game's keys in a real window, pressed with xdotool: a draw, its undo, the new-deal
# dialog, and from the home screen the statistics with their chart; and the header's mark
# of whether the deal can be won.
#   keys_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  echo "keys_window: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
  exit 77
fi
for tool in xdotool python3 import; do
  if ! command -v "$tool" > /dev/null; then
    echo "keys_window: SKIPPED: $tool is missing (see scripts/setup)"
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
  echo "keys_window: FAILED: $*"
  [ -f "$tmp/log" ] && tail -n 20 "$tmp/log"
  exit 1
}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # as in window_smoke.sh
export SDL_AUDIODRIVER=dummy
W=540
H=960

# Three won games, left in the clear as an older version may have left them.
mkdir -p "$tmp/data"
python3 - "$tmp/data/prefs.sqlite" << 'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
           "value BLOB, sealed INTEGER NOT NULL DEFAULT 0)")
db.executemany("INSERT INTO prefs VALUES (?, ?, ?, 0)",
               [("win_times", 1, b"95|130|240"), ("best_time", 0, 95)])
db.commit()
PY

# Every card's number in order: a known deal whose stock is full.
deal="$(seq -s ' ' 0 51)"
"$klondike" --data-dir "$tmp/data" --window "${W}x${H}" --deal "$deal" > "$tmp/log" 2>&1 &
pid=$!
wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
  fail "no window named Klondike appeared"
sleep 4  # the deal

check() { # check NAME WHAT ARGS...: screenshots NAME until the check passes, TRIES tries (10)
  local name="$1"
  shift
  for _ in $(seq "${TRIES:-10}"); do
    sleep 0.5
    import -window "$wid" "$tmp/$name.png"
    python3 "$here/check.py" "$@" "$tmp/$name.png" "$W" "$H" "${EXTRA:-}" > "$tmp/check.out" &&
      return 0
  done
  cat "$tmp/check.out"
  return 1
}

echo "== The header's mark: this deal can be won"
# The search runs beside the game; on a loaded machine it may take a while.
TRIES=40 EXTRA=winnable check marked mark || fail "no mark saying the deal can be won"

echo "== Space draws, Ctrl+Z takes it back"
EXTRA=empty check dealt waste || fail "the waste is not empty after the deal"
xdotool key --window "$wid" space
EXTRA=card check drawn waste || fail "Space drew no card"
xdotool key --window "$wid" ctrl+z
EXTRA=empty check undone waste || fail "Ctrl+Z did not take the draw back"

echo "== F2 opens the new-deal choice"
xdotool key --window "$wid" F2
EXTRA="" check newdeal dialog || fail "F2 opened no dialog"
# Escape closes it and the back key pauses; the pause's home button leads to the home screen.
xdotool key --window "$wid" Escape
sleep 1
read -r x y < <(python3 "$here/check.py" point pause-home "$W" "$H")
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 1.5

echo "== the home screen's leaderboard: the statistics and their chart"
read -r x y < <(python3 "$here/check.py" point leaderboard "$W" "$H")
xdotool mousemove --window "$wid" "$x" "$y" click 1
EXTRA="" check statistics chart || fail "no statistics with their chart"

kill -TERM "$pid"
wait "$pid" || true
pid=""
echo "keys_window: passed"
