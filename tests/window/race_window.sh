#!/usr/bin/env bash
# A race in the real program, in a real window, portrait and landscape: the home screen,
# a click on MULTIPLAYER, the search dialog, and the race it leads to, with both progress
# bars and the running clock in the race bar. The reachability probe asks a local HTTP
# server, named by KLONDIKE_PROBE_URL.
#   race_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    # A random first display number: two xvfb-run -a starting together can pick the same one.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1400x1100x24" "$0" "$@"
  fi
  echo "race_window: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
  exit 77
fi
for tool in xdotool python3 import timeout; do
  if ! command -v "$tool" > /dev/null; then
    echo "race_window: SKIPPED: $tool is missing (see scripts/setup)"
    exit 77
  fi
done

tmp="$(mktemp -d)"
pid=""
server=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2> /dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "race_window: FAILED: $*"
  [ -f "$tmp/log" ] && tail -n 20 "$tmp/log"
  exit 1
}

# The probe's page: an answer with content means the network is there.
python3 - "$tmp/port" << 'PY' &
import http.server
import os
import sys

class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"<html>up</html>"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass

httpd = http.server.HTTPServer(("127.0.0.1", 0), Page)
with open(sys.argv[1] + ".part", "w") as f:
    f.write(str(httpd.server_address[1]))
os.rename(sys.argv[1] + ".part", sys.argv[1])
httpd.serve_forever()
PY
server=$!
for _ in $(seq 100); do [ -f "$tmp/port" ] && break; sleep 0.05; done
[ -f "$tmp/port" ] || fail "the probe's server did not start"
export KLONDIKE_PROBE_URL="http://127.0.0.1:$(cat "$tmp/port")/probe"

# See window_smoke.sh: the leak tracer and a real window's GL threads.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

click() { # click WHAT: a point check.py knows
  read -r x y < <(python3 "$here/check.py" point "$1" "$W" "$H")
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}
shot() { import -window "$wid" "$tmp/$1.png"; }
until_seen() { # until_seen NAME TRIES CHECK: screenshots NAME a second apart until CHECK passes
  local name="$1" tries="$2" check="$3"
  for _ in $(seq "$tries"); do
    sleep 1
    shot "$name"
    python3 "$here/check.py" "$check" "$tmp/$name.png" "$W" "$H" > "$tmp/check.out" && return 0
  done
  cat "$tmp/check.out"
  return 1
}

for size in 540x960 1280x720; do
  W="${size%x*}" H="${size#*x}"
  echo "== a race at $size"
  # A fixed seed: the competitor's first card comes within seconds of the deal.
  "$klondike" --data-dir "$tmp/data-$size" --window "$size" --seed 2 > "$tmp/log" 2>&1 &
  pid=$!
  wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
    fail "no window named Klondike appeared"
  until_seen home 10 home || fail "no home screen at $size"
  click multiplayer
  until_seen search 5 search || fail "no search dialog at $size"
  # Found 4 to 6 s after the probe answers, then dealt; the bar begins with a card or two.
  until_seen race 60 race || fail "no race bar at $size"
  sleep 1.2
  shot later
  python3 "$here/check.py" ticked "$tmp/race.png" "$tmp/later.png" "$W" "$H" ||
    fail "the race clock stands still at $size"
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
  [ "$rc" -eq 0 ] || fail "exited $rc after SIGTERM at $size"
done
echo "race_window: passed"
