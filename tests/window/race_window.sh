#!/usr/bin/env bash
# A race in the real program, in a real window, portrait and landscape: the home screen,
# a click on MULTIPLAYER, the search dialog, and the race it leads to, with both progress
# bars and the running clock in the race bar. The reachability probe asks a local HTTP
# server, named by KLONDIKE_PROBE_URL.
#   race_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/x_session.sh"
x_session race_window "$@"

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
trap 'kill "$server" 2> /dev/null || true; x_cleanup' EXIT
for _ in $(seq 100); do [ -f "$tmp/port" ] && break; sleep 0.05; done
[ -f "$tmp/port" ] || fail "the probe's server did not start"
export KLONDIKE_PROBE_URL="http://127.0.0.1:$(cat "$tmp/port")/probe"

for size in 540x960 1280x720; do
  W="${size%x*}" H="${size#*x}"
  echo "== a race at $size"
  # A fixed seed: the competitor's first card comes within seconds of the deal.
  start --seed 2
  settled home home "$tmp/home.png" "$W" "$H" || fail "no home screen at $size"
  click multiplayer
  settled search search "$tmp/search.png" "$W" "$H" || fail "no search dialog at $size"
  # Found 4 to 6 s after the probe answers, then dealt; the bar begins with a card or two.
  settled race race "$tmp/race.png" "$W" "$H" || settled race race "$tmp/race.png" "$W" "$H" ||
    fail "no race bar at $size"
  shot later 1.2
  python3 "$here/check.py" ticked "$tmp/race.png" "$tmp/later.png" "$W" "$H" ||
    fail "the race clock stands still at $size"
  stop
done
echo "race_window: passed"
