#!/usr/bin/env bash
# The program in a real window at 540x960: its home screen, a click on MULTIPLAYER, the
# search dialog, and the race it leads to, with both progress bars and the running clock in
# the header. The reachability probe asks a local HTTP server, named by KLONDIKE_PROBE_URL.
#   race_window_test.sh path/to/klondike
set -euo pipefail
klondike="$1"

if [ -z "${DISPLAY:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    # A random first display number: two xvfb-run -a starting together can pick the same one.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x1024x24" "$0" "$@"
  fi
  echo "race_window: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
  exit 77
fi
for tool in xdotool python3 import convert timeout; do
  if ! command -v "$tool" > /dev/null; then
    echo "race_window: SKIPPED: $tool is missing (see scripts/setup)"
    exit 77
  fi
done

work="$(mktemp -d)"
pid=""
server=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null || true
  [ -n "$server" ] && kill "$server" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "race_window: FAILED: $*"
  [ -f "$work/err" ] && tail -20 "$work/err"
  exit 1
}

# The probe's page: any answer with content means the network is there.
python3 - "$work/port" << 'PY' &
import http.server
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
import os
os.rename(sys.argv[1] + ".part", sys.argv[1])
httpd.serve_forever()
PY
server=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
[ -f "$work/port" ] || fail "the probe's server did not start"

# See tests/window/window_smoke.sh: the leak tracer and a real window's GL threads.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
KLONDIKE_PROBE_URL="http://127.0.0.1:$(cat "$work/port")/probe" \
  "$klondike" --data-dir "$work/data" --window 540x960 --seed 2 > "$work/out" 2> "$work/err" &
pid=$!
wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
  fail "no window named Klondike appeared"

shot() { import -window "$wid" "$work/$1.png"; }
# "r g b" of one pixel of a screenshot.
pixel() {
  convert "$work/$1.png" -crop "1x1+$2+$3" +repage -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" info:
}
# Whether any pixel of a row segment from x0 to x1 at y is orange: the competitor's fill.
orange_in() {
  convert "$work/$1.png" -crop "$(($3 - $2))x1+$2+$4" +repage txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3 + 0; g = $4 + 0; b = $5 + 0;
                    if (r > 200 && g > 70 && g < 200 && b < 110) found = 1 }
                   END { exit found ? 0 : 1 }'
}

# The home screen (a canvas 720 units wide, 0.75 pixel each): MULTIPLAYER sits 114 units
# left of the middle and 282 below it.
sleep 2
shot home
read -r r g b <<< "$(pixel home 118 668)"
[ "$g" -gt "$r" ] || fail "no home screen under the MULTIPLAYER button ($r $g $b)"
xdotool mousemove --window "$wid" 184 691 click 1

# The search dialog: its light panel in the middle over the dimmed home screen.
sleep 1
shot search
read -r r g b <<< "$(pixel search 270 430)"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 190 ] ||
  fail "no search dialog in the middle ($r $g $b)"
read -r r g b <<< "$(pixel search 270 60)"
[ "$g" -lt 90 ] || fail "the home screen is not dimmed behind the search ($r $g $b)"

# A competitor is found 4 to 6 s after the probe answers; the race is dealt, the clock runs
# and the competitor's bar starts to fill. The header: the player's track from x 9 to 190,
# the competitor's from 350 to 531, both at y 40; the clock between them.
found=""
for i in $(seq 60); do
  sleep 1
  shot race
  if orange_in race 350 400 40; then found=yes; break; fi
done
[ -n "$found" ] || fail "the competitor's bar never filled"
for x in 100 440; do
  read -r r g b <<< "$(pixel race "$x" 40)"
  [ "$r" -lt 90 ] && [ "$g" -lt 110 ] || fail "no progress track at ($x, 40): $r $g $b"
done
convert "$work/race.png" -crop 90x30+225+24 +repage "$work/clock1.png"
sleep 1.2
shot later
convert "$work/later.png" -crop 90x30+225+24 +repage "$work/clock2.png"
white=$(convert "$work/clock2.png" -fx "r > 0.85 && g > 0.85 && b > 0.85" -format "%[fx:int(mean*w*h)]" info:)
[ "$white" -gt 40 ] || fail "no clock in the header ($white white pixels)"
cmp -s <(convert "$work/clock1.png" rgb:-) <(convert "$work/clock2.png" rgb:-) &&
  fail "the race clock stands still"

kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
set +e
wait "$pid"
rc=$?
set -e
pid=""
[ "$rc" -eq 0 ] || fail "exited $rc after SIGTERM"
echo "race_window: passed"
